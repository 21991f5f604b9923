// Resident memory over thousands of redraws. Two engines caught in a
// repetition make the window redraw about seventy times a second for as long
// as the window stays open; nothing may pile up per redraw.
#include "frames/FramesTestSupport.h"

#include "board/BoardPool.h"
#include "frames/ButtonFrame.h"
#include "frames/ButtonFrameController.h"
#include "game/Game.h"

#include <QEventLoop>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <streambuf>
#include <thread>

namespace tovrek {
namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Takes everything and keeps nothing: a redraw writes the board 64 times.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// Plays its two moves in turn, over and over, as an engine in a repetition
// does; notes resident memory at two of its turns and has no move after the
// second, which ends the game.
class Shuffler : public Strategy {
public:
    Shuffler(std::array<const char*, 2> movePair, int beforeTurn, int afterTurn)
        : moves(movePair), firstMark(beforeTurn), lastMark(afterTurn)
    {
    }

    std::optional<Move> makeMove(const Board& /*board*/) override
    {
        if (turns == firstMark) {
            before = residentKiB();
        }
        if (turns == lastMark) {
            after = residentKiB();
            return std::nullopt;
        }
        return Move(moves[static_cast<std::size_t>(turns++ % 2)]);
    }

    std::optional<long> before;
    std::optional<long> after;

private:
    std::array<const char*, 2> moves;
    int firstMark;
    int lastMark;
    int turns = 0;
};

// Has the window redrawn from the game thread after every move, as the
// windowed game does.
class Redraw : public Observer {
public:
    explicit Redraw(ButtonFrameController& windowController) : controller(windowController) {}
    void update(Observable& observed) override { controller.redraw(static_cast<Game&>(observed)); }

private:
    ButtonFrameController& controller;
};

TEST(RedrawMemory, StaysFlatOverFiveThousandRedraws)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back: resident memory tells nothing here";
#endif
    constexpr int kWarmUp = 100;
    constexpr int kMeasured = 5000;
    const test::WorkingDirectory root(test::repositoryRoot());
    ButtonFrame frame;
    frame.initDraw();
    ButtonFrameController controller;
    controller.setFrame(frame);

    // A redraw follows each move: White's turn n comes after 2n of them.
    auto white = std::make_shared<Shuffler>(std::array{"g1f3", "f3g1"}, kWarmUp / 2, (kWarmUp + kMeasured) / 2);
    auto black = std::make_shared<Shuffler>(std::array{"g8f6", "f6g8"}, -1, -1);
    Game game(white, black);
    Redraw redraw(controller);
    game.addObserver(redraw);

    Discard discard;
    std::streambuf* const out = std::cout.rdbuf(&discard);
    BoardPool::initPool();
    QEventLoop loop;
    std::thread gameThread([&] {
        game.run();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    gameThread.join();
    std::cout.rdbuf(out);

    ASSERT_TRUE(game.isOver());
    ASSERT_TRUE(white->before.has_value());
    ASSERT_TRUE(white->after.has_value());
    std::cerr << "resident memory: " << *white->before << " KiB after " << kWarmUp << " redraws, " << *white->after
              << " KiB after " << kMeasured << " more" << std::endl;
    EXPECT_LE(*white->after - *white->before, 2048);
}

} // namespace
} // namespace tovrek
