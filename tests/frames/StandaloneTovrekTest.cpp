#include "frames/FramesTestSupport.h"
#include "support/TestBoards.h"

#include "board/Position.h"
#include "frames/ButtonFrame.h"
#include "frames/InitDialog.h"
#include "frames/InitDialogController.h"
#include "frames/StandaloneTovrek.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace tovrek {
namespace {

using namespace std::chrono_literals;

using test::square;

// White mates at once: Ra1-a8.
const Board backRank = test::playedBoard("......k."
                                         ".....ppp"
                                         "........"
                                         "........"
                                         "........"
                                         "........"
                                         "........"
                                         "R.....K.",
                                         true);

class StandaloneTovrekTest : public ::testing::Test {
protected:
    // Starts the windowed game on a thread of its own and answers its set-up
    // dialog with the given choices (indexes of "Manual" and "AI").
    void start(int white, int black, std::optional<std::string> file = std::nullopt)
    {
        dialogAnswer.emplace(test::whenModalShows<InitDialog>([=](InitDialog& dialog) {
            if (file) {
                dialog.getController().setFileChooser(
                    [file](QWidget*, const QString&) { return QString::fromStdString(*file); });
                dialog.getLoadButton().click();
            }
            dialog.getWhiteStrategyBox().setCurrentIndex(white);
            dialog.getBlackStrategyBox().setCurrentIndex(black);
            dialog.getStartButton().click();
        }));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        capturing = true;
        gameThread = std::async(std::launch::async, [this] { tovrek.play(); });
    }

    // Failures while the game's output is captured land in it: a failed test
    // shows it, and one that stopped before finish() must not keep it.
    void TearDown() override
    {
        if (capturing) {
            out = ::testing::internal::GetCapturedStdout();
            err = ::testing::internal::GetCapturedStderr();
        }
        if (HasFailure()) {
            std::cout << out;
            std::cerr << err;
        }
    }

    bool gameThreadEnded() const { return gameThread.wait_for(0s) == std::future_status::ready; }

    // Waits for the game thread to end and collects what it wrote.
    void finish()
    {
        ASSERT_TRUE(test::processEventsUntil([this] { return gameThreadEnded(); }, 600s));
        gameThread.get();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        capturing = false;
        frame = test::openBoardWindow();
        ASSERT_NE(frame, nullptr);
    }

    // The window, once it has drawn its first position.
    ButtonFrame& drawnWindow()
    {
        ButtonFrame* window = nullptr;
        EXPECT_TRUE(test::processEventsUntil([&] {
            window = test::openBoardWindow();
            return window != nullptr && window->getGame() != nullptr;
        }));
        return *window;
    }

    // Clicks the two squares of a move as a person would, until the game has
    // taken it: clicks made before the game asks are forgotten.
    void play(ButtonFrame& window, const std::string& move)
    {
        const bool taken = test::processEventsUntil([&] {
            const auto board = window.getGame()->getBoard();
            if (board->getLastMove() == Move(move)) {
                return true;
            }
            square(window, move.substr(0, 2)).click();
            square(window, move.substr(2, 2)).click();
            test::processEventsUntil([] { return false; }, 20ms);
            return false;
        });
        EXPECT_TRUE(taken) << move;
    }

    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    }

    // Where a person starts the window, so that it finds its pictures.
    test::WorkingDirectory root{test::repositoryRoot()};
    StandaloneTovrek tovrek;
    std::optional<test::ModalAnswer> dialogAnswer;
    std::future<void> gameThread;
    bool capturing = false;
    test::TempDir dir;
    std::string out;
    std::string err;
    ButtonFrame* frame = nullptr;
};

TEST_F(StandaloneTovrekTest, TwoEnginesPlayASavedBoardToMate)
{
    const std::string file = dir.file("back-rank.board");
    backRank.save(file);
    start(InitDialog::AI_STRATEGY_ID, InitDialog::AI_STRATEGY_ID, file);
    finish();

    Game* game = tovrek.getGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(game->getWinner(), Game::WHITE_WON);
    EXPECT_EQ(frame->getGame(), game);
    EXPECT_EQ(frame->getStatusField().text(), "White won");
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const std::optional<Move> last = game->getBoard()->getLastMove();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(test::drawnBorder(square(*frame, Position::positionToString(last->getTo()))), QColor(Qt::green));
    // The first drawing, then one per move, each of 64 squares.
    const std::size_t redraws = count(out, "lastMove: ");
    EXPECT_EQ(redraws % 64, 0U);
    EXPECT_GE(redraws / 64, 2U);
    EXPECT_EQ(count(out, "board: "), redraws);
    EXPECT_EQ(count(out, "INVALID MOVE!"), 0U);
    EXPECT_EQ(err.find("Starting"), std::string::npos) << err;
}

TEST_F(StandaloneTovrekTest, APersonPlaysWhiteAgainstTheEngineByDefault)
{
    const std::string file = dir.file("back-rank.board");
    backRank.save(file);
    start(InitDialog::MANUAL_STRATEGY_ID, InitDialog::AI_STRATEGY_ID, file);
    ButtonFrame& window = drawnWindow();
    EXPECT_EQ(window.getStatusField().text(), "white");
    EXPECT_TRUE(test::showsPicture(square(window, "a1"), "WRB.gif"));
    play(window, "a1a8");
    finish();
    EXPECT_EQ(frame->getStatusField().text(), "White won");
    EXPECT_EQ(test::drawnBorder(square(*frame, "a8")), QColor(Qt::green));
    EXPECT_TRUE(test::showsPicture(square(*frame, "a8"), "WRW.gif"));
}

TEST_F(StandaloneTovrekTest, AfterEachOfThePersonsValidMovesTheEngineAnswers)
{
    // The rook keeps Black's king off the b-file, so its first answer is
    // forced; then the rook is offered, and taking it leaves bare kings.
    const std::string file = dir.file("corner.board");
    test::playedBoard("k......."
                      "........"
                      "........"
                      "........"
                      "........"
                      "........"
                      ".R......"
                      ".......K",
                      true)
        .save(file);
    start(InitDialog::MANUAL_STRATEGY_ID, InitDialog::AI_STRATEGY_ID, file);
    ButtonFrame& window = drawnWindow();

    const struct {
        const char* person;
        const char* engine;
        const char* emptied;
        const char* status;
    } turns[] = {{"h1g1", "a8a7", "EW.gif", "white"}, {"b2b6", "a7b6", "EB.gif", "Draw"}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.person);
        const std::string person = turn.person;
        const Move answer(turn.engine);
        const std::string from = Position::positionToString(answer.getFrom());
        const std::string to = Position::positionToString(answer.getTo());
        // Clicks go in only while the person is to move and the move is not
        // taken yet; the answer must then come, and be drawn, without one.
        const bool answered = test::processEventsUntil([&] {
            const auto board = window.getGame()->getBoard();
            if (board->getLastMove() == answer) {
                // The game's board is ahead of the window until its redraw has run.
                return static_cast<bool>(test::showsPicture(square(window, from), turn.emptied));
            }
            if (board->getWhiteToMove() && board->getLastMove() != Move(person)) {
                square(window, person.substr(0, 2)).click();
                square(window, person.substr(2, 2)).click();
                test::processEventsUntil([] { return false; }, 20ms);
            }
            return false;
        });
        ASSERT_TRUE(answered);
        EXPECT_TRUE(test::showsPicture(square(window, to), "BKB.gif"));
        EXPECT_EQ(test::drawnBorder(square(window, to)), QColor(Qt::green));
        EXPECT_EQ(window.getStatusField().text(), turn.status);
    }
    finish();
    EXPECT_TRUE(tovrek.getGame()->isOver());
    // The first drawing and one for each of the four moves; nothing refused.
    EXPECT_EQ(count(out, "lastMove: "), 5U * 64U);
    EXPECT_EQ(count(out, "INVALID MOVE!"), 0U);
}

// A board file that cannot be played, and the reason it must give.
struct UnusableFile {
    const char* name;
    // The bytes of the file from those of a saved board after e2e4; none for
    // no file at all.
    std::function<std::optional<std::string>(std::string)> bytes;
    const char* reason;
};

void PrintTo(const UnusableFile& file, std::ostream* out)
{
    *out << file.name;
}

class StandaloneTovrekUnusableFileTest : public StandaloneTovrekTest,
                                         public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(StandaloneTovrekUnusableFileTest, SaysWhyAndStartsTheChosenPlayersFromTheInitialPosition)
{
    const UnusableFile& unusable = GetParam();
    const std::string saved = dir.file("e2e4.board");
    test::playFromStart({"e2e4"}).save(saved);
    std::ifstream in(saved, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    const std::string file = dir.file("unusable.board");
    if (const std::optional<std::string> bytes = unusable.bytes(good)) {
        std::ofstream(file, std::ios::binary) << *bytes;
    }

    start(InitDialog::MANUAL_STRATEGY_ID, InitDialog::MANUAL_STRATEGY_ID, file);
    ButtonFrame& window = drawnWindow();
    EXPECT_TRUE(test::showsPicture(square(window, "e1"), "WKB.gif"));
    EXPECT_TRUE(test::showsPicture(square(window, "e4"), "EW.gif"));
    EXPECT_EQ(window.getStatusField().text(), "white");
    // The window answers: one person plays both sides to the end.
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) {
        play(window, move);
    }
    finish();
    EXPECT_EQ(frame->getStatusField().text(), "Black won");
    const std::size_t reason = err.find(unusable.reason);
    EXPECT_NE(reason, std::string::npos) << err;
    EXPECT_GT(err.find("Starting from the initial position.\n"), reason) << err;
}

std::string withByte(std::string bytes, std::size_t at, char value)
{
    bytes.at(at) = value;
    return bytes;
}

// Offset 267 holds the square e4 (the squares start at 239, a1 first).
INSTANTIATE_TEST_SUITE_P(
    Files, StandaloneTovrekUnusableFileTest,
    ::testing::Values(
        UnusableFile{"Missing", [](std::string) { return std::optional<std::string>(); }, "Cannot open board file"},
        UnusableFile{"Empty", [](std::string) { return std::optional<std::string>(""); },
                     "ends inside its stream header"},
        UnusableFile{"BadHeader", [](std::string good) { return std::optional(withByte(good, 0, 'X')); },
                     "bad stream header"},
        UnusableFile{"CutTo250Bytes", [](std::string good) { return std::optional(good.substr(0, 250)); },
                     "the file ends inside the board"},
        UnusableFile{"ClassNameChanged", [](std::string good) { return std::optional(withByte(good, 19, 'x')); },
                     "found class tovrek.Boarx"},
        UnusableFile{"SevenBytesAppended", [](std::string good) { return std::optional(good + "1234567"); },
                     "extra bytes after the board"},
        UnusableFile{"NoBoard", [](std::string good) { return std::optional(good.substr(0, 4) + "\x70"); },
                     "holds no board"},
        UnusableFile{"PieceCode13", [](std::string good) { return std::optional(withByte(good, 267, 13)); },
                     "square e4 holds 13"},
        UnusableFile{"PieceCode99", [](std::string good) { return std::optional(withByte(good, 267, 0x63)); },
                     "square e4 holds 99"},
        UnusableFile{"PieceCodeFF", [](std::string good) {
                         return std::optional(withByte(good, 267, static_cast<char>(0xFF)));
                     }, "square e4 holds -1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrek
