#pragma once

#include "board/Board.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrek {

// The process-wide first-in-first-out list of spare boards. Unsynchronised:
// one thread at a time uses it. The counters count from the start of the
// process and wrap like 32-bit integers.
class BoardPool {
public:
    BoardPool() = delete;

    // A new empty list; the counters keep their values.
    static void initPool();
    static Board getBoard();
    static void addBoard(Board board);

    static std::int32_t getBoardsAsked() noexcept { return static_cast<std::int32_t>(boardsAsked); }
    static std::int32_t getBoardsReused() noexcept { return static_cast<std::int32_t>(boardsReused); }
    static std::int32_t getMaxBoardsInPool() noexcept { return maxBoardsInPool; }

private:
    // A ring over a vector that only ever grows: the search hands back and
    // takes a board at almost every node, and a ring does that without
    // touching the heap.
    static inline std::vector<Board> ring;
    static inline std::size_t head = 0;
    static inline std::size_t count = 0;
    static inline std::uint32_t boardsAsked = 0;
    static inline std::uint32_t boardsReused = 0;
    static inline std::int32_t maxBoardsInPool = 0;
};

} // namespace tovrek
