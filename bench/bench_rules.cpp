// The work of the search's nodes: applying a move (the attack totals follow
// it), asking whether a king is attacked, listing the moves.
#include "BenchPositions.h"
#include "board/AttackDiagramBuilder.h"
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tovrek;

// What every inner node asks of its diagram.
void BM_KingAttacked(benchmark::State& state, Board (*position)())
{
    BoardPool::initPool();
    const Board board = position();
    const AttackDiagramBuilder builder;
    for (auto _ : state) {
        const AttackDiagram diagram = builder.buildAttackDiagram(board);
        benchmark::DoNotOptimize(diagram.isCheckToWhite());
        benchmark::DoNotOptimize(diagram.isCheckToBlack());
    }
}
BENCHMARK_CAPTURE(BM_KingAttacked, Start, bench::startPosition);
BENCHMARK_CAPTURE(BM_KingAttacked, Middlegame, bench::queensGambitMiddlegame);

// The attack totals counted afresh, as a board set up square by square does.
void BM_CountAttacks(benchmark::State& state, Board (*position)())
{
    BoardPool::initPool();
    const Board board = position();
    for (auto _ : state) {
        benchmark::DoNotOptimize(attacks::count(board.pieceSets()));
    }
}
BENCHMARK_CAPTURE(BM_CountAttacks, Start, bench::startPosition);
BENCHMARK_CAPTURE(BM_CountAttacks, Middlegame, bench::queensGambitMiddlegame);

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

// The move and the attack totals after it.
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
