#pragma once

#include "board/AdvancedMoveValidator.h"
#include "board/Board.h"
#include "game/MateValidator.h"
#include "game/Observable.h"
#include "search/Strategy.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace tovrek {

// One game of the windowed mode: the current board, both players, the
// validator and the end-of-game judge. run() is the turn loop; observers hear
// of every move attempt, on the thread that runs it.
class Game : public Observable {
public:
    static constexpr int WHITE_WON = 1;
    static constexpr int BLACK_WON = -1;
    static constexpr int DRAW = 0;

    // A new game from the initial position, White to move.
    Game(std::shared_ptr<Strategy> white, std::shared_ptr<Strategy> black);

    // Reads a board file. A file that cannot be opened or has a missing or
    // bad stream header throws BoardFileOpenError, a std::ios_base::failure.
    // A board that cannot be read, or that holds a square code of no piece
    // or a last move off the board, is logged ("Error") and gives a game
    // without a board; so does a file that holds no board, unlogged. In each
    // of these cases the person's line (unusableFileLine) also goes to
    // standard error. Players are unset.
    static std::unique_ptr<Game> load(const std::string& fileName);
    // Writes the current board as Board::save does, without the message; a
    // game without a board writes a file without one. Failures throw
    // BoardFileWriteError, a std::ios_base::failure.
    void save(const std::string& fileName) const;

    void setWhiteStrategy(std::shared_ptr<Strategy> strategy);
    void setBlackStrategy(std::shared_ptr<Strategy> strategy);
    void setBoard(std::shared_ptr<const Board> next);

    // The turn loop; returns when the game is over or a player failed with
    // StrategyException, which is logged. Other failures pass to the caller,
    // among them std::logic_error for a game without a board or for a turn
    // that has no player.
    void run();

    bool isOver() const noexcept { return over; }
    int getWinner() const noexcept { return winner; }
    // The current board, or null for a game whose board could not be read.
    // Safe to call from another thread while run() replaces the board.
    std::shared_ptr<const Board> getBoard() const;

private:
    Game();

    Strategy& playerOf(bool white) const;
    // Marks the game changed and tells every observer.
    void notify();

    mutable std::mutex boardMutex;
    std::shared_ptr<const Board> board;
    std::shared_ptr<Strategy> whiteStrategy;
    std::shared_ptr<Strategy> blackStrategy;
    AdvancedMoveValidator moveValidator;
    MateValidator mateValidator;
    // Read by the window's thread for its status line.
    std::atomic<bool> over{false};
    std::atomic<int> winner{DRAW};
};

} // namespace tovrek
