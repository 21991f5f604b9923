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
    Board board = boardFromText(rows, whiteToMove);
    board.setWhiteKingMoved(true);
    board.setBlackKingMoved(true);
    board.setRooka1Moved(true);
    board.setRookh1Moved(true);
    board.setRooka8Moved(true);
    board.setRookh8Moved(true);
    return board;
}

std::optional<Move> ScriptedStrategy::makeMove(const Board& /*board*/)
{
    if (next == moves.size()) {
        return std::nullopt;
    }
    return Move(moves[next++]);
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrek-frames-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    dir = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string TempDir::path(std::string_view name) const
{
    return (std::filesystem::path(dir) / name).string();
}

} // namespace tovrek::test
