/*
 * Turns move text into from and to squares and back, with Position reading and writing each
 * two-character square.
 */
#include "board/Move.h"

#include "board/Position.h"

#include <stdexcept>

namespace tovrek {

namespace {

std::string_view squareText(std::string_view text, std::size_t offset)
{
    // Needs both characters of the square; "e2e" passes at offset 0 but throws at offset 2, since
    // 3 < 4.
    if (text.size() < offset + 2) {
        throw std::out_of_range("move text needs four characters: \"" + std::string(text) + "\"");
    }
    return text.substr(offset, 2);
}

} // namespace

Move::Move(std::string_view text)
    : from(Position::getPosition(squareText(text, 0))), to(Position::getPosition(squareText(text, 2)))
{
}

std::string Move::toString() const
{
    return Position::positionToString(from) + Position::positionToString(to);
}

} // namespace tovrek
