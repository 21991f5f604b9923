#pragma once

#include "board/Board.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tovrek {

// The process-wide first-in-first-out list of spare boards: the positions
// the search hands back, oldest first, and the counters its statistics log.
// Unsynchronised: one thread at a time uses it. The counters count from the
// start of the process and wrap like 32-bit integers.
class BoardPool {
public:
    BoardPool() = delete;

    // A new empty list; the counters keep their values.
    static void initPool();
    // The oldest board handed back, or a new board when there is none.
    static Board getBoard();
    static void addBoard(const Board& board)
    {
        if (count == capacity) {
            grow();
        }
        ring[(head + count) & (capacity - 1)] = board.parts();
        ++count;
        maxBoardsInPool = std::max(maxBoardsInPool, static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
    }

    static std::int32_t getBoardsAsked() noexcept { return static_cast<std::int32_t>(boardsAsked); }
    static std::int32_t getBoardsReused() noexcept { return static_cast<std::int32_t>(boardsReused); }
    static std::int32_t getMaxBoardsInPool() noexcept { return maxBoardsInPool; }

private:
    friend class Board;

    // What applyMove does in place of getBoard: it overwrites the whole
    // board at once, so the oldest one is dropped rather than copied out.
    static void takeBoard() noexcept
    {
        ++boardsAsked;
        if (count != 0) {
            ++boardsReused;
            head = (head + 1) & (capacity - 1);
            --count;
        }
    }

    static void grow();

    // A ring whose capacity is a power of two and only grows: the search
    // hands back and takes a board at almost every node, and a ring does
    // that without touching the heap. It keeps what each board is made of,
    // not what the board works out from that.
    static inline std::unique_ptr<Board::Parts[]> ring;
    static inline std::size_t capacity = 0;
    static inline std::size_t head = 0;
    static inline std::size_t count = 0;
    static inline std::uint32_t boardsAsked = 0;
    static inline std::uint32_t boardsReused = 0;
    static inline std::int32_t maxBoardsInPool = 0;
};

} // namespace tovrek
