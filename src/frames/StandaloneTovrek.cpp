#include "frames/StandaloneTovrek.h"

#include "board/BoardFile.h"
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"
#include "frames/ButtonFrame.h"
#include "frames/ButtonFrameController.h"
#include "frames/GuiThread.h"
#include "frames/InitDialog.h"
#include "frames/InitDialogController.h"
#include "frames/Process.h"
#include "game/ManualStrategy.h"
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"

#include <QApplication>

#include <log4cplus/helpers/loglog.h>

#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace tovrek {

namespace {

struct Choice {
    int whiteStrategyId;
    int blackStrategyId;
    std::optional<std::string> gameToLoad;
};

// The windowed game configures no logging, so its log lines go nowhere.
// log4cplus would say so on standard error at the first of them, in its own
// words and between the lines meant for the person playing: keep it quiet.
void quietLogging()
{
    log4cplus::helpers::LogLog::getLogLog()->setQuietMode(true);
}

} // namespace

StandaloneTovrek::~StandaloneTovrek() = default;

void StandaloneTovrek::FrameDelete::operator()(MainFrame* frame) const
{
    GuiThreadDelete{}(frame);
}

void StandaloneTovrek::update(Observable& /*observed*/)
{
    controller->redraw(*game);
}

std::shared_ptr<Strategy> StandaloneTovrek::makePlayer(int id)
{
    switch (id) {
    case MANUAL:
        return std::make_shared<ManualStrategy>(*controller);
    case BACKTRACK:
        return std::make_shared<BacktrackStrategy>(std::make_unique<MoveGenerator>(),
                                                   std::make_unique<AdvancedEvaluator>());
    default:
        return nullptr;
    }
}

void StandaloneTovrek::run()
{
    quietLogging();
    mainFrame.reset(onGuiThread([] { return new ButtonFrame; }));
    mainFrame->initDraw();
    controller = std::make_unique<ButtonFrameController>();
    controller->setFrame(*mainFrame);

    // The dialog is modal: this thread waits here until "Start!".
    const Choice choice = onGuiThread([this] {
        InitDialogController setUp;
        const InitDialog dialog(mainFrame.get(), setUp);
        return Choice{setUp.getWhiteStrategyId(), setUp.getBlackStrategyId(), setUp.getGameToLoadString()};
    });
    const std::shared_ptr<Strategy> white = makePlayer(choice.whiteStrategyId);
    const std::shared_ptr<Strategy> black = makePlayer(choice.blackStrategyId);

    if (choice.gameToLoad) {
        // Game::load tells of a file it opened but could not use; a file that
        // would not open is told of here, in the same words.
        try {
            game = Game::load(*choice.gameToLoad);
            game->setWhiteStrategy(white);
            game->setBlackStrategy(black);
        } catch (const BoardFileOpenError& failure) {
            std::cerr << unusableFileLine(*choice.gameToLoad, failure.reason()) << std::endl;
            game.reset();
        } catch (const std::exception& failure) {
            printTrace(std::cerr, failure);
            game.reset();
        }
        // The window needs a position to show and the loop one to play.
        if (game == nullptr || game->getBoard() == nullptr) {
            std::cerr << "Starting from the initial position." << std::endl;
            game.reset();
        }
    }
    if (game == nullptr) {
        game = std::make_unique<Game>(white, black);
    }

    onGuiThread([this] {
        // Changing the flags hides a shown window.
        mainFrame->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        mainFrame->show();
    });
    controller->redraw(*game);
    onGuiThread([this] { mainFrame->repaint(); });
    game->addObserver(*this);
    BoardPool::initPool();
    game->run();
}

void StandaloneTovrek::play()
{
    try {
        run();
    } catch (const std::exception& failure) {
        printTrace(std::cerr, failure);
    } catch (...) {
        std::cerr << "The game stopped on an unknown failure." << std::endl;
    }
}

void StandaloneTovrek::main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only closing the board window ends the program, also when no window is shown for a moment.
    QApplication::setQuitOnLastWindowClosed(false);
    velmaran = std::make_unique<StandaloneTovrek>();
    // The game thread hands its window work to this thread, so it can start
    // before the event loop does; it may be waiting for a click when the
    // process ends.
    std::thread(&StandaloneTovrek::play, velmaran.get()).detach();
    endProcess(QApplication::exec());
}

} // namespace tovrek
