#include "board/Attacks.h"

#include <bit>

namespace tovrek::attacks {

namespace {

// Found once by trying sparse random numbers until every blocker set of the
// square lands on an index that holds its own attack set; the tests check
// every square against the walked lines.
constexpr std::array<SquareSet, 64> kRookMultipliers{
    0x008000908064C000ULL, 0x0040200040001000ULL, 0x0180100080A0010AULL, 0x8880041000800800ULL,
    0x1200100201200804ULL, 0x0200020004011008ULL, 0x2180010000800600ULL, 0x0200005088210204ULL,
    0x0400800040008021ULL, 0x0400400020005000ULL, 0x8240801000200080ULL, 0x8611001004200900ULL,
    0x008180800C001800ULL, 0x0100800200800400ULL, 0x0A02000102000408ULL, 0x8020802300104280ULL,
    0x0080004000402000ULL, 0xE010104000402000ULL, 0x0800808010002000ULL, 0xA280210008100100ULL,
    0x0001818014000800ULL, 0xA002010100080400ULL, 0x0080240001020870ULL, 0x0001020004048845ULL,
    0x0081826280004004ULL, 0x2020810900284000ULL, 0x0200100080802000ULL, 0x0200080080100080ULL,
    0x8083080100100500ULL, 0x4406000901000400ULL, 0x0005020080800100ULL, 0x0090204200008114ULL,
    0x0010400094800420ULL, 0x0900804000802002ULL, 0x0201001841002000ULL, 0x4100080080801000ULL,
    0x4540040080800800ULL, 0x0002001004040020ULL, 0x0281195814001002ULL, 0x1240800040800100ULL,
    0x0880042000524004ULL, 0x02C080410206002CULL, 0x0801200241050010ULL, 0x8400080010008080ULL,
    0x0008000500090010ULL, 0x0082009084020008ULL, 0x4012000108020004ULL, 0x9000104D08860004ULL,
    0x2004204114800100ULL, 0x0148802112400300ULL, 0x0202842000100880ULL, 0x001B080080900080ULL,
    0x001A002008100600ULL, 0x0004008004020080ULL, 0x5181000600040300ULL, 0x0000044401128A00ULL,
    0x8044110480002441ULL, 0x2008110084402202ULL, 0x90806005090010C1ULL, 0x000420310A004A42ULL,
    0x0023001004020801ULL, 0x0882001008040102ULL, 0x000230088118020CULL, 0x0000019025040042ULL,
};

constexpr std::array<SquareSet, 64> kBishopMultipliers{
    0x0045010808008680ULL, 0x2002080204004898ULL, 0x0210009A10400006ULL, 0x0824050200810200ULL,
    0x0006061105004090ULL, 0x00010108C0000000ULL, 0x0814040282104004ULL, 0x0012012201106800ULL,
    0x10823014100C1040ULL, 0x0080C2088802808CULL, 0x0281108410404000ULL, 0x0101212041826200ULL,
    0x0020141028221058ULL, 0x2201020202200202ULL, 0x000082A801482000ULL, 0x0000008401411044ULL,
    0x0007103014300404ULL, 0x0002091110010100ULL, 0x42140012040C0808ULL, 0x0800808802004020ULL,
    0x90C4004210140000ULL, 0x0800200900A01000ULL, 0x00D0400201108810ULL, 0x80820183814412A0ULL,
    0x00A01008202202B4ULL, 0x01C2021A09500402ULL, 0x0084440208042400ULL, 0x800400400C090100ULL,
    0xBA10040010802100ULL, 0xD182009006005000ULL, 0x5011021001009004ULL, 0x0020420200510400ULL,
    0x0292104000468800ULL, 0x00043009091C0500ULL, 0x0280441000020025ULL, 0x0042820080080080ULL,
    0x0440101010010040ULL, 0x1000900100808080ULL, 0x0108108120089800ULL, 0x0044010200012682ULL,
    0xC002500420900400ULL, 0x0040482210710800ULL, 0x0002060024000200ULL, 0x0281020A44000800ULL,
    0xA0021200A4000200ULL, 0x0001301000840840ULL, 0x2868500108444220ULL, 0x0004111041000200ULL,
    0x8044020842080200ULL, 0x0000220104210200ULL, 0x0000021201044000ULL, 0x0000280884040028ULL,
    0x4012114010858003ULL, 0x0000081004082B88ULL, 0x3892700508208002ULL, 0x00220A041B060400ULL,
    0x0812020284014881ULL, 0x010434A282103100ULL, 0x0490400824020800ULL, 0x4A20002C00208800ULL,
    0x000000A011020200ULL, 0x4002940A02482202ULL, 0x5100100202140406ULL, 0x02102000840540C1ULL,
};

constexpr Lines kRookLines(kRookSteps);
constexpr Lines kBishopLines(kBishopSteps);

// A blocker on the last square of a line changes nothing, so the lookup
// looks only at the squares that have another one beyond them.
template <std::size_t N>
constexpr SquareSet blockerMask(int square, const std::array<Step, N>& steps)
{
    SquareSet mask = 0;
    for (const Step step : steps) {
        for (int target = stepFrom(square, step); target != -1 && stepFrom(target, step) != -1;
             target = stepFrom(target, step)) {
            mask |= bit(target);
        }
    }
    return mask;
}

// One table per kind, each square owning 2^(its blocker squares) entries.
template <std::size_t N>
constexpr std::size_t tableSize(const std::array<Step, N>& steps)
{
    std::size_t size = 0;
    for (int square = 0; square < 64; ++square) {
        size += std::size_t{1} << std::popcount(blockerMask(square, steps));
    }
    return size;
}

std::array<SquareSet, tableSize(kRookSteps)> rookTable;
std::array<SquareSet, tableSize(kBishopSteps)> bishopTable;

// Each line from a square up to and including its first blocker: the one
// place where the engine walks a slider's lines.
template <std::size_t N>
SquareSet lineAttacks(int square, SquareSet blockers, const Lines<N>& lines) noexcept
{
    SquareSet attacks = 0;
    for (std::size_t j = 0; j < N; ++j) {
        SquareSet line = lines.rays[static_cast<std::size_t>(square)][j];
        if (const SquareSet stops = line & blockers; stops != 0) {
            const int first = lines.rises[j] ? std::countr_zero(stops) : 63 - std::countl_zero(stops);
            line &= ~lines.rays[static_cast<std::size_t>(first)][j];
        }
        attacks |= line;
    }
    return attacks;
}

// Where each square's entries begin, and what picks its entry.
template <std::size_t N, std::size_t Size>
constexpr std::array<Magic, 64> magics(std::array<SquareSet, Size>& table, const std::array<SquareSet, 64>& multipliers,
                                       const std::array<Step, N>& steps)
{
    std::array<Magic, 64> magics{};
    std::size_t offset = 0;
    for (int square = 0; square < 64; ++square) {
        const SquareSet mask = blockerMask(square, steps);
        const int bits = std::popcount(mask);
        magics[static_cast<std::size_t>(square)] = Magic{table.data() + offset, mask,
                                                         multipliers[static_cast<std::size_t>(square)],
                                                         static_cast<unsigned>(64 - bits)};
        offset += std::size_t{1} << bits;
    }
    return magics;
}

template <std::size_t N, std::size_t Size>
void fill(std::array<SquareSet, Size>& table, const std::array<Magic, 64>& magics, const Lines<N>& lines)
{
    for (int square = 0; square < 64; ++square) {
        const Magic& magic = magics[static_cast<std::size_t>(square)];
        SquareSet* const entries = table.data() + (magic.attacks - table.data());
        // Every subset of the mask, by the carry-rippler walk.
        SquareSet blockers = 0;
        do {
            entries[magic.index(blockers)] = lineAttacks(square, blockers, lines);
            blockers = (blockers - magic.mask) & magic.mask;
        } while (blockers != 0);
    }
}

} // namespace

constinit const std::array<Magic, 64> kRookMagics = magics(rookTable, kRookMultipliers, kRookSteps);
constinit const std::array<Magic, 64> kBishopMagics = magics(bishopTable, kBishopMultipliers, kBishopSteps);

namespace {

// Filled before any other object of the program is made, so that boards made
// while the program starts may already count their attacks.
struct Tables {
    Tables()
    {
        fill(rookTable, kRookMagics, kRookLines);
        fill(bishopTable, kBishopMagics, kBishopLines);
    }
};
__attribute__((init_priority(101))) const Tables tables;

} // namespace

Totals count(const PieceSets& sets) noexcept
{
    Totals totals;
    for (int code = Piece::WK; code <= Piece::BP; ++code) {
        for (SquareSet pieces = sets.byCode[static_cast<std::size_t>(code)]; pieces != 0; pieces &= pieces - 1) {
            totals.add(code, std::popcount(of(code, std::countr_zero(pieces), sets.occupied)));
        }
    }
    return totals;
}

} // namespace tovrek::attacks
