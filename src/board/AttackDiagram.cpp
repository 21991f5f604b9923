#include "board/AttackDiagram.h"

namespace tovrek {

namespace {

// Adds one to the count of every square in the set: a ripple carry through
// the bit planes. A square is attacked at most once by each of at most 63
// other pieces, so six planes hold any count.
void addOne(std::array<std::uint64_t, 6>& planes, std::uint64_t squares) noexcept
{
    for (std::size_t i = 0; i < planes.size() && squares != 0; ++i) {
        const std::uint64_t carry = planes[i] & squares;
        planes[i] ^= squares;
        squares = carry;
    }
}

// SquareSet where count a is below count b.
std::uint64_t lessThan(const std::array<std::uint64_t, 6>& a, const std::array<std::uint64_t, 6>& b) noexcept
{
    std::uint64_t less = 0;
    std::uint64_t equal = ~std::uint64_t{0};
    for (std::size_t i = a.size(); i-- > 0;) {
        less |= equal & ~a[i] & b[i];
        equal &= ~(a[i] ^ b[i]);
    }
    return less;
}

} // namespace

AttackDiagram::Planes AttackDiagram::planes(bool white) const noexcept
{
    using namespace attacks;
    Planes planes{};
    const SquareSet occupied = sets.occupied;
    const SquareSet queens = of(Piece::WQ, white);
    forEach(of(Piece::WN, white), [&](int s) { addOne(planes, kKnight[s]); });
    forEach(of(Piece::WK, white), [&](int s) { addOne(planes, kKing[s]); });
    forEach(of(Piece::WB, white) | queens, [&](int s) { addOne(planes, bishop(s, occupied)); });
    forEach(of(Piece::WR, white) | queens, [&](int s) { addOne(planes, rook(s, occupied)); });
    const SquareSet pawns = of(Piece::WP, white);
    addOne(planes, white ? whitePawnsTowardA(pawns) : blackPawnsTowardA(pawns));
    addOne(planes, white ? whitePawnsTowardH(pawns) : blackPawnsTowardH(pawns));
    return planes;
}

AttackDiagram::Counts AttackDiagram::counts(bool white) const noexcept
{
    const Planes bits = planes(white);
    Counts counts{};
    for (int square = 0; square < 64; ++square) {
        int count = 0;
        for (std::size_t i = 0; i < bits.size(); ++i) {
            count |= static_cast<int>((bits[i] >> square) & 1U) << i;
        }
        counts[static_cast<std::size_t>(square)] = static_cast<std::uint8_t>(count);
    }
    return counts;
}

// Kings are judged like any other piece: no piece may stand where the other
// colour's count exceeds its own colour's.
bool AttackDiagram::getSafe() const noexcept
{
    const Planes white = planes(true);
    const Planes black = planes(false);
    return ((sets.white & lessThan(white, black)) | (sets.black() & lessThan(black, white))) == 0;
}

} // namespace tovrek
