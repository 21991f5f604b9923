// Attack diagrams and move generation: the work done at every search node.
#include "BenchPositions.h"
#include "board/AttackDiagramBuilder.h"
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tovrek;

void BM_AttackDiagram(benchmark::State& state, Board (*position)())
{
    BoardPool::initPool();
    const Board board = position();
    const AttackDiagramBuilder builder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.buildAttackDiagram(board));
    }
}
BENCHMARK_CAPTURE(BM_AttackDiagram, Start, bench::startPosition);
BENCHMARK_CAPTURE(BM_AttackDiagram, Middlegame, bench::queensGambitMiddlegame);

void BM_GenerateMoves(benchmark::State& state, Board (*position)())
{
    BoardPool::initPool();
    const Board board = position();
    const AttackDiagram diagram = AttackDiagramBuilder().buildAttackDiagram(board);
    const MoveGenerator generator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.generateMoves(board, diagram));
    }
}
BENCHMARK_CAPTURE(BM_GenerateMoves, Start, bench::startPosition);
BENCHMARK_CAPTURE(BM_GenerateMoves, Middlegame, bench::queensGambitMiddlegame);

void BM_ApplyMove(benchmark::State& state)
{
    BoardPool::initPool();
    const Board board = bench::queensGambitMiddlegame();
    const Move move("e3e4");
    for (auto _ : state) {
        Board child = board.applyMove(move);
        benchmark::DoNotOptimize(child);
        BoardPool::addBoard(child);
    }
}
BENCHMARK(BM_ApplyMove);

} // namespace

BENCHMARK_MAIN();
