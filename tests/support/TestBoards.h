#pragma once

#include "board/Board.h"

#include <initializer_list>
#include <string_view>

namespace tovrek::test {

// A board from eight rows of piece letters, rank 8 first (the board's own
// text form; whitespace is ignored). All has-moved and castled flags false.
Board boardFromText(std::string_view rows, bool whiteToMove);

// The initial position with the given moves applied in turn ("e2e4", ...).
Board playFromStart(std::initializer_list<std::string_view> moves);

// A board from the given pieces ("Ke1", "ke8", "Ra1"; upper case white).
Board boardWith(std::initializer_list<std::string_view> pieces, bool whiteToMove);

// The board with all six has-moved flags set, as after play: no castling.
Board withMovedFlags(Board board);

} // namespace tovrek::test
