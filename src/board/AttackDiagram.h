#pragma once

#include "board/Attacks.h"
#include "board/PieceSets.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tovrek {

class AttackDiagramBuilder;

// For one board: how many white and how many black pieces attack each
// square, whether each king is attacked and whether every piece is at least
// as well defended as it is attacked. A value; never changes after it is made.
//
// It keeps where the pieces stand, with the totals the board keeps, and works
// out each other answer when asked: the search reads only the two totals,
// whether a king is attacked and whether the castling squares are, never the
// 64 counts, so those are made only for whoever asks for them.
class AttackDiagram {
public:
    using Counts = std::array<std::uint8_t, 64>;

    Counts getWhiteAttacks() const noexcept { return counts(true); }
    Counts getBlackAttacks() const noexcept { return counts(false); }
    bool getSafe() const noexcept;
    // The king found on the highest square counts; a missing king is judged on a1.
    bool isCheckToWhite() const noexcept { return attackedBy(lastSquare(sets.byCode[Piece::WK]), false); }
    bool isCheckToBlack() const noexcept { return attackedBy(lastSquare(sets.byCode[Piece::BK]), true); }

    // Sums of the counts over the board.
    int whiteTotal() const noexcept { return totals.white; }
    int blackTotal() const noexcept { return totals.black; }
    // Whether the count of a square (0..63) is above zero.
    bool attackedByWhite(int square) const noexcept { return attackedBy(square, true); }
    bool attackedByBlack(int square) const noexcept { return attackedBy(square, false); }

private:
    friend class AttackDiagramBuilder;

    AttackDiagram(const PieceSets& pieces, const attacks::Totals& attackTotals) noexcept
        : sets(pieces), totals(attackTotals)
    {
    }

    static int lastSquare(std::uint64_t squares) noexcept
    {
        return squares == 0 ? 0 : 63 - std::countl_zero(squares);
    }
    // A code of one colour moved to the other: WQ to BQ and back.
    static constexpr int kBlackOffset = Piece::BK - Piece::WK;
    std::uint64_t of(int whiteCode, bool white) const noexcept
    {
        return sets.byCode[static_cast<std::size_t>(white ? whiteCode : whiteCode + kBlackOffset)];
    }

    bool attackedBy(int square, bool white) const noexcept
    {
        using namespace attacks;
        const SquareSet target = bit(square);
        const SquareSet pawns = of(Piece::WP, white);
        const SquareSet pawnAttacks = white ? whitePawnsTowardA(pawns) | whitePawnsTowardH(pawns)
                                          : blackPawnsTowardA(pawns) | blackPawnsTowardH(pawns);
        const SquareSet queens = of(Piece::WQ, white);
        return (pawnAttacks & target) != 0 || (kKnight[square] & of(Piece::WN, white)) != 0 ||
               (kKing[square] & of(Piece::WK, white)) != 0 ||
               (bishop(square, sets.occupied) & (of(Piece::WB, white) | queens)) != 0 ||
               (rook(square, sets.occupied) & (of(Piece::WR, white) | queens)) != 0;
    }

    template <typename Visit>
    static void forEach(attacks::SquareSet squares, Visit visit)
    {
        for (; squares != 0; squares &= squares - 1) {
            visit(std::countr_zero(squares));
        }
    }

    // Per-square counts of one colour, bit-sliced: plane i holds bit i of
    // every square's count.
    using Planes = std::array<std::uint64_t, 6>;
    Planes planes(bool white) const noexcept;
    Counts counts(bool white) const noexcept;

    PieceSets sets;
    attacks::Totals totals;
};

} // namespace tovrek
