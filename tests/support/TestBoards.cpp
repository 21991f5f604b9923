/*
 * Builds boards for tests from a default Board, either cleared and filled from piece letters or
 * played forward by applying moves. A letter becomes a piece code by asking Piece::toChar for
 * every code in turn.
 */
#include "support/TestBoards.h"

#include "board/Piece.h"
#include "board/Position.h"

#include <stdexcept>
#include <string>

namespace tovrek::test {

namespace {

int codeOf(char letter)
{
    // Codes run from NONE to BP and the first code that prints as this letter wins, so a letter
    // that no code prints throws.
    for (int code = Piece::NONE; code <= Piece::BP; ++code) {
        if (Piece::toChar(code) == letter) {
            return code;
        }
    }
    throw std::invalid_argument(std::string("not a piece letter: ") + letter);
}

Board emptyBoard(bool whiteToMove)
{
    Board board;
    for (int square = 0; square < Board::SIZE; ++square) {
        board.setFigure(square, 0);
    }
    board.setWhiteToMove(whiteToMove);
    return board;
}

} // namespace

Board boardFromText(std::string_view rows, bool whiteToMove)
{
    Board board = emptyBoard(whiteToMove);
    int index = 0;
    for (const char c : rows) {
        if (c == ' ' || c == '\n' || c == '\t') {
            continue;
        }
        if (index >= Board::SIZE) {
            throw std::invalid_argument("more than 64 squares");
        }
        // The text runs rank 8 first, left to right: index 0 lands on a8 (square 56) and index 63
        // on h1 (square 7).
        const int rank = 7 - index / 8;
        const int file = index % 8;
        board.setFigure(rank * 8 + file, codeOf(c));
        ++index;
    }
    if (index != Board::SIZE) {
        throw std::invalid_argument("fewer than 64 squares");
    }
    return board;
}

Board playFromStart(std::initializer_list<std::string_view> moves)
{
    Board board;
    for (const auto text : moves) {
        board = board.applyMove(Move(text));
    }
    return board;
}

Board boardWith(std::initializer_list<std::string_view> pieces, bool whiteToMove)
{
    Board board = emptyBoard(whiteToMove);
    for (const auto piece : pieces) {
        // The first character is the piece letter and the rest names the square, so "Ke1" puts the
        // code for 'K' on e1.
        board.setFigure(Position::getPosition(piece.substr(1)), codeOf(piece[0]));
    }
    return board;
}

Board withMovedFlags(Board board)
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
