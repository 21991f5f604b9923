#include "search/SearchCache.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <cstring>

namespace tovrek {

namespace {

constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0FULL;
constexpr std::uint64_t kHighNibbles = ~kLowNibbles;

// Eight bytes, each below 16, to eight nibbles.
std::uint32_t packWord(std::uint64_t w) noexcept
{
    w = (w | (w >> 4)) & 0x00FF00FF00FF00FFULL;
    w = (w | (w >> 8)) & 0x0000FFFF0000FFFFULL;
    w = (w | (w >> 16)) & 0x00000000FFFFFFFFULL;
    return static_cast<std::uint32_t>(w);
}

} // namespace

SearchCache::SearchCache(int minCacheDepth, int maxCacheDepth, std::size_t maxEntries)
    : minCacheDepth_(minCacheDepth), maxCacheDepth_(maxCacheDepth), maxEntries_(maxEntries)
{
}

std::optional<SearchCache::Key> SearchCache::pack(const Board& board) noexcept
{
    std::array<std::uint64_t, 8> words;
    std::memcpy(words.data(), board.squares().data(), sizeof(words));
    Key key{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t w = words[i];
        // Every byte must be 0..12: no high nibble, and none after adding 3.
        if (((w | (w + 0x0303030303030303ULL)) & kHighNibbles) != 0) {
            return std::nullopt;
        }
        key.squares[i / 2] |= static_cast<std::uint64_t>(packWord(w)) << (32 * (i % 2));
    }
    key.flags = board.flagBits();
    return key;
}

std::uint64_t SearchCache::hashOf(const Key& key) noexcept
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL * (key.flags + 1U);
    for (const std::uint64_t w : key.squares) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
}

CacheData SearchCache::dataOf(const Entry& entry) noexcept
{
    return CacheData(entry.hasMove ? std::optional<Move>(Move(entry.from, entry.to)) : std::nullopt, entry.depth,
                     entry.eval);
}

void SearchCache::store(Entry& entry, const CacheData& data) noexcept
{
    entry.eval = data.getEval();
    entry.depth = data.getDepth();
    entry.hasMove = data.getBestMove().has_value();
    entry.from = entry.hasMove ? data.getBestMove()->getFrom() : 0;
    entry.to = entry.hasMove ? data.getBestMove()->getTo() : 0;
}

SearchCache::Entry& SearchCache::entryAt(std::uint32_t index) const noexcept
{
    return chunks_[index / kChunkEntries][index % kChunkEntries];
}

SearchCache::Entry* SearchCache::find(const Key& key, std::uint64_t hash) const noexcept
{
    if (slots_.empty()) {
        return nullptr;
    }
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots_[i];
        if (slot == 0) {
            return nullptr;
        }
        if (static_cast<std::uint32_t>(slot >> 32) == tag) {
            Entry& entry = entryAt(static_cast<std::uint32_t>(slot) - 1);
            if (entry.key == key) {
                return &entry;
            }
        }
    }
}

void SearchCache::grow()
{
    const std::size_t capacity = slots_.empty() ? 1024 : slots_.size() * 2;
    std::vector<std::uint64_t> slots(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::uint32_t index = 0; index < count_; ++index) {
        const std::uint64_t hash = hashOf(entryAt(index).key);
        std::size_t i = hash & mask;
        while (slots[i] != 0) {
            i = (i + 1) & mask;
        }
        slots[i] = (hash & 0xFFFFFFFF00000000ULL) | (index + 1U);
    }
    slots_ = std::move(slots);
}

bool SearchCache::full()
{
    if (size() < maxEntries_) {
        return false;
    }
    if (!fullReported_) {
        fullReported_ = true;
        LOG4CPLUS_INFO(log4cplus::Logger::getInstance("tovrek.SearchCache"),
                       "Search cache full at " << size() << " positions; new positions are no longer stored");
    }
    return true;
}

void SearchCache::insert(const Key& key, std::uint64_t hash, const CacheData& data)
{
    if ((count_ + 1) * 4 > slots_.size() * 3) {
        grow();
    }
    if (count_ % kChunkEntries == 0) {
        chunks_.push_back(std::make_unique_for_overwrite<Entry[]>(kChunkEntries));
    }
    const auto index = static_cast<std::uint32_t>(count_);
    Entry& entry = entryAt(index);
    entry.key = key;
    store(entry, data);
    ++count_;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != 0) {
        i = (i + 1) & mask;
    }
    slots_[i] = (hash & 0xFFFFFFFF00000000ULL) | (index + 1U);
}

void SearchCache::put(const Board& board, const CacheData& data)
{
    if (data.getDepth() < minCacheDepth_) {
        return;
    }
    const std::optional<Key> key = pack(board);
    if (!key) {
        const auto stored = odd_.find(board);
        if (stored != odd_.end()) {
            if (stored->second.getDepth() < data.getDepth()) {
                stored->second = data;
            }
        } else if (!full()) {
            odd_.emplace(board, data);
        }
        return;
    }
    const std::uint64_t hash = hashOf(*key);
    if (Entry* stored = find(*key, hash)) {
        if (stored->depth < data.getDepth()) {
            store(*stored, data);
        }
        return;
    }
    if (!full()) {
        insert(*key, hash, data);
    }
}

std::optional<CacheData> SearchCache::get(const Board& board, int depth) const
{
    const std::optional<Key> key = pack(board);
    if (!key) {
        const auto stored = odd_.find(board);
        if (stored != odd_.end() && stored->second.getDepth() >= depth) {
            return stored->second;
        }
        return std::nullopt;
    }
    const Entry* stored = find(*key, hashOf(*key));
    if (stored != nullptr && stored->depth >= depth) {
        return dataOf(*stored);
    }
    return std::nullopt;
}

} // namespace tovrek
