#pragma once

#include "board/Board.h"
#include "support/TestBoards.h"

namespace tovrek::bench {

inline Board startPosition()
{
    return Board();
}

inline Board italianOpening()
{
    return test::playFromStart({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"});
}

// Queen's Gambit Declined after both sides have developed and Black castled.
inline Board queensGambitMiddlegame()
{
    return test::playFromStart(
        {"d2d4", "d7d5", "c2c4", "e7e6", "b1c3", "g8f6", "c1g5", "f8e7", "e2e3", "e8g8", "g1f3", "b8d7"});
}

// Rook and four pawns each, kings castled short long ago.
inline Board rookEndgame()
{
    Board board = test::withMovedFlags(test::boardWith(
        {"Kg1", "Rd1", "Pa2", "Pf2", "Pg2", "Ph2", "kg8", "rd8", "pa7", "pf7", "pg7", "ph7"}, true));
    board.setCalstledWhite(true);
    board.setCalstledBlack(true);
    return board;
}

} // namespace tovrek::bench
