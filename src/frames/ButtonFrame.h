#pragma once

#include "board/Board.h"
#include "frames/MainFrame.h"

#include <QAction>
#include <QColor>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

class QCloseEvent;

namespace tovrek {

// The board window: a menu File > Save, the 64 squares as picture buttons
// named after their squares (rank 8 at the top) and a status line. It draws
// what it is given; its controller turns clicks into moves and saves.
//
// initDraw, redraw, drawGame and addActionListener may be called from any
// thread: their work is handed to the toolkit's thread, and the call returns
// once it is done. Everything else belongs to the toolkit's thread.
class ButtonFrame : public MainFrame {
    Q_OBJECT

public:
    static constexpr int kBorderWidth = 2;

    // Built hidden, with no menu and no squares yet. Make it on the toolkit's thread.
    ButtonFrame();

    void initDraw() override;
    // Also writes the board and the last move on standard output, once per square.
    void redraw(Game& game) override;
    void addActionListener(ActionListener listener) override;
    // Replaces the squares by new ones drawn from the game's board: pictures
    // only, and without the controller listening to them.
    void drawGame(Game& game);

    // The selection toggle of a click on a square: red, or black again.
    void actionPerformed(QPushButton& source);

    // Every square button made, in order of making: a1 to h8 for each set of squares.
    const std::vector<QPushButton*>& getAllButtons() const noexcept { return allButtons; }
    QAction* getSaveItem() const noexcept { return saveItem; }
    // The game drawn last; none before the first redraw. Read it on the toolkit's thread.
    Game* getGame() const noexcept { return game; }
    QLineEdit& getStatusField() const noexcept { return *statusField; }
    QWidget* getMainPanel() const noexcept { return mainPanel; }

protected:
    // The square button of rank index `rank` and file index `file`, showing
    // the picture file, placed in the panel's grid at (row, column).
    void makeButton(const QString& iconFile, QGridLayout& layout, int row, int column, int rank, int file);
    // Closing the window ends the program, whatever the game is doing.
    void closeEvent(QCloseEvent* event) override;

private:
    void drawMenu();
    void buildSquares();
    void drawPosition(Game& game);
    // The picture file of a square for the board held: piece, then shade.
    QString iconFile(const QString& square) const;
    // The picture of a file, read the first time it is asked for.
    QIcon picture(const QString& file);
    void setIcon(QPushButton& button, const QString& file);
    static void setBorder(QPushButton& button, const QColor& colour);
    static bool hasBorder(const QPushButton& button, const QColor& colour);

    std::shared_ptr<const Board> board;
    Game* game = nullptr;
    QWidget* mainPanel = nullptr;
    QAction* saveItem = nullptr;
    QLineEdit* statusField;
    std::vector<QPushButton*> allButtons;
    QMenuBar* windowMenuBar = nullptr;
    QVBoxLayout* regions;
    // Every picture file asked for, read once; a null icon for one that could not be read.
    QHash<QString, QIcon> pictures;
    bool missingPictureReported = false;
};

} // namespace tovrek
