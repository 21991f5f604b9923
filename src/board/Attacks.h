#pragma once

#include "board/Piece.h"
#include "board/PieceSets.h"
#include "board/Position.h"

#include <array>
#include <bit>
#include <cstdint>

// How each piece attacks, as sets of squares: bit i of a set is square i
// (a1 = 0, h8 = 63). A piece attacks the squares it could capture on;
// squares held by its own side count too. Sliders reach along each line up
// to and including the first occupied square; knights and kings every target
// on the board; pawns their two forward diagonals only. Everything the
// engine knows about attacks, it takes from here.
namespace tovrek::attacks {

using SquareSet = std::uint64_t;

constexpr SquareSet bit(int square) noexcept
{
    return SquareSet{1} << square;
}

inline constexpr SquareSet kFileA = 0x0101010101010101ULL;
inline constexpr SquareSet kFileH = 0x8080808080808080ULL;

// The square one step away, or -1 off the board: a step never wraps from
// one edge of the board to the other.
constexpr int stepFrom(int square, Step step) noexcept
{
    return Position::getPosition(square / 8 + step.rank, square % 8 + step.file);
}

// The squares along one direction from a square to the edge of the board,
// the square itself excluded.
constexpr SquareSet ray(int square, Step step) noexcept
{
    SquareSet squares = 0;
    for (int target = stepFrom(square, step); target != -1; target = stepFrom(target, step)) {
        squares |= bit(target);
    }
    return squares;
}

// The lines of some directions from every square: rays[square][j] runs in
// direction j to the edge, and rises[j] says whether it runs toward higher
// squares, so that its nearest square is its lowest.
template <std::size_t N>
struct Lines {
    std::array<std::array<SquareSet, N>, 64> rays{};
    std::array<bool, N> rises{};

    constexpr explicit Lines(const std::array<Step, N>& steps)
    {
        for (std::size_t j = 0; j < N; ++j) {
            for (int square = 0; square < 64; ++square) {
                rays[static_cast<std::size_t>(square)][j] = ray(square, steps[j]);
            }
            rises[j] = steps[j].rises();
        }
    }
};

// The squares one step away in each of the directions.
template <std::size_t N>
constexpr std::array<SquareSet, 64> oneStep(const std::array<Step, N>& steps)
{
    std::array<SquareSet, 64> table{};
    for (int square = 0; square < 64; ++square) {
        for (const Step step : steps) {
            if (const int target = stepFrom(square, step); target != -1) {
                table[static_cast<std::size_t>(square)] |= bit(target);
            }
        }
    }
    return table;
}

// Each kind's directions, in the order of Piece's tables.
inline constexpr auto kRookSteps = Piece::steps(Piece::dxRook, Piece::dyRook);
inline constexpr auto kBishopSteps = Piece::steps(Piece::dxBishop, Piece::dyBishop);
inline constexpr auto kKnightSteps = Piece::steps(Piece::dxKnight, Piece::dyKnigth);
inline constexpr auto kKingSteps = Piece::steps(Piece::dxKing, Piece::dyKing);

inline constexpr std::array<SquareSet, 64> kKnight = oneStep(kKnightSteps);
inline constexpr std::array<SquareSet, 64> kKing = oneStep(kKingSteps);

// Pawns all at once, one diagonal at a time: a square has at most one pawn
// of a colour attacking it along each diagonal.
constexpr SquareSet whitePawnsTowardA(SquareSet pawns) noexcept { return (pawns << 7) & ~kFileH; }
constexpr SquareSet whitePawnsTowardH(SquareSet pawns) noexcept { return (pawns << 9) & ~kFileA; }
constexpr SquareSet blackPawnsTowardA(SquareSet pawns) noexcept { return (pawns >> 9) & ~kFileH; }
constexpr SquareSet blackPawnsTowardH(SquareSet pawns) noexcept { return (pawns >> 7) & ~kFileA; }

// Sliders by multiply-and-shift lookup: the occupied squares that can stop
// the piece (its lines without their last square) are multiplied by a
// constant that gathers them into a distinct index for every set of
// blockers that gives a different attack set.
struct Magic {
    const SquareSet* attacks;
    SquareSet mask;
    SquareSet multiplier;
    unsigned shift;

    std::size_t index(SquareSet occupied) const noexcept { return ((occupied & mask) * multiplier) >> shift; }
    SquareSet operator()(SquareSet occupied) const noexcept { return attacks[index(occupied)]; }
};

extern const std::array<Magic, 64> kRookMagics;
extern const std::array<Magic, 64> kBishopMagics;

inline SquareSet rook(int square, SquareSet occupied) noexcept
{
    return kRookMagics[static_cast<std::size_t>(square)](occupied);
}

inline SquareSet bishop(int square, SquareSet occupied) noexcept
{
    return kBishopMagics[static_cast<std::size_t>(square)](occupied);
}

inline SquareSet queen(int square, SquareSet occupied) noexcept
{
    return rook(square, occupied) | bishop(square, occupied);
}

// The squares that a piece of a code attacks from a square; codes of no
// piece attack nothing.
inline SquareSet of(int code, int square, SquareSet occupied) noexcept
{
    switch (code) {
    case Piece::WP: return whitePawnsTowardA(bit(square)) | whitePawnsTowardH(bit(square));
    case Piece::BP: return blackPawnsTowardA(bit(square)) | blackPawnsTowardH(bit(square));
    case Piece::WN:
    case Piece::BN: return kKnight[static_cast<std::size_t>(square)];
    case Piece::WK:
    case Piece::BK: return kKing[static_cast<std::size_t>(square)];
    case Piece::WB:
    case Piece::BB: return bishop(square, occupied);
    case Piece::WR:
    case Piece::BR: return rook(square, occupied);
    case Piece::WQ:
    case Piece::BQ: return queen(square, occupied);
    default: return 0;
    }
}

// How often each colour attacks, summed over the squares: the sum over its
// pieces of the number of squares each attacks.
struct Totals {
    int white = 0;
    int black = 0;

    bool operator==(const Totals&) const = default;

    void add(int code, int squares) noexcept { (Piece::getColor(code) == 1 ? white : black) += squares; }
};

Totals count(const PieceSets& sets) noexcept;

} // namespace tovrek::attacks
