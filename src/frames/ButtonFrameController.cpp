#include "frames/ButtonFrameController.h"

#include "board/BoardFile.h"
#include "frames/GuiThread.h"
#include "frames/Notice.h"
#include "game/Game.h"

#include <QAction>

#include <iostream>
#include <ios>
#include <memory>

namespace tovrek {

void ButtonFrameController::setFrame(MainFrame& mainFrame)
{
    ButtonFrame& buttonFrame = dynamic_cast<ButtonFrame&>(mainFrame);
    frame = &buttonFrame;
    onGuiThread([this, &buttonFrame] {
        for (QPushButton* button : buttonFrame.getAllButtons()) {
            QObject::connect(button, &QPushButton::clicked, button, [this, button] { actionPerformed(*button); });
        }
        QAction* save = buttonFrame.getSaveItem();
        QObject::connect(save, &QAction::triggered, save, [this, save] { actionPerformed(*save); });
    });
}

void ButtonFrameController::redraw(Game& game)
{
    frame->redraw(game);
}

void ButtonFrameController::drawGame(Game& game)
{
    frame->drawGame(game);
}

void ButtonFrameController::actionPerformed(QObject& source)
{
    // Only a plain menu item, not one of a kind derived from it.
    if (source.metaObject() == &QAction::staticMetaObject) {
        if (source.objectName() == "Save") {
            saveGame();
        }
        return;
    }
    auto* button = qobject_cast<QPushButton*>(&source);
    if (button == nullptr) {
        return;
    }
    if (amPushedButtons.load() == 0) {
        firstPushedButton = button;
        amPushedButtons.store(1);
    } else if (amPushedButtons.load() == 1) {
        secondPushedButton = button;
        // The same square twice takes it back.
        amPushedButtons.store(button == firstPushedButton ? 0 : 2);
    } else {
        return;
    }
    amPushedButtons.notify_all();
}

Move ButtonFrameController::getMove()
{
    amPushedButtons.store(0);
    awaitingMove.store(true);
    for (int seen = amPushedButtons.load(); seen != 2; seen = amPushedButtons.load()) {
        amPushedButtons.wait(seen);
    }
    awaitingMove.store(false);
    // Names are fixed when the buttons are made, so reading them here races with nothing.
    const QString text = firstPushedButton->objectName() + secondPushedButton->objectName();
    firstPushedButton = nullptr;
    secondPushedButton = nullptr;
    return Move(text.toStdString());
}

void ButtonFrameController::saveGame()
{
    Game* game = frame->getGame();
    if (game == nullptr) {
        std::cerr << "Nothing saved: no game is on the board yet." << std::endl;
        return;
    }
    const std::optional<QString> path = fileChooser(frame, ".");
    if (!path) {
        return;
    }
    // The board of this moment: the game thread may have moved on while the chooser was open.
    const std::shared_ptr<const Board> board = game->getBoard();
    if (board == nullptr) {
        std::cerr << "Nothing saved: the game has no board." << std::endl;
        return;
    }
    const std::string fileName = path->toStdString();
    try {
        board->save(fileName);
    } catch (const std::ios_base::failure& failure) {
        // The person at the window may not watch standard error, and must
        // not go on believing the game is saved.
        const auto* plain = dynamic_cast<const BoardFileReason*>(&failure);
        const char* reason = plain != nullptr ? plain->reason() : BoardFileReason::kUnwritable;
        std::cerr << unsavedFileLine(fileName, reason) << std::endl;
        showWarning(frame, "Board not saved", QString::fromStdString(unsavedFileSentence(fileName, reason)));
    }
}

} // namespace tovrek
