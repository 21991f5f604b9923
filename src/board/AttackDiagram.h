#pragma once

#include <array>
#include <cstdint>

namespace tovrek {

class AttackDiagramBuilder;

// For one board: how many white and how many black pieces attack each square,
// and the three flags. A value; never changes after it is made. A square is
// attacked at most once by each piece, so a count never exceeds 63.
class AttackDiagram {
public:
    using Counts = std::array<std::uint8_t, 64>;

    const Counts& getWhiteAttacks() const noexcept { return whiteAttacks_; }
    const Counts& getBlackAttacks() const noexcept { return blackAttacks_; }
    bool getSafe() const noexcept { return isSafe_; }
    bool isCheckToWhite() const noexcept { return isCheckToWhite_; }
    bool isCheckToBlack() const noexcept { return isCheckToBlack_; }

private:
    friend class AttackDiagramBuilder;
    AttackDiagram() = default;

    Counts whiteAttacks_;
    Counts blackAttacks_;
    bool isSafe_ = true;
    bool isCheckToWhite_ = false;
    bool isCheckToBlack_ = false;
};

} // namespace tovrek
