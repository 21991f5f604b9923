#pragma once

#include "frames/ButtonFrame.h"
#include "frames/FileChooser.h"
#include "game/AbstractMainFrameController.h"

#include <QObject>
#include <QPushButton>

#include <atomic>

namespace tovrek {

// Turns two clicks on squares of a ButtonFrame into a move for the game
// thread, and saves the window's current board through File > Save.
//
// Clicks arrive on the toolkit's thread, getMove waits on the game thread;
// the click counter is the one thing they share. The thread that clicks
// writes a button before it moves the counter, and the game thread reads the
// buttons only once it has seen the counter at 2.
class ButtonFrameController : public AbstractMainFrameController {
public:
    ButtonFrameController() = default;

    // Listens to every square of the window, a1 to h8, and to its Save item.
    // Throws std::bad_cast for a window that is no ButtonFrame.
    void setFrame(MainFrame& frame) override;
    void redraw(Game& game) override;
    // Forgets any square clicked before the call, then waits without using
    // a processor until two different squares have been clicked.
    Move getMove() override;
    void drawGame(Game& game) override;

    // A click on a square or a menu choice; on the toolkit's thread.
    void actionPerformed(QObject& source);

    // Whether getMove is waiting for clicks at this moment.
    bool isAwaitingMove() const noexcept { return awaitingMove.load(); }

    // The chooser that Save asks for the file to write.
    void setFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

private:
    void saveGame();

    ButtonFrame* frame = nullptr;
    QPushButton* firstPushedButton = nullptr;
    QPushButton* secondPushedButton = nullptr;
    // 0: no square of the pair yet, 1: one square, 2: a pair of two different squares.
    std::atomic<int> amPushedButtons{0};
    std::atomic<bool> awaitingMove{false};
    FileChooser fileChooser = [](QWidget* parent, const QString& folder) { return showSaveDialog(parent, folder); };
};

} // namespace tovrek
