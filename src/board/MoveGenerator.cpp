#include "board/MoveGenerator.h"

#include "board/Attacks.h"
#include "board/Piece.h"

#include <bit>

namespace tovrek {

namespace {

using attacks::SquareSet;

constexpr int kA1 = 0, kH1 = 7, kA8 = 56, kH8 = 63;

// The generator's own step order, as (rank step, file step): toward the
// a-file, the h-file, rank 8, rank 1, then rank 8 + h-file, rank 8 + a-file,
// rank 1 + h-file, rank 1 + a-file. Rooks take lines 0..3, bishops 4..7,
// queens and kings all eight.
constexpr std::array<std::array<int, 2>, 8> kLineSteps{{
    {0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1},
}};
constexpr std::array<std::array<int, 2>, 8> kKnightSteps{{
    {1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1},
}};

// lines[square][line]: the squares along the line, to the edge.
constexpr auto kLines = [] {
    std::array<std::array<SquareSet, 8>, 64> lines{};
    for (int square = 0; square < 64; ++square) {
        for (std::size_t line = 0; line < kLineSteps.size(); ++line) {
            lines[square][line] = attacks::ray(square, kLineSteps[line][0], kLineSteps[line][1]);
        }
    }
    return lines;
}();

// Within a line the nearest square comes first: the lowest one on lines
// that run toward higher squares, the highest one on the others.
constexpr std::array<bool, 8> kLineRises{false, true, true, false, true, true, false, false};

// One-step targets of each square in table order, the ones off the board left out.
struct Targets {
    std::uint8_t size = 0;
    std::array<std::uint8_t, 8> squares{};
};

constexpr std::array<Targets, 64> oneStepTargets(const std::array<std::array<int, 2>, 8>& steps)
{
    std::array<Targets, 64> table{};
    for (int square = 0; square < 64; ++square) {
        for (const auto& step : steps) {
            const int rank = square / 8 + step[0];
            const int file = square % 8 + step[1];
            if (attacks::onBoard(rank, file)) {
                table[square].squares[table[square].size++] = static_cast<std::uint8_t>(rank * 8 + file);
            }
        }
    }
    return table;
}

constexpr auto kKnightTargets = oneStepTargets(kKnightSteps);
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
    // own ends the line without a move.
    void addLines(int from, SquareSet reach, std::size_t firstLine, std::size_t lastLine)
    {
        const SquareSet targets = reach & ~own;
        for (std::size_t line = firstLine; line <= lastLine; ++line) {
            SquareSet squares = targets & kLines[static_cast<std::size_t>(from)][line];
            if (kLineRises[line]) {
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

    void addKingMoves(int from)
    {
        addSteps(from, kKingTargets[static_cast<std::size_t>(from)]);
        if (canCastleShort(from)) {
            result.add(from, from + 2);
        }
        if (canCastleLong(from)) {
            result.add(from, from - 2);
        }
    }

    // Only asked after the empty-square test has read the same squares, so
    // the square is on the board.
    bool attackedByOpponent(int square) const
    {
        return whiteToMove ? diagram.attackedByBlack(square) : diagram.attackedByWhite(square);
    }

    // A rook captured on its corner leaves its flag false, so the flags alone
    // would let the king castle with a rook that is gone: an illegal move.
    bool rookOnCorner(int corner) const
    {
        return field[static_cast<std::size_t>(corner)] == (whiteToMove ? Piece::WR : Piece::BR);
    }

    // Squares are found by plain arithmetic from the king; on a board no game
    // can reach they may fall off it, and getFigure then throws.
    bool canCastleShort(int k) const
    {
        if (whiteToMove ? (board.getWhiteKingMoved() || board.getRookh1Moved())
                        : (board.getBlackKingMoved() || board.getRookh8Moved())) {
            return false;
        }
        if (board.getFigure(k + 1) != Piece::NONE || board.getFigure(k + 2) != Piece::NONE) {
            return false;
        }
        return !attackedByOpponent(k) && !attackedByOpponent(k + 1) && !attackedByOpponent(k + 2) &&
               rookOnCorner(whiteToMove ? kH1 : kH8);
    }

    bool canCastleLong(int k) const
    {
        if (whiteToMove ? (board.getWhiteKingMoved() || board.getRooka1Moved())
                        : (board.getBlackKingMoved() || board.getRooka8Moved())) {
            return false;
        }
        if (board.getFigure(k - 1) != Piece::NONE || board.getFigure(k - 2) != Piece::NONE ||
            board.getFigure(k - 3) != Piece::NONE) {
            return false;
        }
        return !attackedByOpponent(k) && !attackedByOpponent(k - 1) && !attackedByOpponent(k - 2) &&
               rookOnCorner(whiteToMove ? kA1 : kA8);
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
        case Piece::BR: g.addLines(square, attacks::rook(square, g.occupied), 0, 3); break;
        case Piece::WN:
        case Piece::BN: g.addSteps(square, kKnightTargets[static_cast<std::size_t>(square)]); break;
        case Piece::WB:
        case Piece::BB: g.addLines(square, attacks::bishop(square, g.occupied), 4, 7); break;
        case Piece::WQ:
        case Piece::BQ: g.addLines(square, attacks::queen(square, g.occupied), 0, 7); break;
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
