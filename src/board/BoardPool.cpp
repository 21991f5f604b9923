#include "board/BoardPool.h"

#include <algorithm>
#include <climits>

namespace tovrek {

void BoardPool::initPool()
{
    boards = std::deque<Board>();
}

Board BoardPool::getBoard()
{
    ++boardsAsked;
    if (boards.empty()) {
        return Board();
    }
    ++boardsReused;
    Board board = boards.front();
    boards.pop_front();
    return board;
}

void BoardPool::addBoard(Board board)
{
    boards.push_back(board);
    const auto size = static_cast<std::int32_t>(std::min<std::size_t>(boards.size(), INT_MAX));
    maxBoardsInPool = std::max(maxBoardsInPool, size);
}

} // namespace tovrek
