#pragma once

#include "board/Move.h"

namespace tovrek {

class Game;
// The board window; its toolkit stays out of this library.
class MainFrame;

// What the windowed game asks of the board window's controller: attach it to
// a window, have the window draw a game, and wait for a person's move.
class AbstractMainFrameController {
public:
    AbstractMainFrameController() = default;
    AbstractMainFrameController(const AbstractMainFrameController&) = delete;
    AbstractMainFrameController& operator=(const AbstractMainFrameController&) = delete;
    virtual ~AbstractMainFrameController() = default;

    virtual void setFrame(MainFrame& frame) = 0;
    // Returns once the window shows the game.
    virtual void redraw(Game& game) = 0;
    // Blocks until the person has entered a move; never gives up.
    virtual Move getMove() = 0;
    // Rebuilds the window's squares from the game's board.
    virtual void drawGame(Game& game) = 0;
};

} // namespace tovrek
