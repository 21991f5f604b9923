/*
 * Implements making, changing, hashing, printing, saving and loading positions. Each board keeps
 * three views in step: the squares in field, the piece sets built from them, and the attack totals
 * counted from the sets. Every square write goes through put, which updates field and sets
 * together. The totals are then either fully recounted with attacks::count or, in movePiece and
 * promote, adjusted by the difference. applyMove copies the receiver, moves the pieces, sets
 * flags, promotes and then hands the move to the other side. save and load pass the work to the
 * board file writer and reader.
 */
#include "board/Board.h"

#include "board/BoardFile.h"
#include "board/BoardPool.h"
#include "board/Piece.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <bit>
#include <iostream>
#include <stdexcept>

namespace tovrek {

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void offTheBoard(int square)
{
    throw std::out_of_range("square off the board: " + std::to_string(square));
}

void checkSquare(int square)
{
    // Casting to unsigned turns a negative square into a huge value, so one comparison rejects
    // both ends: -1 becomes 4294967295, which is not below 64.
    if (static_cast<unsigned>(square) >= static_cast<unsigned>(Board::SIZE)) {
        offTheBoard(square);
    }
}

} // namespace

Board::Board()
{
    // Squares 0..7 take White's back rank, 8..15 its pawns, 48..55 Black's pawns and 56..63
    // Black's back rank.
    static constexpr Squares initial = [] {
        Squares s{};
        constexpr std::array<std::int8_t, 8> back{Piece::WR, Piece::WN, Piece::WB, Piece::WQ,
                                                  Piece::WK, Piece::WB, Piece::WN, Piece::WR};
        for (int f = 0; f < 8; ++f) {
            s[f] = back[f];
            s[8 + f] = Piece::WP;
            s[48 + f] = Piece::BP;
            // Each white back-rank code is shifted by BK minus WK to give the black piece of the
            // same kind.
            s[56 + f] = static_cast<std::int8_t>(back[f] + Piece::BK - Piece::WK);
        }
        return s;
    }();
    static constexpr PieceSets initialSets = PieceSets::of(initial);
    // This is worked out once, on the first construction, and copied into every later initial
    // board.
    static const attacks::Totals initialTotals = attacks::count(initialSets);
    field = initial;
    sets = initialSets;
    totals = initialTotals;
}

// Only the squares, flags and last move are taken from parts; the sets and totals are rebuilt from
// the squares.
Board::Board(const Parts& parts)
    : field(parts.field), sets(PieceSets::of(parts.field)), totals(attacks::count(sets)), flags(parts.flags),
      lastMove(parts.lastMove)
{
}

int Board::getFigure(int square) const
{
    checkSquare(square);
    return field[static_cast<std::size_t>(square)];
}

void Board::setFigure(int square, int code)
{
    checkSquare(square);
    put(square, static_cast<std::int8_t>(code));
    // The full recount runs on every call, so filling all 64 squares counts 64 times.
    totals = attacks::count(sets);
}

void Board::put(int square, int code) noexcept
{
    // The square must lie in 0..63, because shifting by 64 or more is undefined.
    const std::uint64_t bit = std::uint64_t{1} << square;
    std::int8_t& stored = field[static_cast<std::size_t>(square)];
    // The old code leaves its set before the new one joins, so no set keeps a stale bit; NONE
    // belongs to no set.
    if (stored != Piece::NONE) {
        sets.remove(stored, bit);
    }
    stored = static_cast<std::int8_t>(code);
    if (code != Piece::NONE) {
        sets.add(code, bit);
    }
}

void Board::movePiece(int from, int to, int piece) noexcept
{
    using namespace attacks;
    const SquareSet fromBit = bit(from);
    const SquareSet toBit = bit(to);
    std::int8_t& target = field[static_cast<std::size_t>(to)];
    const int captured = target;
    const SquareSet before = sets.occupied;
    // On a capture, to was already occupied, so after differs from before only by the emptied from
    // square.
    const SquareSet after = (before & ~fromBit) | toBit;

    // Besides the moved and the taken piece, only the sliders whose lines
    // reach a square that empties or fills attack anything new, and only
    // along those lines: a line reaches a square when the same line from
    // that square reaches back.
    const auto& by = sets.byCode;
    const SquareSet straight = by[Piece::WR] | by[Piece::BR] | by[Piece::WQ] | by[Piece::BQ];
    const SquareSet diagonal = by[Piece::WB] | by[Piece::BB] | by[Piece::WQ] | by[Piece::BQ];
    SquareSet alongRanks = rook(from, before);
    SquareSet alongDiagonals = bishop(from, before);
    // A capture leaves to occupied before and after, so lines through it change nothing.
    if (captured == Piece::NONE) {
        alongRanks |= rook(to, before);
        alongDiagonals |= bishop(to, before);
    }
    const auto recount = [&](SquareSet sliders, auto attacksFrom) {
        for (; sliders != 0; sliders &= sliders - 1) {
            const int square = std::countr_zero(sliders);
            const int change = std::popcount(attacksFrom(square, after)) - std::popcount(attacksFrom(square, before));
            ((sets.white & bit(square)) != 0 ? totals.white : totals.black) += change;
        }
    };
    // The moved and the taken pieces are left out here because they are counted just below.
    recount(alongRanks & straight & ~(fromBit | toBit), rook);
    recount(alongDiagonals & diagonal & ~(fromBit | toBit), bishop);
    totals.add(piece, std::popcount(of(piece, to, after)) - std::popcount(of(piece, from, before)));
    if (captured != Piece::NONE) {
        // The taken piece loses every attack it had, measured with the occupancy it stood in.
        totals.add(captured, -std::popcount(of(captured, to, before)));
        sets.remove(captured, toBit);
    }

    target = static_cast<std::int8_t>(piece);
    field[static_cast<std::size_t>(from)] = Piece::NONE;
    // XOR clears from and sets to in the mover's set; to is already clear there, because it was
    // empty or its capture was removed.
    sets.byCode[PieceSets::setOf(piece)] ^= fromBit | toBit;
    sets.occupied = after;
    if (piece < Piece::BK) {
        sets.white ^= fromBit | toBit;
    }
}

void Board::promote(int square, int queen) noexcept
{
    // The squares stay occupied as they were, so only the two pieces on this
    // square change what is attacked.
    const int pawn = field[static_cast<std::size_t>(square)];
    const attacks::SquareSet occupied = sets.occupied;
    // The occupancy does not change, so the pawn's attacks are taken away and the queen's added
    // against the same squares.
    totals.add(pawn, -std::popcount(attacks::of(pawn, square, occupied)));
    put(square, queen);
    totals.add(queen, std::popcount(attacks::of(queen, square, occupied)));
}

Board Board::applyMove(const Move& move) const
{
    const int from = move.getFrom();
    const int to = move.getTo();
    // The pool is asked before the square checks, so a move that then throws has still been
    // counted.
    BoardPool::takeBoard();
    checkSquare(from);
    Board b(*this);
    const int piece = b.field[static_cast<std::size_t>(from)];
    checkSquare(to);

    // Castling is recognised by the king's two-square move from its home
    // square alone; the rook is placed whatever stood on the corner.
    const Castling* castling = nullptr;
    if (startsACastling(from)) {
        for (const Castling& c : kCastlings) {
            if (piece == c.king && from == c.kingFrom && to == c.kingTo) {
                castling = &c;
                break;
            }
        }
    }

    if (castling != nullptr) {
        // With its rook on the corner and the squares the two go to empty, as
        // in every castling the rules allow, castling is two plain moves.
        const auto at = [&b](int square) { return b.field[static_cast<std::size_t>(square)]; };
        if (at(castling->corner) == castling->rook && at(to) == Piece::NONE && at(castling->rookTo) == Piece::NONE) {
            b.movePiece(from, to, castling->king);
            b.movePiece(castling->corner, castling->rookTo, castling->rook);
        } else {
            // This path places the pieces directly and then recounts all totals, since movePiece's
            // difference needs a plain move.
            b.put(to, castling->king);
            b.put(from, Piece::NONE);
            b.put(castling->corner, Piece::NONE);
            b.put(castling->rookTo, castling->rook);
            b.totals = attacks::count(b.sets);
        }
        b.flags |= castling->castled | castling->kingMoved | castling->rookMoved;
    } else {
        if (piece != Piece::NONE && from != to) {
            b.movePiece(from, to, piece);
        } else {
            // Target first, then source: a move onto its own square empties it.
            b.put(to, piece);
            b.put(from, Piece::NONE);
            b.totals = attacks::count(b.sets);
        }
        // Every other square maps to zero, so ORing it in changes nothing.
        b.flags |= kMovedFlagOf[static_cast<std::size_t>(from)];
        // The side to move decides the promotion, not the pawn's colour.
        if ((piece == Piece::WP || piece == Piece::BP) && from != to) {
            const int rank = to / 8;
            // The side to move has not flipped yet, so it is still the mover: White promotes on
            // rank 7 (squares 56..63), Black on rank 0.
            if (b.getWhiteToMove() && rank == 7) {
                b.promote(to, Piece::WQ);
            } else if (!b.getWhiteToMove() && rank == 0) {
                b.promote(to, Piece::BQ);
            }
        }
    }
    b.setLastMove(move);
    b.flags ^= kWhiteToMove;
    return b;
}

std::int32_t Board::hashCode() const noexcept
{
    std::uint64_t power = 1;
    std::uint32_t sum = 0;
    for (const std::int8_t code : field) {
        // Sign extension makes code -1 into all ones, and its square modulo 2^64 is 1, the same as
        // (-1)^2.
        const auto c = static_cast<std::uint64_t>(static_cast<std::int64_t>(code));
        // Example: code 3 on square 1 adds 239 * 9 = 2151; only the low 32 bits of each term are
        // added.
        sum += static_cast<std::uint32_t>(power * c * c);
        power *= 239U;
    }
    return static_cast<std::int32_t>(sum);
}

std::string Board::toString() const
{
    std::string text;
    // Eight ranks of eight letters plus a line feed each make 72 characters.
    text.reserve(72);
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            text += Piece::toChar(field[static_cast<std::size_t>(rank * 8 + file)]);
        }
        text += '\n';
    }
    return text;
}

void Board::save(const std::string& fileName) const
{
    BoardFileWriter writer(fileName);
    writer.writeBoard(*this);
    // This is printed only after writeBoard returns, since a write failure throws first.
    std::cout << "Board saved." << std::endl;
}

std::optional<Board> Board::load(const std::string& fileName)
{
    static const log4cplus::Logger logger = log4cplus::Logger::getInstance("tovrek.Board");
    BoardFileReader reader(fileName);
    try {
        // Only errors from readBoard are caught here; an error from the reader's constructor
        // reaches the caller.
        return reader.readBoard();
    } catch (const std::exception& e) {
        LOG4CPLUS_ERROR(logger, "Error loading board: " << e.what());
        return std::nullopt;
    }
}

} // namespace tovrek
