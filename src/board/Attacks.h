#pragma once

#include "board/Piece.h"

#include <array>
#include <cstdint>

// How each piece attacks, as sets of squares: bit i of a set is square i
// (a1 = 0, h8 = 63). A piece attacks the squares it could capture on;
// squares held by its own side count too. Sliders reach along each line up
// to and including the first occupied square; knights and kings every target
// on the board; pawns their two forward diagonals only. Everything the
// engine knows about attacks, it takes from here.
namespace tovrek::attacks {

using Squares = std::uint64_t;

constexpr Squares bit(int square) noexcept
{
    return Squares{1} << square;
}

inline constexpr Squares kFileA = 0x0101010101010101ULL;
inline constexpr Squares kFileH = 0x8080808080808080ULL;

constexpr bool onBoard(int rank, int file) noexcept
{
    return rank >= 0 && rank < 8 && file >= 0 && file < 8;
}

// The squares along one direction from a square to the edge of the board,
// the square itself excluded.
constexpr Squares ray(int square, int rankStep, int fileStep) noexcept
{
    Squares squares = 0;
    for (int rank = square / 8 + rankStep, file = square % 8 + fileStep; onBoard(rank, file);
         rank += rankStep, file += fileStep) {
        squares |= bit(rank * 8 + file);
    }
    return squares;
}

// The squares one step away in each direction of a step table.
template <std::size_t N>
constexpr std::array<Squares, 64> oneStep(const std::array<int, N>& rankSteps, const std::array<int, N>& fileSteps)
{
    std::array<Squares, 64> table{};
    for (int square = 0; square < 64; ++square) {
        for (std::size_t j = 0; j < N; ++j) {
            const int rank = square / 8 + rankSteps[j];
            const int file = square % 8 + fileSteps[j];
            if (onBoard(rank, file)) {
                table[square] |= bit(rank * 8 + file);
            }
        }
    }
    return table;
}

inline constexpr std::array<Squares, 64> kKnight = oneStep(Piece::dxKnight, Piece::dyKnigth);
inline constexpr std::array<Squares, 64> kKing = oneStep(Piece::dxKing, Piece::dyKing);

// Pawns all at once, one diagonal at a time: a square has at most one pawn
// of a colour attacking it along each diagonal.
constexpr Squares whitePawnsTowardA(Squares pawns) noexcept { return (pawns << 7) & ~kFileH; }
constexpr Squares whitePawnsTowardH(Squares pawns) noexcept { return (pawns << 9) & ~kFileA; }
constexpr Squares blackPawnsTowardA(Squares pawns) noexcept { return (pawns >> 9) & ~kFileH; }
constexpr Squares blackPawnsTowardH(Squares pawns) noexcept { return (pawns >> 7) & ~kFileA; }

// Sliders by multiply-and-shift lookup: the occupied squares that can stop
// the piece (its lines without their last square) are multiplied by a
// constant that gathers them into a distinct index for every set of
// blockers that gives a different attack set.
struct Magic {
    const Squares* attacks;
    Squares mask;
    Squares multiplier;
    unsigned shift;

    Squares operator()(Squares occupied) const noexcept
    {
        return attacks[((occupied & mask) * multiplier) >> shift];
    }
};

extern const std::array<Magic, 64> kRookMagics;
extern const std::array<Magic, 64> kBishopMagics;

inline Squares rook(int square, Squares occupied) noexcept
{
    return kRookMagics[static_cast<std::size_t>(square)](occupied);
}

inline Squares bishop(int square, Squares occupied) noexcept
{
    return kBishopMagics[static_cast<std::size_t>(square)](occupied);
}

inline Squares queen(int square, Squares occupied) noexcept
{
    return rook(square, occupied) | bishop(square, occupied);
}

// The same attack sets by walking each line square by square: what the
// lookup tables are filled from, and the measure they are tested against.
Squares rookByWalking(int square, Squares occupied) noexcept;
Squares bishopByWalking(int square, Squares occupied) noexcept;

} // namespace tovrek::attacks
