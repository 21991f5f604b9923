#pragma once

#include "board/Board.h"
#include "board/Piece.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrek {

// Where each piece code stands, one bit per square: what the attack
// counting walks instead of testing all 64 squares one by one.
struct PieceSets {
    std::array<std::uint64_t, 13> byCode{}; // byCode[NONE]: the empty squares
    std::uint64_t occupied = 0;             // any code but NONE
    std::uint64_t white = 0;                // codes of White's colour, odd ones included

    bool operator==(const PieceSets&) const = default;
};

// Square by square: the plain form, and the measure of the fast one.
inline PieceSets pieceSetsBySquare(const Board& board) noexcept
{
    PieceSets sets;
    for (int square = 0; square < Board::SIZE; ++square) {
        const int code = board.squares()[square];
        const std::uint64_t bit = std::uint64_t{1} << square;
        if (code >= Piece::NONE && code <= Piece::BP) {
            sets.byCode[code] |= bit;
        }
        if (code != Piece::NONE) {
            sets.occupied |= bit;
            if (Piece::getColor(code) == 1) {
                sets.white |= bit;
            }
        }
    }
    return sets;
}

inline PieceSets pieceSetsOf(const Board& board) noexcept
{
#if defined(__SSE2__)
    PieceSets sets;
    const Board::Squares& field = board.squares();
    // Sixteen squares a step: compare, then one mask bit per square.
    __m128i chunks[4];
    for (int i = 0; i < 4; ++i) {
        chunks[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + 16 * i));
    }
    const auto squaresWhere = [&chunks](auto compare) {
        std::uint64_t squares = 0;
        for (int i = 0; i < 4; ++i) {
            squares |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(compare(chunks[i]))))
                       << (16 * i);
        }
        return squares;
    };
    for (int code = Piece::NONE; code <= Piece::BP; ++code) {
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(code));
        sets.byCode[code] = squaresWhere([wanted](__m128i c) { return _mm_cmpeq_epi8(c, wanted); });
    }
    sets.occupied = ~sets.byCode[Piece::NONE];
    const __m128i firstBlack = _mm_set1_epi8(static_cast<char>(Piece::BK));
    sets.white = sets.occupied & squaresWhere([firstBlack](__m128i c) { return _mm_cmplt_epi8(c, firstBlack); });
    return sets;
#else
    return pieceSetsBySquare(board);
#endif
}

} // namespace tovrek
