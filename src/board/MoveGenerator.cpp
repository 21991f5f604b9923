#include "board/MoveGenerator.h"

#include "board/Attacks.h"
#include "board/Piece.h"

#include <bit>
#include <span>

namespace tovrek {

namespace {

using attacks::SquareSet;

// The generator walks Piece's directions in an order of its own, which
// decides which of equal moves the search plays: rooks toward the a-file,
// the h-file, rank 8, then rank 1; bishops toward rank 8 and the h-file,
// rank 8 and the a-file, rank 1 and the h-file, then rank 1 and the a-file;
// queens and kings the rook's four, then the bishop's four. Knights jump in
// the order of their table.
using attacks::kBishopSteps; // 8 and a, 8 and h, 1 and a, 1 and h
using attacks::kRookSteps;   // rank 8, rank 1, h, a
constexpr std::array<Step, 8> kLineSteps{kRookSteps[3],   kRookSteps[2],   kRookSteps[0],   kRookSteps[1],
                                         kBishopSteps[1], kBishopSteps[0], kBishopSteps[3], kBishopSteps[2]};
constexpr std::size_t kFirstRookLine = 0, kLastRookLine = 3, kFirstBishopLine = 4, kLastBishopLine = 7;

constexpr attacks::Lines kLines(kLineSteps);

// One-step targets of each square in table order, the ones off the board left out.
struct Targets {
    std::uint8_t size = 0;
    std::array<std::uint8_t, 8> squares{};
};

constexpr std::array<Targets, 64> oneStepTargets(const std::array<Step, 8>& steps)
{
    std::array<Targets, 64> table{};
    for (int square = 0; square < 64; ++square) {
        Targets& targets = table[static_cast<std::size_t>(square)];
        for (const Step step : steps) {
            if (const int target = attacks::stepFrom(square, step); target != -1) {
                targets.squares[targets.size++] = static_cast<std::uint8_t>(target);
            }
        }
    }
    return table;
}

constexpr auto kKnightTargets = oneStepTargets(attacks::kKnightSteps);
constexpr auto kKingTargets = oneStepTargets(kLineSteps);

// State of one call, kept on the stack so calls never share anything.
struct Generation {
    const Board& board;
    const Board::Squares& field;
    const AttackDiagram& diagram;
    const bool whiteToMove;
    const SquareSet occupied;
    const SquareSet own; // the mover's pieces, odd codes of its colour included
    MoveList& result;

    // Each line up to the first piece: an enemy piece is taken, the mover's
    // own ends the line without a move. Within a line the nearest square
    // comes first.
    void addLines(int from, SquareSet reach, std::size_t firstLine, std::size_t lastLine)
    {
        const SquareSet targets = reach & ~own;
        for (std::size_t line = firstLine; line <= lastLine; ++line) {
            SquareSet squares = targets & kLines.rays[static_cast<std::size_t>(from)][line];
            if (kLines.rises[line]) {
                for (; squares != 0; squares &= squares - 1) {
                    result.add(from, std::countr_zero(squares));
                }
            } else {
                for (; squares != 0; squares &= ~attacks::bit(63 - std::countl_zero(squares))) {
                    result.add(from, 63 - std::countl_zero(squares));
                }
            }
        }
    }

    void addSteps(int from, const Targets& targets)
    {
        for (int i = 0; i < targets.size; ++i) {
            const int to = targets.squares[static_cast<std::size_t>(i)];
            if ((own & attacks::bit(to)) == 0) {
                result.add(from, to);
            }
        }
    }

    // Short castling before long.
    void addKingMoves(int from)
    {
        addSteps(from, kKingTargets[static_cast<std::size_t>(from)]);
        if (whiteToMove) {
            addCastlings(from, Board::kWhiteCastlings);
        } else {
            addCastlings(from, Board::kBlackCastlings);
        }
    }

    // Unrolled and inlined, so that each castling's squares are constants here.
    [[gnu::always_inline]] void addCastlings(int king, std::span<const Board::Castling, 2> castlings)
    {
#pragma GCC unroll 2
        for (const Board::Castling& castling : castlings) {
            addCastling(king, castling);
        }
    }

    // Whether the other side attacks the square.
    bool attackedByOpponent(int square) const
    {
        return whiteToMove ? diagram.attackedByBlack(square) : diagram.attackedByWhite(square);
    }

    // Neither king nor rook moved by the flags; the king on its home square,
    // which is where a king whose flag is clear stands in any game; the rook
    // on its corner, since a rook captured there leaves its flag clear; the
    // squares between them empty; and the king's square, the one it crosses
    // and the one it reaches unattacked.
    [[gnu::always_inline]] void addCastling(int king, const Board::Castling& castling)
    {
        if (board.mayCastle(castling) && king == castling.kingFrom &&
            field[static_cast<std::size_t>(castling.corner)] == castling.rook && (occupied & castling.between) == 0 &&
            !attackedByOpponent(castling.kingFrom) && !attackedByOpponent(castling.rookTo) &&
            !attackedByOpponent(castling.kingTo)) {
            result.add(castling.kingFrom, castling.kingTo);
        }
    }

    void addPawnMoves(int from, bool whitePawn)
    {
        const int rank = from / 8;
        const int file = from % 8;
        const int step = whitePawn ? 1 : -1;
        const int startRank = whitePawn ? 1 : 6;
        const int ahead = rank + step;
        if (ahead < 0 || ahead > 7) {
            return; // no forward square, and so no capture square either
        }
        const int oneAhead = ahead * 8 + file;
        if (field[static_cast<std::size_t>(oneAhead)] == Piece::NONE) {
            result.add(from, oneAhead);
            const int twoAhead = oneAhead + 8 * step;
            if (rank == startRank && field[static_cast<std::size_t>(twoAhead)] == Piece::NONE) {
                result.add(from, twoAhead);
            }
        }
        for (const int side : {1, -1}) {
            if (file + side < 0 || file + side > 7) {
                continue;
            }
            const int target = oneAhead + side;
            const int code = field[static_cast<std::size_t>(target)];
            const bool enemy = whitePawn ? code >= Piece::BK : (code != Piece::NONE && code < Piece::BK);
            if (enemy) {
                result.add(from, target);
            }
        }
    }
};

} // namespace

MoveList MoveGenerator::generateMoves(const Board& board, const AttackDiagram& diagram) const
{
    MoveList result;
    const bool whiteToMove = board.getWhiteToMove();
    const PieceSets& sets = board.pieceSets();
    Generation g{board, board.squares(), diagram, whiteToMove, sets.occupied,
                 whiteToMove ? sets.white : sets.black(), result};
    // The mover's pieces in square order, a1 first.
    for (SquareSet pieces = g.own; pieces != 0; pieces &= pieces - 1) {
        const int square = std::countr_zero(pieces);
        switch (g.field[static_cast<std::size_t>(square)]) {
        case Piece::WR:
        case Piece::BR: g.addLines(square, attacks::rook(square, g.occupied), kFirstRookLine, kLastRookLine); break;
        case Piece::WN:
        case Piece::BN: g.addSteps(square, kKnightTargets[static_cast<std::size_t>(square)]); break;
        case Piece::WB:
        case Piece::BB: g.addLines(square, attacks::bishop(square, g.occupied), kFirstBishopLine, kLastBishopLine); break;
        case Piece::WQ:
        case Piece::BQ: g.addLines(square, attacks::queen(square, g.occupied), kFirstRookLine, kLastBishopLine); break;
        case Piece::WK:
        case Piece::BK: g.addKingMoves(square); break;
        case Piece::WP: g.addPawnMoves(square, true); break;
        case Piece::BP: g.addPawnMoves(square, false); break;
        default: break; // a code of no kind adds nothing
        }
    }
    return result;
}

MoveList MoveGenerator::generateMoves(const Board& board) const
{
    return generateMoves(board, attackDiagramBuilder.buildAttackDiagram(board));
}

} // namespace tovrek
