/*
 * Keeps search results by position. keyOf packs a board into its occupied mask, 4-bit square codes
 * and flags, and hashes them. put and get look the key up through an open-addressed index of
 * tagged entry numbers that point into chunked Entry storage. Boards that do not pack are kept in
 * an unordered_map keyed by the Board itself. A stored result is replaced only by a deeper one,
 * and get answers only when the stored depth reaches the depth asked for.
 */
#include "search/SearchCache.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tovrek {

namespace {

// A slot's low 26 bits hold the entry number + 1, up to 2^26 - 1, which covers kMaxEntries = 2^25;
// the top 6 bits hold the tag.
constexpr unsigned kTagShift = 26;
constexpr std::uint32_t kIndexMask = (std::uint32_t{1} << kTagShift) - 1;

// meta: flags in bits 0..8, a best move in bit 9 with its squares in 10..15
// and 16..21, the depth in 22..31.
constexpr std::uint32_t kFlagsMask = 0x1FF;
constexpr std::uint32_t kHasMove = 1U << 9;
constexpr unsigned kFromShift = 10;
constexpr unsigned kToShift = 16;
// Ten depth bits hold 0..1023, matching kMaxDepth, and six bits per square hold 0..63.
constexpr unsigned kDepthShift = 22;

std::uint32_t tagOf(std::uint64_t hash) noexcept
{
    // The tag is the hash's top 6 bits (shift 58), apart from the low bits that pick the first
    // slot, so a tag mismatch passes over a slot without reading its entry.
    return static_cast<std::uint32_t>(hash >> (64 - (32 - kTagShift)));
}

} // namespace

SearchCache::SearchCache(int minStoredDepth, int maxStoredDepth, std::size_t entryLimit)
    : minCacheDepth(minStoredDepth), maxCacheDepth(maxStoredDepth),
      maxEntries(std::min<std::size_t>(entryLimit, kMaxEntries))
{
}

std::uint64_t SearchCache::hashOf(std::uint64_t occupied, std::uint64_t lowCodes, std::uint64_t highCodes,
                                  std::uint16_t flags) noexcept
{
    // Adding 1 keeps a zero flag word from seeding a zero multiplier; the multiply and xor-shift
    // steps use the splitmix64 constants.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL * (flags + 1U);
    for (const std::uint64_t w : {occupied, lowCodes, highCodes}) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
}

SearchCache::Key SearchCache::keyOf(const Board& board) noexcept
{
    Key key;
    const PieceSets& sets = board.pieceSets();
    // 32 pieces at 4 bits each fill exactly the two 64-bit code words.
    if (sets.byCode[Piece::NONE] != 0 || std::popcount(sets.occupied) > 32) {
        key.unpacked = &board;
        return key;
    }
    key.occupied = sets.occupied;
    key.flags = board.flagBits();
    unsigned nibble = 0;
    // Each step clears the lowest occupied bit and moves on 4 bits, so the 17th piece (nibble 64)
    // lands at bit 0 of codes[1].
    for (std::uint64_t rest = sets.occupied; rest != 0; rest &= rest - 1, nibble += 4) {
        const auto code = static_cast<std::uint64_t>(board.squares()[static_cast<std::size_t>(std::countr_zero(rest))]);
        key.codes[nibble / 64] |= code << (nibble % 64);
    }
    key.hash = hashOf(key.occupied, key.codes[0], key.codes[1], key.flags);
    return key;
}

bool SearchCache::matches(const Entry& entry, const Key& key) noexcept
{
    // Every packed field is compared, so two positions whose hashes and tags agree are still told
    // apart.
    return entry.occupied == key.occupied && entry.lowCodes == key.codes[0] && entry.highCodes == key.codes[1] &&
           (entry.meta & kFlagsMask) == key.flags;
}

void SearchCache::checkStorable(const CacheData& data)
{
    const int depth = data.getDepth();
    if (depth < 0 || depth > kMaxDepth) {
        throw std::out_of_range("search cache depth out of range: " + std::to_string(depth));
    }
    if (const std::optional<Move>& move = data.getBestMove()) {
        const auto onBoard = [](int square) { return square >= 0 && square < Board::SIZE; };
        if (!onBoard(move->getFrom()) || !onBoard(move->getTo())) {
            throw std::out_of_range("search cache move off the board: " + move->toString());
        }
    }
}

std::uint32_t SearchCache::metaOf(std::uint16_t flags, const CacheData& data) noexcept
{
    // Depth 3 with a move from 12 to 28 packs flags | 3 << 22 | 1 << 9 | 12 << 10 | 28 << 16.
    std::uint32_t meta = flags | static_cast<std::uint32_t>(data.getDepth()) << kDepthShift;
    if (const std::optional<Move>& move = data.getBestMove()) {
        meta |= kHasMove | static_cast<std::uint32_t>(move->getFrom()) << kFromShift |
                static_cast<std::uint32_t>(move->getTo()) << kToShift;
    }
    return meta;
}

CacheData SearchCache::dataOf(const Entry& entry) noexcept
{
    const std::uint32_t meta = entry.meta;
    std::optional<Move> move;
    if ((meta & kHasMove) != 0) {
        move = Move(static_cast<int>(meta >> kFromShift & 63U), static_cast<int>(meta >> kToShift & 63U));
    }
    return CacheData(move, static_cast<int>(meta >> kDepthShift), entry.eval);
}

SearchCache::Entry& SearchCache::entryAt(std::uint32_t index) const noexcept
{
    // With 65536 entries per chunk, index 70000 is entry 4464 of chunk 1.
    return chunks[index / kChunkEntries][index % kChunkEntries];
}

SearchCache::Entry* SearchCache::find(const Key& key) const noexcept
{
    if (indexSlots.empty()) {
        return nullptr;
    }
    // The size is 1024 doubled, always a power of two, so the mask wraps probes. Because the index
    // is kept at most four fifths full, an empty slot always ends the loop.
    const std::size_t mask = indexSlots.size() - 1;
    const std::uint32_t tag = tagOf(key.hash);
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = indexSlots[i];
        if (slot == 0) {
            return nullptr;
        }
        if (slot >> kTagShift == tag) {
            // One is subtracted because a slot value of 0 marks an empty slot.
            Entry& entry = entryAt((slot & kIndexMask) - 1);
            if (matches(entry, key)) {
                return &entry;
            }
        }
    }
}

void SearchCache::placeInIndex(std::uint64_t hash, std::uint32_t index) noexcept
{
    const std::size_t mask = indexSlots.size() - 1;
    std::size_t i = hash & mask;
    while (indexSlots[i] != 0) {
        i = (i + 1) & mask;
    }
    indexSlots[i] = tagOf(hash) << kTagShift | (index + 1U);
}

void SearchCache::grow()
{
    // The entries hold all the index says, so the old index goes first.
    const std::size_t size = indexSlots.empty() ? 1024 : indexSlots.size() * 2;
    indexSlots = std::vector<std::uint32_t>();
    indexSlots.resize(size, 0);
    // Entries keep no hash, so each one is rehashed from its stored fields.
    for (std::uint32_t index = 0; index < count; ++index) {
        const Entry& entry = entryAt(index);
        const auto flags = static_cast<std::uint16_t>(entry.meta & kFlagsMask);
        placeInIndex(hashOf(entry.occupied, entry.lowCodes, entry.highCodes, flags), index);
    }
}

bool SearchCache::full()
{
    // Positions kept in the map count toward the limit as well.
    if (size() < maxEntries) {
        return false;
    }
    if (!fullReported) {
        fullReported = true;
        LOG4CPLUS_INFO(log4cplus::Logger::getInstance("tovrek.SearchCache"),
                       "Search cache full at " << size() << " positions; new positions are no longer stored");
    }
    return true;
}

void SearchCache::insert(const Key& key, const CacheData& data)
{
    const std::uint32_t meta = metaOf(key.flags, data);
    // The first insert grows the empty index to 1024 slots. With 819 entries, adding one more
    // needs 820 * 5 = 4100 > 4096, so the index doubles to 2048.
    if ((count + 1) * 5 > indexSlots.size() * 4) {
        grow();
    }
    // A chunk is added whenever count reaches a multiple of 65536. Its entries start unwritten,
    // but only indexes below count are ever read.
    if (count % kChunkEntries == 0) {
        chunks.push_back(std::make_unique_for_overwrite<Entry[]>(kChunkEntries));
    }
    const auto index = static_cast<std::uint32_t>(count);
    entryAt(index) = Entry{key.occupied, key.codes[0], key.codes[1], data.getEval(), meta};
    ++count;
    placeInIndex(key.hash, index);
}

void SearchCache::put(const Key& key, const CacheData& data)
{
    if (data.getDepth() < minCacheDepth) {
        return;
    }
    // The data is checked before anything is stored, so a throw leaves the cache unchanged;
    // results below the minimum depth are dropped before the check.
    checkStorable(data);
    if (key.unpacked != nullptr) {
        const auto stored = odd.find(*key.unpacked);
        if (stored != odd.end()) {
            // A result of equal depth keeps the one already stored.
            if (stored->second.getDepth() < data.getDepth()) {
                stored->second = data;
            }
        } else if (!full()) {
            odd.emplace(*key.unpacked, data);
        }
        return;
    }
    if (Entry* stored = find(key)) {
        if (static_cast<int>(stored->meta >> kDepthShift) < data.getDepth()) {
            stored->meta = metaOf(key.flags, data);
            stored->eval = data.getEval();
        }
        return;
    }
    if (!full()) {
        insert(key, data);
    }
}

std::optional<CacheData> SearchCache::get(const Key& key, int depth) const
{
    if (key.unpacked != nullptr) {
        const auto stored = odd.find(*key.unpacked);
        // A stored result shallower than the depth asked for counts as a miss.
        if (stored != odd.end() && stored->second.getDepth() >= depth) {
            return stored->second;
        }
        return std::nullopt;
    }
    const Entry* stored = find(key);
    if (stored != nullptr && static_cast<int>(stored->meta >> kDepthShift) >= depth) {
        return dataOf(*stored);
    }
    return std::nullopt;
}

void SearchCache::put(const Board& board, const CacheData& entry)
{
    // This form builds a fresh key on each call.
    put(keyOf(board), entry);
}

std::optional<CacheData> SearchCache::get(const Board& board, int depth) const
{
    return get(keyOf(board), depth);
}

} // namespace tovrek
