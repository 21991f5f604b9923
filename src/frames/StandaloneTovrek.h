#pragma once

#include "game/AbstractMainFrameController.h"
#include "game/Game.h"
#include "game/Observable.h"
#include "search/Strategy.h"

#include <memory>

namespace tovrek {

class MainFrame;

// The windowed game: the board window, its controller, the set-up dialog,
// the two players and the game, wired together. The game runs on a thread
// of its own; the toolkit's thread runs the windows and every listener.
class StandaloneTovrek : public Observer {
public:
    // Player ids from the set-up dialog.
    static constexpr int NONE = 0;
    static constexpr int MANUAL = 1;
    static constexpr int BACKTRACK = 2;
    // Colours; nothing reads them.
    static constexpr int WHITE = 1;
    static constexpr int BLACK = -1;

    StandaloneTovrek() = default;
    ~StandaloneTovrek() override;

    // Redraws the window from this game after every move attempt.
    void update(Observable& observed) override;

    // Builds the window, asks for the players in the set-up dialog, makes the
    // game and runs it to its end. Call it on a thread other than the
    // toolkit's, while the toolkit's event loop runs.
    void run();
    // The game thread's body: run, with a failure that escapes it reported on
    // standard error. The window stays open showing the last position.
    void play();

    Game* getGame() const noexcept { return game.get(); }

    // The one windowed game of the process, once main has made it.
    static StandaloneTovrek* getVelmaran() noexcept { return velmaran.get(); }

    // Starts the game thread and the toolkit's event loop. Does not return:
    // closing the board window ends the process.
    [[noreturn]] static void main(int argc, char** argv);

private:
    std::shared_ptr<Strategy> makePlayer(int id);

    // Windows are deleted on the toolkit's thread.
    struct FrameDelete {
        void operator()(MainFrame* frame) const;
    };

    static inline std::unique_ptr<StandaloneTovrek> velmaran;

    std::unique_ptr<AbstractMainFrameController> controller;
    std::unique_ptr<Game> game;
    // Goes first: the window's listeners use the controller, and it draws the game.
    std::unique_ptr<MainFrame, FrameDelete> mainFrame;
};

} // namespace tovrek
