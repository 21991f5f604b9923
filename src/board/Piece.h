#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace tovrek {

// Piece codes and the directions each kind of piece attacks in, which the
// attack sets of attacks:: are made from. Everything is class-level: nothing
// here is ever instantiated.
class Piece {
public:
    Piece() = delete;

    static constexpr int NONE = 0;
    static constexpr int WK = 1;
    static constexpr int WQ = 2;
    static constexpr int WB = 3;
    static constexpr int WN = 4;
    static constexpr int WR = 5;
    static constexpr int WP = 6;
    static constexpr int BK = 7;
    static constexpr int BQ = 8;
    static constexpr int BB = 9;
    static constexpr int BN = 10;
    static constexpr int BR = 11;
    static constexpr int BP = 12;

    // Rank steps (dx) and file steps (dy); entry j of a pair is direction j.
    static constexpr std::array<int, 8> dxQueen{1, 1, 1, -1, -1, -1, 0, 0};
    static constexpr std::array<int, 8> dyQueen{0, 1, -1, 0, 1, -1, 1, -1};
    static constexpr std::array<int, 4> dxRook{1, -1, 0, 0};
    static constexpr std::array<int, 4> dyRook{0, 0, 1, -1};
    static constexpr std::array<int, 4> dxBishop{1, 1, -1, -1};
    static constexpr std::array<int, 4> dyBishop{-1, 1, -1, 1};
    static constexpr std::array<int, 8> dxKnight{1, 1, -1, -1, 2, 2, -2, -2};
    static constexpr std::array<int, 8> dyKnigth{2, -2, 2, -2, 1, -1, 1, -1};
    static constexpr std::array<int, 8> dxKing{1, 1, 1, -1, -1, -1, 0, 0};
    static constexpr std::array<int, 8> dyKing{0, 1, -1, 0, 1, -1, 1, -1};
    static constexpr std::array<int, 2> dxWhitePawn{1, 1};
    static constexpr std::array<int, 2> dyWhitePawn{-1, 1};
    static constexpr std::array<int, 2> dxBlackPawn{-1, -1};
    static constexpr std::array<int, 2> dyBlackPawn{-1, 1};

    // +1 white, -1 black, 0 the empty square. Any code other than NONE below
    // BK counts as white, so odd codes from a damaged file still get a colour.
    static constexpr int getColor(int code) noexcept
    {
        if (code == NONE) {
            return 0;
        }
        return code < BK ? 1 : -1;
    }

    static char toChar(int code)
    {
        if (code < 0 || code >= static_cast<int>(chars.size())) {
            throw std::out_of_range("piece code out of range: " + std::to_string(code));
        }
        return chars[static_cast<std::size_t>(code)];
    }

private:
    static constexpr std::string_view chars{".KQBNRPkqbnrp"};
};

} // namespace tovrek
