#pragma once

#include "board/Attacks.h"

namespace tovrek::test {

// The squares that a piece of this code attacks from this square, found the
// plainest way, with directions of its own and none of the engine's tables:
// each distance in turn and each of the piece's directions within it, square
// by square, a line ending at its first occupied square. Codes of no piece
// attack nothing. What the engine's lookups and counts are tested against.
attacks::SquareSet walkedAttacks(int code, int square, attacks::SquareSet occupied);

} // namespace tovrek::test
