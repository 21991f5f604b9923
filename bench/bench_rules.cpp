// Attack diagrams and move generation: the work done at every search node.
#include "BenchPositions.h"
#include "board/AttackDiagramBuilder.h"
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tovrek;

void BM_AttackDiagram_Start(benchmark::State& state)
{
    const Board board = bench::startPosition();
    const AttackDiagramBuilder builder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.buildAttackDiagram(board));
    }
}
BENCHMARK(BM_AttackDiagram_Start);

void BM_AttackDiagram_Middlegame(benchmark::State& state)
{
    BoardPool::initPool();
    const Board board = bench::queensGambitMiddlegame();
    const AttackDiagramBuilder builder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.buildAttackDiagram(board));
    }
}
BENCHMARK(BM_AttackDiagram_Middlegame);

void BM_GenerateMoves_Start(benchmark::State& state)
{
    const Board board = bench::startPosition();
    const AttackDiagram diagram = AttackDiagramBuilder().buildAttackDiagram(board);
    const MoveGenerator generator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.generateMoves(board, diagram));
    }
}
BENCHMARK(BM_GenerateMoves_Start);

void BM_GenerateMoves_Middlegame(benchmark::State& state)
{
    BoardPool::initPool();
    const Board board = bench::queensGambitMiddlegame();
    const AttackDiagram diagram = AttackDiagramBuilder().buildAttackDiagram(board);
    const MoveGenerator generator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.generateMoves(board, diagram));
    }
}
BENCHMARK(BM_GenerateMoves_Middlegame);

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
