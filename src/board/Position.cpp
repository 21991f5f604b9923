#include "board/Position.h"

#include <stdexcept>

namespace tovrek {

int Position::getPosition(std::string_view text)
{
    if (text.size() < 2) {
        throw std::out_of_range("square text needs two characters: \"" + std::string(text) + "\"");
    }
    // Bytes are read unsigned so that any input maps to some integer, never
    // to a platform-dependent value. Nothing is range-checked: "i1" gives 8.
    const int file = static_cast<unsigned char>(text[0]) - kFirstFile;
    const int rank = static_cast<unsigned char>(text[1]) - kFirstRank;
    return file + 8 * rank;
}

std::string Position::positionToString(int x, int y)
{
    std::string text(2, ' ');
    text[0] = static_cast<char>(kFirstFile + y);
    text[1] = static_cast<char>(kFirstRank + x);
    return text;
}

std::string Position::positionToString(int square)
{
    return positionToString(square / 8, square % 8);
}

} // namespace tovrek
