#include "board/AttackDiagramBuilder.h"

#include "board/Geometry.h"
#include "board/Piece.h"
#include "board/PieceSets.h"

#include <bit>

namespace tovrek {

namespace {

using geometry::kRayMasks;

constexpr std::uint64_t kFileA = 0x0101010101010101ULL;
constexpr std::uint64_t kFileH = 0x8080808080808080ULL;

// Every square along a line up to and including the first occupied one.
template <int Line>
std::uint64_t lineAttacks(int square, std::uint64_t occupied) noexcept
{
    std::uint64_t attacks = kRayMasks[square][Line];
    const std::uint64_t blockers = attacks & occupied;
    if (blockers != 0) {
        const int first = geometry::kLineRisesInSquares[Line] ? std::countr_zero(blockers)
                                                               : 63 - std::countl_zero(blockers);
        attacks ^= kRayMasks[first][Line];
    }
    return attacks;
}

std::uint64_t rookAttacks(int square, std::uint64_t occupied) noexcept
{
    return lineAttacks<0>(square, occupied) | lineAttacks<1>(square, occupied) | lineAttacks<2>(square, occupied) |
           lineAttacks<3>(square, occupied);
}

std::uint64_t bishopAttacks(int square, std::uint64_t occupied) noexcept
{
    return lineAttacks<4>(square, occupied) | lineAttacks<5>(square, occupied) | lineAttacks<6>(square, occupied) |
           lineAttacks<7>(square, occupied);
}

// Adds one to the count of every square in the set: a ripple carry through
// the bit planes.
template <std::size_t N>
void addOne(std::array<std::uint64_t, N>& planes, std::uint64_t squares) noexcept
{
    for (std::size_t i = 0; i < N && squares != 0; ++i) {
        const std::uint64_t carry = planes[i] & squares;
        planes[i] ^= squares;
        squares = carry;
    }
}

// Squares where count a is below count b.
template <std::size_t N>
std::uint64_t lessThan(const std::array<std::uint64_t, N>& a, const std::array<std::uint64_t, N>& b) noexcept
{
    std::uint64_t less = 0;
    std::uint64_t equal = ~std::uint64_t{0};
    for (std::size_t i = N; i-- > 0;) {
        less |= equal & ~a[i] & b[i];
        equal &= ~(a[i] ^ b[i]);
    }
    return less;
}

template <typename Visit>
void forEachSquare(std::uint64_t squares, Visit visit)
{
    for (; squares != 0; squares &= squares - 1) {
        visit(std::countr_zero(squares));
    }
}

// The highest square of the set, or a1 when it is empty.
int lastSquare(std::uint64_t squares) noexcept
{
    return squares == 0 ? 0 : 63 - std::countl_zero(squares);
}

} // namespace

AttackDiagram AttackDiagramBuilder::buildAttackDiagram(const Board& board) const
{
    AttackDiagram diagram;
    const PieceSets sets = pieceSetsOf(board);
    const std::uint64_t occupied = sets.occupied;

    // Piece by piece within each kind; codes of no piece attack nothing.
    for (const bool white : {true, false}) {
        AttackDiagram::Planes& counts = white ? diagram.white_ : diagram.black_;
        const auto& of = [&sets, white](int whiteCode) {
            return sets.byCode[white ? whiteCode : whiteCode + Piece::BK - Piece::WK];
        };
        forEachSquare(of(Piece::WQ), [&](int s) {
            addOne(counts, rookAttacks(s, occupied) | bishopAttacks(s, occupied));
        });
        forEachSquare(of(Piece::WR), [&](int s) { addOne(counts, rookAttacks(s, occupied)); });
        forEachSquare(of(Piece::WB), [&](int s) { addOne(counts, bishopAttacks(s, occupied)); });
        forEachSquare(of(Piece::WN), [&](int s) { addOne(counts, geometry::kKnightMasks[s]); });
        forEachSquare(of(Piece::WK), [&](int s) { addOne(counts, geometry::kKingMasks[s]); });
    }
    // Pawns all at once, one diagonal at a time: each square has at most one
    // attacker per diagonal.
    const std::uint64_t whitePawns = sets.byCode[Piece::WP];
    const std::uint64_t blackPawns = sets.byCode[Piece::BP];
    addOne(diagram.white_, (whitePawns << 7) & ~kFileH);
    addOne(diagram.white_, (whitePawns << 9) & ~kFileA);
    addOne(diagram.black_, (blackPawns >> 9) & ~kFileH);
    addOne(diagram.black_, (blackPawns >> 7) & ~kFileA);

    // Kings are judged like any other piece; the last king found counts, and
    // a missing king is judged on a1.
    const std::uint64_t whitePieces = sets.white;
    const std::uint64_t blackPieces = occupied & ~whitePieces;
    diagram.isSafe_ = ((whitePieces & lessThan(diagram.white_, diagram.black_)) |
                       (blackPieces & lessThan(diagram.black_, diagram.white_))) == 0;
    diagram.isCheckToWhite_ = diagram.attackedByBlack(lastSquare(sets.byCode[Piece::WK]));
    diagram.isCheckToBlack_ = diagram.attackedByWhite(lastSquare(sets.byCode[Piece::BK]));
    return diagram;
}

} // namespace tovrek
