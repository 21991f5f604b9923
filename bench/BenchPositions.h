#pragma once

#include "board/Board.h"
#include "board/Piece.h"
#include "board/Position.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrek::bench {

inline Board play(std::initializer_list<std::string_view> moves)
{
    Board board;
    for (const auto text : moves) {
        board = board.applyMove(Move(text));
    }
    return board;
}

inline Board startPosition()
{
    return Board();
}

inline Board italianOpening()
{
    return play({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"});
}

// Queen's Gambit Declined after both sides have developed and Black castled.
inline Board queensGambitMiddlegame()
{
    return play({"d2d4", "d7d5", "c2c4", "e7e6", "b1c3", "g8f6", "c1g5", "f8e7", "e2e3", "e8g8", "g1f3", "b8d7"});
}

// Rook and four pawns each, kings castled short long ago.
inline Board rookEndgame()
{
    Board board;
    for (int square = 0; square < Board::SIZE; ++square) {
        board.setFigure(square, Piece::NONE);
    }
    const std::pair<const char*, int> pieces[] = {
        {"g1", Piece::WK}, {"d1", Piece::WR}, {"a2", Piece::WP}, {"f2", Piece::WP}, {"g2", Piece::WP},
        {"h2", Piece::WP}, {"g8", Piece::BK}, {"d8", Piece::BR}, {"a7", Piece::BP}, {"f7", Piece::BP},
        {"g7", Piece::BP}, {"h7", Piece::BP},
    };
    for (const auto& [square, code] : pieces) {
        board.setFigure(Position::getPosition(std::string_view(square)), code);
    }
    board.setWhiteKingMoved(true);
    board.setBlackKingMoved(true);
    board.setRooka1Moved(true);
    board.setRookh1Moved(true);
    board.setRooka8Moved(true);
    board.setRookh8Moved(true);
    board.setCalstledWhite(true);
    board.setCalstledBlack(true);
    return board;
}

} // namespace tovrek::bench
