#pragma once

#include "board/AdvancedMoveValidator.h"
#include "board/Board.h"
#include "game/MateValidator.h"
#include "game/Observable.h"
#include "search/Strategy.h"

#include <memory>
#include <mutex>
#include <string>

namespace tovrek {

// One game of the windowed mode: the current board, both players, the
// validator and the end-of-game judge. run() is the turn loop.
class Game : public Observable {
public:
    static constexpr int WHITE_WON = 1;
    static constexpr int BLACK_WON = -1;
    static constexpr int DRAW = 0;

    // A new game from the initial position, White to move.
    Game(std::shared_ptr<Strategy> whiteStrategy, std::shared_ptr<Strategy> blackStrategy);

    // Reads a board file. A file that cannot be opened or has a bad header
    // throws std::ios_base::failure; a board that cannot be read is logged
    // ("Error") and gives a game without a board. Players are unset.
    static std::unique_ptr<Game> load(const std::string& fileName);
    // Writes the current board as Board::save does, without the message.
    void save(const std::string& fileName) const;

    void setWhiteStrategy(std::shared_ptr<Strategy> strategy);
    void setBlackStrategy(std::shared_ptr<Strategy> strategy);
    void setBoard(std::shared_ptr<const Board> board);

    // The turn loop; returns when the game is over or a player failed with
    // StrategyException. Other failures pass to the caller.
    void run();

    bool isOver() const noexcept;
    int getWinner() const noexcept;
    // The current board, or null for a game whose board could not be read.
    // Safe to call from another thread while run() replaces the board.
    std::shared_ptr<const Board> getBoard() const;

private:
    Game();
    // ... implementation fields
};

} // namespace tovrek
