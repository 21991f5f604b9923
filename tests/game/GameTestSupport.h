#pragma once

#include "board/Board.h"
#include "game/Game.h"
#include "game/Observable.h"
#include "search/Strategy.h"
#include "search/StrategyException.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tovrek::test {

// A player that plays a script: a move text, "" for no move, or "throw" for a
// StrategyException("Thread was interrupted."). After the script it has no
// move. It keeps every board it was asked about.
class ScriptedStrategy : public Strategy {
public:
    explicit ScriptedStrategy(std::vector<std::string> script) : script_(script.begin(), script.end()) {}

    std::optional<Move> makeMove(const Board& board) override
    {
        asked.push_back(&board);
        seen.push_back(board);
        if (script_.empty()) {
            return std::nullopt;
        }
        const std::string next = script_.front();
        script_.pop_front();
        if (next == "throw") {
            throw StrategyException("Thread was interrupted.");
        }
        if (next.empty()) {
            return std::nullopt;
        }
        return Move(next);
    }

    std::vector<const Board*> asked;
    std::vector<Board> seen;

private:
    std::deque<std::string> script_;
};

// Keeps the board the game shows at each notification; holding them also
// keeps their addresses from being reused.
class NotificationRecorder : public Observer {
public:
    void update(Observable& observed) override { boards.push_back(static_cast<Game&>(observed).getBoard()); }
    std::vector<std::shared_ptr<const Board>> boards;
};

class CoutCapture {
public:
    CoutCapture() : old_(std::cout.rdbuf(buffer_.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(old_); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;
    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* old_;
};

// A folder of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tovrek-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The six has-moved flags set, as on a board reached by play, so castling is
// never looked for around kings placed away from their home squares.
inline Board asAfterPlay(Board board)
{
    board.setWhiteKingMoved(true);
    board.setBlackKingMoved(true);
    board.setRooka1Moved(true);
    board.setRookh1Moved(true);
    board.setRooka8Moved(true);
    board.setRookh8Moved(true);
    return board;
}

} // namespace tovrek::test
