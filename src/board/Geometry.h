#pragma once

#include <array>
#include <cstdint>

// Step tables precomputed per square, so no walk ever converts coordinates at
// run time and no target can lie off the board.
namespace tovrek::geometry {

struct Targets {
    std::uint8_t size = 0;
    std::array<std::uint8_t, 8> squares{};
};

// Lines in the generator's order: toward the a-file, the h-file, rank 8,
// rank 1, then rank 8 + h-file, rank 8 + a-file, rank 1 + h-file, rank 1 + a-file.
// Rook lines are 0..3, bishop lines 4..7, queen and king all eight.
inline constexpr std::array<std::array<int, 2>, 8> kLineSteps{{
    {0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1},
}};
inline constexpr std::array<std::array<int, 2>, 8> kKnightSteps{{
    {1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1},
}};

// Lines that run toward higher square numbers: h-file, rank 8, and both
// rank-8 diagonals. Their first blocker is the lowest set bit.
inline constexpr std::array<bool, 8> kLineRisesInSquares{false, true, true, false, true, true, false, false};

constexpr bool onBoard(int rank, int file)
{
    return rank >= 0 && rank < 8 && file >= 0 && file < 8;
}

// rays[square][line]: the squares along the line, nearest first.
inline constexpr auto kRays = [] {
    std::array<std::array<Targets, 8>, 64> rays{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            Targets& ray = rays[s][d];
            int rank = s / 8 + kLineSteps[d][0];
            int file = s % 8 + kLineSteps[d][1];
            while (onBoard(rank, file)) {
                ray.squares[ray.size++] = static_cast<std::uint8_t>(rank * 8 + file);
                rank += kLineSteps[d][0];
                file += kLineSteps[d][1];
            }
        }
    }
    return rays;
}();

// The same rays as sets of squares.
inline constexpr auto kRayMasks = [] {
    std::array<std::array<std::uint64_t, 8>, 64> masks{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            for (int i = 0; i < kRays[s][d].size; ++i) {
                masks[s][d] |= std::uint64_t{1} << kRays[s][d].squares[i];
            }
        }
    }
    return masks;
}();

template <std::size_t N>
constexpr std::array<Targets, 64> singleSteps(const std::array<std::array<int, 2>, N>& steps)
{
    std::array<Targets, 64> table{};
    for (int s = 0; s < 64; ++s) {
        for (const auto& step : steps) {
            const int rank = s / 8 + step[0];
            const int file = s % 8 + step[1];
            if (onBoard(rank, file)) {
                table[s].squares[table[s].size++] = static_cast<std::uint8_t>(rank * 8 + file);
            }
        }
    }
    return table;
}

constexpr std::array<std::uint64_t, 64> masksOf(const std::array<Targets, 64>& table)
{
    std::array<std::uint64_t, 64> masks{};
    for (int s = 0; s < 64; ++s) {
        for (int i = 0; i < table[s].size; ++i) {
            masks[s] |= std::uint64_t{1} << table[s].squares[i];
        }
    }
    return masks;
}

inline constexpr auto kKnightTargets = singleSteps(kKnightSteps);
inline constexpr auto kKingTargets = singleSteps(kLineSteps);
inline constexpr auto kKnightMasks = masksOf(kKnightTargets);
inline constexpr auto kKingMasks = masksOf(kKingTargets);

} // namespace tovrek::geometry
