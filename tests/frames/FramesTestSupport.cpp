#include "frames/FramesTestSupport.h"

#include "support/TestBoards.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tovrek::test {

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QPushButton& square(const ButtonFrame& frame, std::string_view name)
{
    const auto& buttons = frame.getAllButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->objectName().toStdString() == name) {
            return **it;
        }
    }
    throw std::invalid_argument("no square " + std::string(name));
}

ButtonFrame* openBoardWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<ButtonFrame*>(widget); frame != nullptr && frame->isVisible()) {
            return frame;
        }
    }
    return nullptr;
}

Board playedBoard(std::string_view rows, bool whiteToMove)
{
    return withMovedFlags(boardFromText(rows, whiteToMove));
}

std::optional<Move> ScriptedStrategy::makeMove(const Board& /*board*/)
{
    if (next == moves.size()) {
        return std::nullopt;
    }
    return Move(moves[next++]);
}

} // namespace tovrek::test
