#include "board/BoardPool.h"

#include <algorithm>
#include <climits>

namespace tovrek {

void BoardPool::initPool()
{
    ring = std::vector<Board>();
    head = 0;
    count = 0;
}

Board BoardPool::getBoard()
{
    ++boardsAsked;
    if (count == 0) {
        return Board();
    }
    ++boardsReused;
    Board board = ring[head];
    head = (head + 1) % ring.size();
    --count;
    return board;
}

void BoardPool::addBoard(Board board)
{
    if (count == ring.size()) {
        // Full: lay the boards out oldest first in a ring twice the size.
        std::vector<Board> larger;
        larger.reserve(std::max<std::size_t>(16, 2 * ring.size()));
        for (std::size_t i = 0; i < count; ++i) {
            larger.push_back(ring[(head + i) % ring.size()]);
        }
        larger.resize(larger.capacity());
        ring = std::move(larger);
        head = 0;
    }
    ring[(head + count) % ring.size()] = board;
    ++count;
    const auto size = static_cast<std::int32_t>(std::min<std::size_t>(count, INT_MAX));
    maxBoardsInPool = std::max(maxBoardsInPool, size);
}

} // namespace tovrek
