#pragma once

#include <QMainWindow>
#include <QObject>
#include <QString>

#include <functional>

namespace tovrek {

class Game;

// The board window as the rest of the windowed game knows it.
class MainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Told which component a click or menu choice came from.
    using ActionListener = std::function<void(QObject* source)>;

    explicit MainFrame(const QString& title) { setWindowTitle(title); }

    // Draws the game's current board and state; returns once it is on screen.
    virtual void redraw(Game& game) = 0;
    // Builds the menu and the squares and shows the window.
    virtual void initDraw() = 0;
    virtual void addActionListener(ActionListener listener) = 0;
};

} // namespace tovrek
