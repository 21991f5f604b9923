#pragma once

#include "board/Board.h"
#include "search/CacheData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tovrek {

// Positions already searched, by value (squares and the nine flags; the last
// move plays no part), each with its deepest stored result. Entries are never
// removed; once the cache holds its limit it takes no new positions, though a
// deeper result still replaces a stored one.
//
// Depths up to 1023 and moves between squares of the board are stored; put
// throws std::out_of_range for anything else.
class SearchCache {
public:
    static constexpr std::size_t kMaxEntries = std::size_t{1} << 25;
    static constexpr int kMaxDepth = 1023;

    // A board as the cache looks it up, made once for a look-up and a store.
    class Key;

    SearchCache(int minStoredDepth, int maxStoredDepth, std::size_t entryLimit = kMaxEntries);

    void put(const Board& board, const CacheData& entry);
    // The entry of an equal board stored with at least this depth.
    std::optional<CacheData> get(const Board& board, int depth) const;

    // The same, for a key of a board that outlives it.
    static Key keyOf(const Board& board) noexcept;
    void put(const Key& key, const CacheData& entry);
    std::optional<CacheData> get(const Key& key, int depth) const;

    std::size_t size() const noexcept { return count + odd.size(); }

    class Key {
    private:
        friend class SearchCache;
        // Occupied squares, then the 4-bit code of each occupied square in
        // square order: any position of play in 26 bytes.
        std::uint64_t occupied = 0;
        std::array<std::uint64_t, 2> codes{};
        std::uint16_t flags = 0;
        std::uint64_t hash = 0;
        // Boards that no game reaches are looked up as boards: more than 32
        // pieces, which a board file made by hand may hold, or codes of no
        // piece, which set-up code can make.
        const Board* unpacked = nullptr;
    };

private:
    // One stored position in 36 bytes: its key, its score, and its depth,
    // best move and flags packed into one word.
#pragma pack(push, 4)
    // Members are read one by one, never bound to references: a reference
    // to a packed member would be misaligned.
    struct Entry {
        std::uint64_t occupied;
        std::uint64_t lowCodes;
        std::uint64_t highCodes;
        double eval;
        std::uint32_t meta;
    };
#pragma pack(pop)
    static_assert(sizeof(Entry) == 36);

    struct BoardHash {
        std::size_t operator()(const Board& board) const noexcept { return static_cast<std::uint32_t>(board.hashCode()); }
    };

    static constexpr std::size_t kChunkEntries = std::size_t{1} << 16;

    static std::uint64_t hashOf(std::uint64_t occupied, std::uint64_t lowCodes, std::uint64_t highCodes,
                                std::uint16_t flags) noexcept;
    static bool matches(const Entry& entry, const Key& key) noexcept;
    static void checkStorable(const CacheData& data);
    static std::uint32_t metaOf(std::uint16_t flags, const CacheData& data) noexcept;
    static CacheData dataOf(const Entry& entry) noexcept;

    Entry* find(const Key& key) const noexcept;
    Entry& entryAt(std::uint32_t index) const noexcept;
    bool full();
    void insert(const Key& key, const CacheData& data);
    void placeInIndex(std::uint64_t hash, std::uint32_t index) noexcept;
    void grow();

    int minCacheDepth;
    [[maybe_unused]] int maxCacheDepth; // kept as given; nothing reads it
    std::size_t maxEntries;
    bool fullReported = false;

    // The index: open addressing over 32-bit slots, each a 6-bit hash tag
    // over the entry's number + 1, 0 for an empty slot; at most four in five
    // slots are used. Entries live in fixed chunks, so growing never moves
    // them and the last chunk's untouched pages cost no memory.
    std::vector<std::uint32_t> indexSlots;
    std::vector<std::unique_ptr<Entry[]>> chunks;
    std::size_t count = 0;

    std::unordered_map<Board, CacheData, BoardHash> odd;
};

} // namespace tovrek
