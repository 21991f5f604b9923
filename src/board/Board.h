#pragma once

#include "board/Attacks.h"
#include "board/Move.h"
#include "board/PieceSets.h"
#include "board/Position.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tovrek {

// One position: a piece code on each square, the side to move, the has-moved
// and has-castled flags, and the move that produced it. Boards are values:
// applyMove leaves its receiver alone and returns the next position.
class Board {
public:
    static constexpr int INITIAL_WHITE_KING_POSITION = Position::square("e1");
    static constexpr int INITIAL_BLACK_KING_POSITION = Position::square("e8");
    static constexpr int LEN = 8;
    static constexpr int SIZE = 64;
    static constexpr long long serialVersionUID = 8974238947LL;

    using Squares = PieceSets::Squares;

    // The initial position, White to move.
    Board();
    Board(const Board&) = default;
    Board& operator=(const Board&) = default;

    void copyFrom(const Board& other) { *this = other; }

    // The position after the move: a copy of this board with the move made
    // and the other side to move. No legality test; a square off the board
    // throws std::out_of_range. Each call first asks the pool for a board
    // (BoardPool::takeBoard), which counts the request and uses up the
    // oldest board handed back, as the search's statistics expect.
    Board applyMove(const Move& move) const;

    // Throw std::out_of_range for a square outside 0..63.
    int getFigure(int square) const;
    // Stores the low 8 bits of the code. Used while a board is being made:
    // by set-up code and by the board file reader.
    void setFigure(int square, int code);

    // Unchecked view of the squares for loops bounded by construction.
    const Squares& squares() const noexcept { return field; }
    // Where each code stands, kept in step with the squares.
    const PieceSets& pieceSets() const noexcept { return sets; }
    // How often each colour attacks, summed over the squares; kept in step
    // with the squares, since the search scores every leaf by it.
    const attacks::Totals& attackTotals() const noexcept { return totals; }

    bool getWhiteToMove() const noexcept { return has(kWhiteToMove); }
    bool getWhiteKingMoved() const noexcept { return has(kWhiteKingMoved); }
    bool getBlackKingMoved() const noexcept { return has(kBlackKingMoved); }
    bool getRooka1Moved() const noexcept { return has(kRooka1Moved); }
    bool getRooka8Moved() const noexcept { return has(kRooka8Moved); }
    bool getRookh1Moved() const noexcept { return has(kRookh1Moved); }
    bool getRookh8Moved() const noexcept { return has(kRookh8Moved); }
    bool getCastledWhite() const noexcept { return has(kCastledWhite); }
    bool getCastledBlack() const noexcept { return has(kCastledBlack); }
    const std::optional<Move>& getLastMove() const noexcept { return lastMove; }

    void setWhiteToMove(bool value) noexcept { set(kWhiteToMove, value); }
    void setWhiteKingMoved(bool value) noexcept { set(kWhiteKingMoved, value); }
    void setBlackKingMoved(bool value) noexcept { set(kBlackKingMoved, value); }
    void setRooka1Moved(bool value) noexcept { set(kRooka1Moved, value); }
    void setRooka8Moved(bool value) noexcept { set(kRooka8Moved, value); }
    void setRookh1Moved(bool value) noexcept { set(kRookh1Moved, value); }
    void setRookh8Moved(bool value) noexcept { set(kRookh8Moved, value); }
    // setCalstled*: misspelt, and kept so on purpose, as these setters have
    // always been called.
    void setCalstledWhite(bool value) noexcept { set(kCastledWhite, value); }
    void setCalstledBlack(bool value) noexcept { set(kCastledBlack, value); }
    void setLastMove(std::optional<Move> move) noexcept { lastMove = move; }

    // The nine flags packed into one word; equal boards have equal words.
    std::uint16_t flagBits() const noexcept { return flags; }

    // Squares and the nine flags; the last move plays no part.
    bool equals(const Board& other) const noexcept { return field == other.field && flags == other.flags; }
    bool operator==(const Board& other) const noexcept { return equals(other); }

    // Sum of 239^i * c_i^2 over the squares, wrapping at 32 bits.
    std::int32_t hashCode() const noexcept;

    // Eight lines of piece letters, rank 8 first, each ended by a line feed.
    std::string toString() const;

    // Writes the board file (BoardFile.h) and says "Board saved."; a file
    // that cannot be written throws std::ios_base::failure.
    void save(const std::string& fileName) const;
    // The board of a board file. A file that cannot be opened, or whose
    // stream header is wrong, throws std::ios_base::failure; a board that
    // cannot be read is logged and gives none.
    static std::optional<Board> load(const std::string& fileName);

private:
    friend class BoardPool;

    // What a board is made of; its piece sets and attack totals follow.
    struct Parts {
        Squares field;
        std::uint16_t flags;
        std::optional<Move> lastMove;
    };
    Parts parts() const noexcept { return {field, flags, lastMove}; }
    explicit Board(const Parts& parts);

    static constexpr std::uint16_t kWhiteToMove = 1U << 0;
    static constexpr std::uint16_t kCastledWhite = 1U << 1;
    static constexpr std::uint16_t kCastledBlack = 1U << 2;
    static constexpr std::uint16_t kRooka1Moved = 1U << 3;
    static constexpr std::uint16_t kRooka8Moved = 1U << 4;
    static constexpr std::uint16_t kRookh1Moved = 1U << 5;
    static constexpr std::uint16_t kRookh8Moved = 1U << 6;
    static constexpr std::uint16_t kWhiteKingMoved = 1U << 7;
    static constexpr std::uint16_t kBlackKingMoved = 1U << 8;

public:
    // A castling: the king's two-square move from its home square toward a
    // corner, with the rook of that corner going to the square the king
    // crosses. The generator lists it so, and applyMove recognises it so.
    struct Castling {
        int king;
        int rook;
        int kingFrom;
        int kingTo;
        int corner;
        int rookTo;
        // The has-moved flags of the king's home square and of the corner,
        // and the side's has-castled flag.
        std::uint16_t kingMoved;
        std::uint16_t rookMoved;
        std::uint16_t castled;
        // The squares between king and corner, which must be empty.
        attacks::SquareSet between;
    };

    // White's short and long castling, then Black's: the one home of the
    // castling squares.
    static constexpr std::array<Castling, 4> kCastlings = [] {
        const auto castling = [](int king, int rook, int kingFrom, int kingTo, int corner, int rookTo,
                                 std::uint16_t kingMoved, std::uint16_t rookMoved, std::uint16_t castled) {
            const int low = std::min(kingFrom, corner);
            const int high = std::max(kingFrom, corner);
            const attacks::SquareSet between = (attacks::bit(high) - 1) & ~(attacks::bit(low + 1) - 1);
            return Castling{king, rook, kingFrom, kingTo, corner, rookTo, kingMoved, rookMoved, castled, between};
        };
        using P = Position;
        return std::array<Castling, 4>{
            castling(Piece::WK, Piece::WR, INITIAL_WHITE_KING_POSITION, P::square("g1"), P::square("h1"),
                     P::square("f1"), kWhiteKingMoved, kRookh1Moved, kCastledWhite),
            castling(Piece::WK, Piece::WR, INITIAL_WHITE_KING_POSITION, P::square("c1"), P::square("a1"),
                     P::square("d1"), kWhiteKingMoved, kRooka1Moved, kCastledWhite),
            castling(Piece::BK, Piece::BR, INITIAL_BLACK_KING_POSITION, P::square("g8"), P::square("h8"),
                     P::square("f8"), kBlackKingMoved, kRookh8Moved, kCastledBlack),
            castling(Piece::BK, Piece::BR, INITIAL_BLACK_KING_POSITION, P::square("c8"), P::square("a8"),
                     P::square("d8"), kBlackKingMoved, kRooka8Moved, kCastledBlack),
        };
    }();

    // Each side's castlings, short before long, as the generator lists them.
    static constexpr std::span<const Castling, 2> kWhiteCastlings{kCastlings.data(), 2};
    static constexpr std::span<const Castling, 2> kBlackCastlings{kCastlings.data() + 2, 2};

    // Whether neither the king nor the rook of a castling has moved by the
    // flags: a move from the king's home square or from the corner, or
    // castling, sets them.
    bool mayCastle(const Castling& castling) const noexcept
    {
        return (flags & (castling.kingMoved | castling.rookMoved)) == 0;
    }

private:
    static_assert(std::ranges::all_of(kWhiteCastlings, [](const Castling& c) { return c.king == Piece::WK; }));
    static_assert(std::ranges::all_of(kBlackCastlings, [](const Castling& c) { return c.king == Piece::BK; }));

    // Whether a castling starts on the square: a move from any other square
    // needs no look at the table. The table is constant, so this folds into
    // a comparison with each home square.
    static constexpr bool startsACastling(int square) noexcept
    {
        return std::ranges::any_of(kCastlings, [square](const Castling& c) { return c.kingFrom == square; });
    }

    // The has-moved flag that a move starting on each square sets, whatever
    // piece makes it: the kings' home squares and the corners.
    static constexpr std::array<std::uint16_t, SIZE> kMovedFlagOf = [] {
        std::array<std::uint16_t, SIZE> moved{};
        for (const Castling& castling : kCastlings) {
            moved[static_cast<std::size_t>(castling.kingFrom)] = castling.kingMoved;
            moved[static_cast<std::size_t>(castling.corner)] = castling.rookMoved;
        }
        return moved;
    }();

    // Writes one square and its sets; the square must be on the board.
    void put(int square, int code) noexcept;
    // put(to, piece) then put(from, NONE) for a piece that leaves its square,
    // with the attack totals worked out from the ones before: what nearly
    // every move does.
    void movePiece(int from, int to, int piece) noexcept;
    // A pawn on its last rank becomes a queen.
    void promote(int square, int queen) noexcept;

    bool has(std::uint16_t bit) const noexcept { return (flags & bit) != 0; }
    void set(std::uint16_t bit, bool value) noexcept
    {
        flags = static_cast<std::uint16_t>(value ? (flags | bit) : (flags & ~bit));
    }

    Squares field;
    PieceSets sets;
    attacks::Totals totals;
    std::uint16_t flags = kWhiteToMove;
    std::optional<Move> lastMove;
};

} // namespace tovrek
