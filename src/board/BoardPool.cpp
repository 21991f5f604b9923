#include "board/BoardPool.h"

#include <algorithm>

namespace tovrek {

void BoardPool::initPool()
{
    ring.reset();
    capacity = 0;
    head = 0;
    count = 0;
}

Board BoardPool::getBoard()
{
    if (count == 0) {
        ++boardsAsked;
        return Board();
    }
    Board board(ring[head]);
    takeBoard();
    return board;
}

void BoardPool::grow()
{
    // Lay the boards out oldest first in a ring twice the size.
    const std::size_t larger = std::max<std::size_t>(16, 2 * capacity);
    auto boards = std::make_unique<Board::Parts[]>(larger);
    for (std::size_t i = 0; i < count; ++i) {
        boards[i] = ring[(head + i) & (capacity - 1)];
    }
    ring = std::move(boards);
    capacity = larger;
    head = 0;
}

} // namespace tovrek
