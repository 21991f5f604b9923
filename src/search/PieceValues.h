#pragma once

#include "board/Board.h"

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
// Empty squares are worth nothing, so only the occupied ones are visited.
inline int materialOf(const Board& board)
{
    int sum = 0;
    for (std::uint64_t rest = board.occupiedSquares(); rest != 0; rest &= rest - 1) {
        const int code = board.squares()[static_cast<std::size_t>(std::countr_zero(rest))];
        if (code < 0 || code >= static_cast<int>(kPieceValues.size())) {
            throw std::out_of_range("no value for piece code " + std::to_string(code));
        }
        sum += kPieceValues[static_cast<std::size_t>(code)];
    }
    return sum;
}

} // namespace tovrek::detail
