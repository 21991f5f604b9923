/*
 * Runs one game and moves its board to and from files. load reads a board with BoardFileReader,
 * rejects one that could be neither drawn nor played, and reports a file it opened but could not
 * use on standard error; save writes the current board, or a file without one. run asks the side
 * to move for a move, checks it, applies it, lets MateValidator judge the new board and tells the
 * observers. Only the board pointer is guarded by a mutex, so other threads can read it while run
 * replaces it.
 */
#include "game/Game.h"

#include "board/BoardFile.h"
#include "board/Piece.h"
#include "board/Position.h"
#include "search/StrategyException.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace tovrek {

namespace {

log4cplus::Logger& logger()
{
    // Looked up once, on the first call.
    static log4cplus::Logger instance = log4cplus::Logger::getInstance("tovrek.Game");
    return instance;
}

// Saves never write a code that no piece has, nor a last move off the board,
// and a board holding either could be neither drawn nor played: such a file
// is as unusable as a damaged one.
void requirePlayable(const Board& board)
{
    for (int square = 0; square < Board::SIZE; ++square) {
        const int code = board.getFigure(square);
        // Codes run from Piece::NONE to Piece::BP; anything below or above that range is rejected.
        if (code < Piece::NONE || code > Piece::BP) {
            const std::string reason = "square " + Position::positionToString(square) + " holds " +
                                       std::to_string(code) + ", which is no piece code";
            throw BoardFileError(reason, reason);
        }
    }
    if (const std::optional<Move>& last = board.getLastMove()) {
        for (const int square : {last->getFrom(), last->getTo()}) {
            if (square < 0 || square >= Board::SIZE) {
                const std::string reason =
                    "the last move names square " + std::to_string(square) + ", which is off the board";
                throw BoardFileError(reason, reason);
            }
        }
    }
}

} // namespace

Game::Game(std::shared_ptr<Strategy> white, std::shared_ptr<Strategy> black)
    : board(std::make_shared<const Board>()), whiteStrategy(std::move(white)), blackStrategy(std::move(black))
{
}

Game::Game() = default;

std::unique_ptr<Game> Game::load(const std::string& fileName)
{
    // Made outside the try: whatever its constructor throws reaches the caller, while only
    // failures of reading and checking turn into a game without a board.
    BoardFileReader reader(fileName);
    std::shared_ptr<const Board> loaded;
    try {
        if (auto read = reader.readBoard()) {
            requirePlayable(*read);
            loaded = std::make_shared<const Board>(std::move(*read));
        } else {
            std::cerr << unusableFileLine(fileName, "the file holds no board") << std::endl;
        }
    } catch (const std::exception& e) {
        LOG4CPLUS_ERROR(logger(), "Error: " << e.what());
        // The windowed game leaves logging unconfigured, so the log line may
        // go nowhere; the person who chose the file must still learn why.
        const auto* fileError = dynamic_cast<const BoardFileError*>(&e);
        // A failure that is no BoardFileError gets the generic unreadable reason.
        const char* reason = fileError != nullptr ? fileError->reason() : BoardFileReason::kUnreadable;
        std::cerr << unusableFileLine(fileName, reason) << std::endl;
    }
    // The default constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Game> game(new Game());
    game->board = std::move(loaded);
    return game;
}

void Game::save(const std::string& fileName) const
{
    // One snapshot, taken under the lock, is both tested and written.
    const auto current = getBoard();
    BoardFileWriter writer(fileName);
    if (current) {
        writer.writeBoard(*current);
    } else {
        writer.writeNoBoard();
    }
}

void Game::setWhiteStrategy(std::shared_ptr<Strategy> strategy)
{
    whiteStrategy = std::move(strategy);
}

void Game::setBlackStrategy(std::shared_ptr<Strategy> strategy)
{
    blackStrategy = std::move(strategy);
}

void Game::setBoard(std::shared_ptr<const Board> next)
{
    std::lock_guard lock(boardMutex);
    board = std::move(next);
}

std::shared_ptr<const Board> Game::getBoard() const
{
    std::lock_guard lock(boardMutex);
    // The caller gets its own reference, so the board stays alive after run replaces it.
    return board;
}

Strategy& Game::playerOf(bool white) const
{
    const auto& player = white ? whiteStrategy : blackStrategy;
    if (!player) {
        throw std::logic_error(white ? "No player for White" : "No player for Black");
    }
    return *player;
}

void Game::notify()
{
    setChanged();
    notifyObservers();
}

void Game::run()
{
    auto current = getBoard();
    if (!current) {
        throw std::logic_error("The game has no board");
    }
    bool whiteTurn = current->getWhiteToMove();
    try {
        while (true) {
            const std::optional<Move> move = playerOf(whiteTurn).makeMove(*current);
            if (!move) {
                // The side whose player has no move loses.
                winner = whiteTurn ? BLACK_WON : WHITE_WON;
                over = true;
                notify();
                return;
            }
            // An invalid move neither switches sides nor changes the board: the same player is
            // asked again on the same board.
            if (!moveValidator.isValid(*current, *move)) {
                std::cout << "INVALID MOVE!" << std::endl;
                notify();
                continue;
            }
            current = std::make_shared<const Board>(current->applyMove(*move));
            // Stored before judging, since MateValidator::process reads the board through
            // getBoard.
            setBoard(current);
            mateValidator.process(*this);
            if (mateValidator.isOver()) {
                // Both fields are atomics and winner is written first, so a thread that sees over
                // set also sees the winner.
                winner = mateValidator.getWinner();
                over = true;
                notify();
                return;
            }
            whiteTurn = !whiteTurn;
            notify();
        }
    } catch (const StrategyException& e) {
        // The loop ends here without marking the game over or telling the observers.
        LOG4CPLUS_ERROR(logger(), "Error: " << e.toString());
    }
}

} // namespace tovrek
