#pragma once

#include "board/Board.h"
#include "game/Game.h"
#include "game/Observable.h"
#include "search/Strategy.h"
#include "search/StrategyException.h"

#include "support/CoutCapture.h"
#include "support/TempDir.h"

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
    explicit ScriptedStrategy(std::vector<std::string> answers) : script(answers.begin(), answers.end()) {}

    std::optional<Move> makeMove(const Board& board) override
    {
        asked.push_back(&board);
        seen.push_back(board);
        if (script.empty()) {
            return std::nullopt;
        }
        const std::string next = script.front();
        script.pop_front();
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
    std::deque<std::string> script;
};

// Keeps the board the game shows at each notification; holding them also
// keeps their addresses from being reused.
class NotificationRecorder : public Observer {
public:
    void update(Observable& observed) override { boards.push_back(static_cast<Game&>(observed).getBoard()); }
    std::vector<std::shared_ptr<const Board>> boards;
};

} // namespace tovrek::test
