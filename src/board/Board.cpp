#include "board/Board.h"

#include "board/BoardPool.h"
#include "board/Piece.h"

#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrek {

namespace {

void checkSquare(int square)
{
    if (square < 0 || square >= Board::SIZE) {
        throw std::out_of_range("square off the board: " + std::to_string(square));
    }
}

constexpr int E1 = 4, G1 = 6, C1 = 2, E8 = 60, G8 = 62, C8 = 58;
constexpr int A1 = 0, H1 = 7, A8 = 56, H8 = 63, F1 = 5, D1 = 3, F8 = 61, D8 = 59;

} // namespace

Board::Board()
{
    static constexpr Squares initial = [] {
        Squares s{};
        constexpr std::array<std::int8_t, 8> back{Piece::WR, Piece::WN, Piece::WB, Piece::WQ,
                                                  Piece::WK, Piece::WB, Piece::WN, Piece::WR};
        for (int f = 0; f < 8; ++f) {
            s[f] = back[f];
            s[8 + f] = Piece::WP;
            s[48 + f] = Piece::BP;
            s[56 + f] = static_cast<std::int8_t>(back[f] + Piece::BK - Piece::WK);
        }
        return s;
    }();
    field_ = initial;
}

int Board::getFigure(int square) const
{
    checkSquare(square);
    return field_[static_cast<std::size_t>(square)];
}

void Board::setFigure(int square, int code)
{
    checkSquare(square);
    field_[static_cast<std::size_t>(square)] = static_cast<std::int8_t>(code);
}

Board Board::applyMove(const Move& move) const
{
    Board b = BoardPool::getBoard();
    b.copyFrom(*this);
    const int from = move.getFrom();
    const int to = move.getTo();
    const int piece = b.getFigure(from);

    // Castling is recognised by the king's two-square move alone; the rook is
    // placed whatever stood on the corner.
    struct Castling {
        int king, from, to, corner, rookTo, rook;
        std::uint16_t flags;
    };
    static constexpr Castling castlings[] = {
        {Piece::WK, E1, G1, H1, F1, Piece::WR, kCastledWhite | kRookh1Moved | kWhiteKingMoved},
        {Piece::WK, E1, C1, A1, D1, Piece::WR, kCastledWhite | kRooka1Moved | kWhiteKingMoved},
        {Piece::BK, E8, G8, H8, F8, Piece::BR, kCastledBlack | kRookh8Moved | kBlackKingMoved},
        {Piece::BK, E8, C8, A8, D8, Piece::BR, kCastledBlack | kRooka8Moved | kBlackKingMoved},
    };
    const Castling* castling = nullptr;
    for (const Castling& c : castlings) {
        if (piece == c.king && from == c.from && to == c.to) {
            castling = &c;
            break;
        }
    }

    if (castling != nullptr) {
        b.setFigure(to, castling->king);
        b.setFigure(from, Piece::NONE);
        b.setFigure(castling->corner, Piece::NONE);
        b.setFigure(castling->rookTo, castling->rook);
        b.flags_ |= castling->flags;
    } else {
        // Target first, then source: a move onto its own square empties it.
        b.setFigure(to, getFigure(from));
        b.setFigure(from, Piece::NONE);
        switch (from) {
        case E1: b.set(kWhiteKingMoved, true); break;
        case E8: b.set(kBlackKingMoved, true); break;
        case A1: b.set(kRooka1Moved, true); break;
        case A8: b.set(kRooka8Moved, true); break;
        case H1: b.set(kRookh1Moved, true); break;
        case H8: b.set(kRookh8Moved, true); break;
        default: break;
        }
        // The side to move decides the promotion, not the pawn's colour.
        const int landed = b.field_[static_cast<std::size_t>(to)];
        if (landed == Piece::WP || landed == Piece::BP) {
            const int rank = to / 8;
            if (b.getWhiteToMove() && rank == 7) {
                b.setFigure(to, Piece::WQ);
            } else if (!b.getWhiteToMove() && rank == 0) {
                b.setFigure(to, Piece::BQ);
            }
        }
    }
    b.setLastMove(move);
    b.set(kWhiteToMove, !b.getWhiteToMove());
    return b;
}

std::uint64_t Board::occupiedSquares() const noexcept
{
#if defined(__SSE2__)
    // Sixteen squares a step: compare with zero, one mask bit per square.
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t empty = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field_.data() + 16 * i));
        empty |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))))
                 << (16 * i);
    }
    return ~empty;
#else
    std::uint64_t occupied = 0;
    for (int square = 0; square < SIZE; ++square) {
        if (field_[static_cast<std::size_t>(square)] != 0) {
            occupied |= std::uint64_t{1} << square;
        }
    }
    return occupied;
#endif
}

std::int32_t Board::hashCode() const noexcept
{
    std::uint64_t power = 1;
    std::uint32_t sum = 0;
    for (const std::int8_t code : field_) {
        const auto c = static_cast<std::uint64_t>(static_cast<std::int64_t>(code));
        sum += static_cast<std::uint32_t>(power * c * c);
        power *= 239U;
    }
    return static_cast<std::int32_t>(sum);
}

std::string Board::toString() const
{
    std::string text;
    text.reserve(72);
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            text += Piece::toChar(field_[static_cast<std::size_t>(rank * 8 + file)]);
        }
        text += '\n';
    }
    return text;
}

} // namespace tovrek
