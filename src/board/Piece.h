#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tovrek {

// One step across the board: a number of ranks toward rank 8 (negative:
// toward rank 1) and of files toward the h-file (negative: toward the a-file).
struct Step {
    int rank;
    int file;

    // Whether the step leads to higher square numbers, so that along its line
    // the square nearest the start is the lowest one.
    constexpr bool rises() const noexcept { return 8 * rank + file > 0; }
};

// Piece codes and the directions each kind of piece attacks in. The rook's,
// bishop's, knight's and king's tables are the one home of those directions:
// attack sets and move generation are made from them (Attacks.h). Nothing
// reads the queen's table, since a queen goes as rook and bishop together,
// nor the pawns': pawns go by shifts of whole sets (Attacks.h) and by square
// arithmetic (the generator). Everything is class-level: nothing here is ever
// instantiated.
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
    // The names are the ones these tables have always had: dyKnigth is
    // spelt so on purpose.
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

    // A table's directions as steps, entry j of both arrays making step j.
    template <std::size_t N>
    static constexpr std::array<Step, N> steps(const std::array<int, N>& dx, const std::array<int, N>& dy) noexcept
    {
        std::array<Step, N> result{};
        for (std::size_t j = 0; j < N; ++j) {
            result[j] = Step{dx[j], dy[j]};
        }
        return result;
    }

    // +1 white, -1 black, 0 the empty square. Any code other than NONE below
    // BK counts as white, so a code that no piece has, which set-up code can
    // put on a board, still gets a colour.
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
    // The letters by code; the table has always been called chars.
    static constexpr std::string_view chars{".KQBNRPkqbnrp"};
};

} // namespace tovrek
