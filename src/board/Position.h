#pragma once

#include <string>
#include <string_view>

namespace tovrek {

// Square numbering: 8 * rank index + file index, a1 = 0, h8 = 63.
// The conversions test no values: a bad text gives a square off the board,
// whose failure comes when it indexes a board, or a wrong one ("i1" is a2).
class Position {
public:
    Position() = delete;

    // A square's text counts its file from 'a' and its rank from '1'.
    static constexpr char kFirstFile = 'a';
    static constexpr char kFirstRank = '1';

    // -1 when either index lies off the board.
    static constexpr int getPosition(int x, int y) noexcept
    {
        return (x >= 0 && x < 8 && y >= 0 && y < 8) ? 8 * x + y : -1;
    }

    // The square of a name written in the code, such as "e1": a name of no
    // square does not compile.
    static consteval int square(std::string_view name)
    {
        if (name.size() != 2 || name[0] < kFirstFile || name[0] > kFirstFile + 7 || name[1] < kFirstRank ||
            name[1] > kFirstRank + 7) {
            throw "not a square name"; // no constant: the build fails here
        }
        return getPosition(name[1] - kFirstRank, name[0] - kFirstFile);
    }

    // The square named by the first two characters; throws std::out_of_range
    // when the text is shorter than that.
    static int getPosition(std::string_view text);

    static std::string positionToString(int x, int y);
    static std::string positionToString(int square);

    // 0 for the shade of a1, 1 for the other.
    static constexpr int getColor(int square) noexcept
    {
        return ((square / 8) % 2 + (square % 8) % 2) % 2;
    }
};

} // namespace tovrek
