#pragma once

#include "board/Board.h"
#include "board/Piece.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tovrek::detail {

// Piece values in pawns, by code; the kings cancel while both stand.
inline constexpr std::array<int, 13> kPieceValues{0, 10000, 9, 3, 3, 5, 1, -10000, -9, -3, -3, -5, -1};

// Every partial sum of these whole numbers is exact in a double, so summing
// them as integers gives the very double a square-by-square addition would.
// A code of no piece has no value: the first one in square order fails.
inline int materialOf(const Board& board)
{
    const PieceSets& sets = board.pieceSets();
    if (const std::uint64_t odd = sets.byCode[Piece::NONE]; odd != 0) {
        const int code = board.squares()[static_cast<std::size_t>(std::countr_zero(odd))];
        throw std::out_of_range("no value for piece code " + std::to_string(code));
    }
    int sum = 0;
    for (int code = Piece::WK; code <= Piece::BP; ++code) {
        sum += kPieceValues[static_cast<std::size_t>(code)] * std::popcount(sets.byCode[static_cast<std::size_t>(code)]);
    }
    return sum;
}

} // namespace tovrek::detail
