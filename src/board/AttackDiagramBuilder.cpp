#include "board/AttackDiagramBuilder.h"

#include "board/Geometry.h"
#include "board/Piece.h"

#include <bit>
#include <cstring>

namespace tovrek {

namespace {

using geometry::kRayMasks;

// Squares holding any code but NONE, one bit per square.
std::uint64_t occupiedSquares(const Board::Squares& field) noexcept
{
    std::array<std::uint64_t, 8> words;
    std::memcpy(words.data(), field.data(), sizeof(words));
    std::uint64_t occupied = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t w = words[i];
        // High bit of each byte set when the byte is not zero...
        const std::uint64_t nonZero = (w | ((w & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL)) & 0x8080808080808080ULL;
        // ...then gathered into eight bits, byte 0 lowest.
        occupied |= (((nonZero >> 7) * 0x0102040810204080ULL) >> 56) << (8 * i);
    }
    return occupied;
}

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

} // namespace

AttackDiagram AttackDiagramBuilder::buildAttackDiagram(const Board& board) const
{
    AttackDiagram diagram;
    const Board::Squares& field = board.squares();
    const std::uint64_t occupied = occupiedSquares(field);

    std::uint64_t whitePieces = 0;
    int whiteKing = 0;
    int blackKing = 0;
    for (std::uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
        const int square = std::countr_zero(rest);
        const int piece = field[square];
        const bool white = Piece::getColor(piece) == 1;
        std::uint64_t attacks = 0;
        switch (piece) {
        case Piece::WQ:
        case Piece::BQ: attacks = rookAttacks(square, occupied) | bishopAttacks(square, occupied); break;
        case Piece::WR:
        case Piece::BR: attacks = rookAttacks(square, occupied); break;
        case Piece::WB:
        case Piece::BB: attacks = bishopAttacks(square, occupied); break;
        case Piece::WN:
        case Piece::BN: attacks = geometry::kKnightMasks[square]; break;
        case Piece::WK: whiteKing = square; attacks = geometry::kKingMasks[square]; break;
        case Piece::BK: blackKing = square; attacks = geometry::kKingMasks[square]; break;
        case Piece::WP: attacks = geometry::kWhitePawnMasks[square]; break;
        case Piece::BP: attacks = geometry::kBlackPawnMasks[square]; break;
        default: break; // codes of no piece attack nothing
        }
        if (white) {
            whitePieces |= std::uint64_t{1} << square;
        }
        addOne(white ? diagram.white_ : diagram.black_, attacks);
    }

    // Kings are judged like any other piece; the last king found counts, and
    // a missing king is judged on a1.
    const std::uint64_t blackPieces = occupied & ~whitePieces;
    diagram.isSafe_ = ((whitePieces & lessThan(diagram.white_, diagram.black_)) |
                       (blackPieces & lessThan(diagram.black_, diagram.white_))) == 0;
    diagram.isCheckToWhite_ = diagram.attackedByBlack(whiteKing);
    diagram.isCheckToBlack_ = diagram.attackedByWhite(blackKing);
    return diagram;
}

} // namespace tovrek
