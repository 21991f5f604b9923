#pragma once

#include <string>
#include <string_view>

namespace tovrek {

// A from square and a to square, nothing else: promotion always makes a
// queen and there is no en passant. The squares are not range-checked.
class Move {
public:
    static constexpr long long serialVersionUID = 38949823LL;

    Move(int fromSquare, int toSquare) noexcept : from(fromSquare), to(toSquare) {}
    // The third value is accepted and dropped.
    Move(int fromSquare, int toSquare, int /*unused*/) noexcept : Move(fromSquare, toSquare) {}
    // From the first four characters ("e2e4", "e7e8q" is e7e8); throws
    // std::out_of_range when the text is shorter.
    explicit Move(std::string_view text);

    int getFrom() const noexcept { return from; }
    int getTo() const noexcept { return to; }
    void setFrom(int square) noexcept { from = square; }
    void setTo(int square) noexcept { to = square; }

    bool equals(const Move& other) const noexcept { return from == other.from && to == other.to; }
    bool operator==(const Move& other) const noexcept = default;

    std::string toString() const;

private:
    int from;
    int to;
};

} // namespace tovrek
