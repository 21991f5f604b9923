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
class SearchCache {
public:
    static constexpr std::size_t kMaxEntries = std::size_t{1} << 25;

    SearchCache(int minCacheDepth, int maxCacheDepth, std::size_t maxEntries = kMaxEntries);

    void put(const Board& board, const CacheData& entry);
    // The entry of an equal board stored with at least this depth.
    std::optional<CacheData> get(const Board& board, int depth) const;

    std::size_t size() const noexcept { return count_ + odd_.size(); }

private:
    // Codes 0..12 fit four bits, so 64 squares fit four words.
    struct Key {
        std::array<std::uint64_t, 4> squares;
        std::uint16_t flags;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        double eval;
        std::int32_t depth;
        std::int32_t from;
        std::int32_t to;
        bool hasMove;
    };
    struct BoardHash {
        std::size_t operator()(const Board& board) const noexcept { return static_cast<std::uint32_t>(board.hashCode()); }
    };

    static constexpr std::size_t kChunkEntries = 4096;

    static std::optional<Key> pack(const Board& board) noexcept;
    static std::uint64_t hashOf(const Key& key) noexcept;
    static CacheData dataOf(const Entry& entry) noexcept;
    static void store(Entry& entry, const CacheData& data) noexcept;

    Entry* find(const Key& key, std::uint64_t hash) const noexcept;
    Entry& entryAt(std::uint32_t index) const noexcept;
    bool full();
    void insert(const Key& key, std::uint64_t hash, const CacheData& data);
    void grow();

    int minCacheDepth_;
    [[maybe_unused]] int maxCacheDepth_; // kept as given; nothing reads it
    std::size_t maxEntries_;
    bool fullReported_ = false;

    // Open addressing over 64-bit slots: hash tag in the high half, entry
    // index + 1 in the low half, 0 for an empty slot. Entries live in fixed
    // chunks so growing never moves or over-allocates them.
    std::vector<std::uint64_t> slots_;
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    std::size_t count_ = 0;

    // Boards holding codes of no piece (only from damaged files) cannot be
    // packed; they are rare enough for a plain map.
    std::unordered_map<Board, CacheData, BoardHash> odd_;
};

} // namespace tovrek
