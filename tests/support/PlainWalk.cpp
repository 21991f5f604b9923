#include "support/PlainWalk.h"

#include "board/Piece.h"

#include <array>
#include <span>
#include <vector>

namespace tovrek::test {

namespace {

// Every direction is written out here, as a chess player would list it, and
// none is taken from Piece's tables: the engine's lookups are built from
// those, so a wrong direction there must show up against this walk.
struct Way {
    int ranks; // toward rank 8
    int files; // toward the h-file
};

constexpr std::array<Way, 4> kStraight{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<Way, 4> kDiagonal{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<Way, 8> kAround{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<Way, 8> kKnightJumps{{{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, 2}, {-1, -2}}};
constexpr std::array<Way, 2> kWhitePawnTakes{{{1, -1}, {1, 1}}};
constexpr std::array<Way, 2> kBlackPawnTakes{{{-1, -1}, {-1, 1}}};

// The square that many steps away, or -1 off the board.
int squareAt(int square, Way way, int steps)
{
    const int rank = square / 8 + way.ranks * steps;
    const int file = square % 8 + way.files * steps;
    return rank >= 0 && rank < 8 && file >= 0 && file < 8 ? rank * 8 + file : -1;
}

} // namespace

attacks::SquareSet walkedAttacks(int code, int square, attacks::SquareSet occupied)
{
    std::span<const Way> ways;
    int range = 0;
    switch (code) {
    case Piece::WQ: case Piece::BQ: ways = kAround; range = 7; break;
    case Piece::WR: case Piece::BR: ways = kStraight; range = 7; break;
    case Piece::WN: case Piece::BN: ways = kKnightJumps; range = 1; break;
    case Piece::WB: case Piece::BB: ways = kDiagonal; range = 7; break;
    case Piece::WK: case Piece::BK: ways = kAround; range = 1; break;
    case Piece::WP: ways = kWhitePawnTakes; range = 1; break;
    case Piece::BP: ways = kBlackPawnTakes; range = 1; break;
    default: break;
    }
    attacks::SquareSet attacked = 0;
    std::vector<bool> blocked(ways.size(), false);
    for (int steps = 1; steps <= range; ++steps) {
        for (std::size_t j = 0; j < ways.size(); ++j) {
            if (blocked[j]) {
                continue;
            }
            const int target = squareAt(square, ways[j], steps);
            if (target == -1) {
                blocked[j] = true;
                continue;
            }
            attacked |= attacks::SquareSet{1} << target;
            if ((occupied >> target & 1U) != 0) {
                blocked[j] = true;
            }
        }
    }
    return attacked;
}

} // namespace tovrek::test
