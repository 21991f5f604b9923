#pragma once

#include <array>
#include <cstdint>

namespace tovrek {

class AttackDiagramBuilder;

// For one board: how many white and how many black pieces attack each square,
// and the three flags. A value; never changes after it is made.
//
// The counts are held bit-sliced: plane i has a square's bit set when bit i
// of its count is. A square is attacked at most once by each of at most 63
// other pieces, so six planes hold any count. Totals and "attacked at all"
// come straight from the planes; per-square counts are unpacked on request.
class AttackDiagram {
public:
    using Counts = std::array<std::uint8_t, 64>;
    static constexpr int kPlanes = 6;

    Counts getWhiteAttacks() const noexcept { return unpack(white_); }
    Counts getBlackAttacks() const noexcept { return unpack(black_); }
    bool getSafe() const noexcept { return isSafe_; }
    bool isCheckToWhite() const noexcept { return isCheckToWhite_; }
    bool isCheckToBlack() const noexcept { return isCheckToBlack_; }

    // Sums of the counts over the board.
    int whiteTotal() const noexcept { return total(white_); }
    int blackTotal() const noexcept { return total(black_); }
    // Whether the count of a square (0..63) is above zero.
    bool attackedByWhite(int square) const noexcept { return (any(white_) >> square) & 1U; }
    bool attackedByBlack(int square) const noexcept { return (any(black_) >> square) & 1U; }

    using Planes = std::array<std::uint64_t, kPlanes>;

private:
    friend class AttackDiagramBuilder;

    AttackDiagram() = default;

    static std::uint64_t any(const Planes& planes) noexcept
    {
        std::uint64_t result = 0;
        for (const std::uint64_t plane : planes) {
            result |= plane;
        }
        return result;
    }
    // Counted by hand: without a popcount instruction in the target,
    // std::popcount becomes a library call, and this runs at every leaf.
    static int bitCount(std::uint64_t x) noexcept
    {
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
    }
    static int total(const Planes& planes) noexcept
    {
        int sum = 0;
        for (int i = 0; i < kPlanes; ++i) {
            sum += bitCount(planes[i]) << i;
        }
        return sum;
    }
    static Counts unpack(const Planes& planes) noexcept
    {
        Counts counts{};
        for (int square = 0; square < 64; ++square) {
            int count = 0;
            for (int i = 0; i < kPlanes; ++i) {
                count |= static_cast<int>((planes[i] >> square) & 1U) << i;
            }
            counts[square] = static_cast<std::uint8_t>(count);
        }
        return counts;
    }

    Planes white_{};
    Planes black_{};
    bool isSafe_ = true;
    bool isCheckToWhite_ = false;
    bool isCheckToBlack_ = false;
};

} // namespace tovrek
