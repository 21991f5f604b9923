#include "board/Position.h"

#include <stdexcept>

namespace tovrek {

int Position::getPosition(std::string_view text)
{
    if (text.size() < 2) {
        throw std::out_of_range("square text needs two characters: \"" + std::string(text) + "\"");
    }
    // Bytes are read unsigned so that any input maps to some integer, never
    // to a platform-dependent value.
    const int c0 = static_cast<unsigned char>(text[0]);
    const int c1 = static_cast<unsigned char>(text[1]);
    return c0 + 8 * c1 - 489;
}

std::string Position::positionToString(int x, int y)
{
    std::string text(2, ' ');
    text[0] = static_cast<char>(97 + y);
    text[1] = static_cast<char>(49 + x);
    return text;
}

std::string Position::positionToString(int square)
{
    return positionToString(square / 8, square % 8);
}

} // namespace tovrek
