// The engine's search: speed per node over a fixed suite of positions, and
// memory per cache entry over a game of engine against engine.
#include "BenchPositions.h"
#include "board/BoardPool.h"
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"

#include <benchmark/benchmark.h>
#include <log4cplus/logger.h>
#include <log4cplus/nullappender.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace tovrek;

// Each call builds a new engine with its own generator and evaluator, so no search picks up state
// left behind by an earlier one.
std::unique_ptr<BacktrackStrategy> newEngine()
{
    return std::make_unique<BacktrackStrategy>(std::make_unique<MoveGenerator>(),
                                               std::make_unique<AdvancedEvaluator>());
}

// Every node but the root takes a board from the pool, and so does the check
// of the chosen move: boards asked by a search equal its nodes.
std::int64_t searchNodes(const Board& board)
{
    // Both readings are cut to 32 bits before subtracting, so the difference stays right modulo
    // 2^32 even if the counter wraps: 4294967290 before and 10 after gives 16.
    const auto before = static_cast<std::uint32_t>(BoardPool::getBoardsAsked());
    // The engine is a temporary and is destroyed at the end of this statement; DoNotOptimize keeps
    // the search from being dropped as unused.
    benchmark::DoNotOptimize(newEngine()->makeMove(board));
    return static_cast<std::uint32_t>(BoardPool::getBoardsAsked()) - before;
}

void runSuite(benchmark::State& state, const Board& board)
{
    BoardPool::initPool();
    std::int64_t nodes = 0;
    for (auto _ : state) {
        nodes += searchNodes(board);
    }
    // kIsRate divides the summed nodes by the run's elapsed time, giving nodes per second.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    // One search per iteration, so this is the average: 3 iterations and 30000 nodes give 10000
    // nodes per move.
    state.counters["nodes/move"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
}

void BM_MakeMove_Start(benchmark::State& state) { runSuite(state, bench::startPosition()); }
void BM_MakeMove_Italian(benchmark::State& state) { runSuite(state, bench::italianOpening()); }
void BM_MakeMove_QueensGambit(benchmark::State& state) { runSuite(state, bench::queensGambitMiddlegame()); }
void BM_MakeMove_RookEndgame(benchmark::State& state) { runSuite(state, bench::rookEndgame()); }

void BM_MakeMove_Suite(benchmark::State& state)
{
    BoardPool::initPool();
    // The four positions are built once, outside the timed loop.
    const Board suite[] = {bench::startPosition(), bench::italianOpening(), bench::queensGambitMiddlegame(),
                           bench::rookEndgame()};
    std::int64_t nodes = 0;
    for (auto _ : state) {
        for (const Board& board : suite) {
            nodes += searchNodes(board);
        }
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    // Each iteration makes four searches; kIsRate turns them into searches per second and kInvert
    // flips that to seconds per search: 10 iterations in 20 s give 40/20 = 2 per second, so 0.5
    // s/move.
    state.counters["s/move"] = benchmark::Counter(4.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MakeMove_Start)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMove_Italian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMove_QueensGambit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMove_RookEndgame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMove_Suite)->Unit(benchmark::kMillisecond);

// Reads the current resident size in kB from the VmRSS line, which std::stol parses past the
// leading spaces up to " kB"; 0 if the line is absent.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// ru_maxrss is the process's peak, so it includes memory from any benchmarks that ran earlier.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Forty plies, each side its own engine, as the windowed game plays them.
void BM_SelfPlay40Plies(benchmark::State& state)
{
    BoardPool::initPool();
    for (auto _ : state) {
        const long before = residentKiB();
        auto white = newEngine();
        auto black = newEngine();
        Board board;
        int plies = 0;
        for (; plies < 40; ++plies) {
            // An empty result ends the game early, so fewer than 40 plies may be played.
            const auto move = (board.getWhiteToMove() ? white : black)->makeMove(board);
            if (!move) {
                break;
            }
            board = board.applyMove(*move);
        }
        const double entries =
            static_cast<double>(white->getSearchCache().size() + black->getSearchCache().size());
        state.counters["plies"] = plies;
        state.counters["cache entries"] = entries;
        state.counters["peak MiB"] = static_cast<double>(peakKiB()) / 1024.0;
        // Growth of resident memory spread over both caches: 2048 KiB and 1024 entries give 2048
        // bytes per entry; other allocations count too.
        state.counters["bytes/entry"] = static_cast<double>(residentKiB() - before) * 1024.0 / entries;
    }
}
// One iteration, since each plays a whole game.
BENCHMARK(BM_SelfPlay40Plies)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Searches log their statistics; keep them off the benchmark's output.
    log4cplus::Logger::getRoot().addAppender(log4cplus::SharedAppenderPtr(new log4cplus::NullAppender()));
    // Takes the benchmark's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
