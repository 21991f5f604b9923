#include "game/ManualStrategy.h"

namespace tovrek {

std::optional<Move> ManualStrategy::makeMove(const Board& /*board*/)
{
    // The person sees the board in the window; judging the move is the game's job.
    return controller.getMove();
}

} // namespace tovrek
