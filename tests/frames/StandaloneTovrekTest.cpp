#include "frames/FramesTestSupport.h"
#include "support/TestBoards.h"

#include "board/Position.h"
#include "frames/ButtonFrame.h"
#include "frames/InitDialog.h"
#include "frames/InitDialogController.h"
#include "frames/StandaloneTovrek.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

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

// A board file that cannot be played, and the reason a person must read.
struct UnusableFile {
    const char* name;
    // Makes the file at the path from the bytes of a saved board after e2e4;
    // makes nothing for a file that is missing.
    std::function<void(const std::string& path, const std::string& good)> make;
    const char* reason;
    // In the test's folder; a name with control bytes shows them escaped.
    const char* fileName = "unusable.board";
    const char* shownName = "unusable.board";
};

void PrintTo(const UnusableFile& file, std::ostream* out)
{
    *out << file.name;
}

constexpr const char* kPermissionDenied = "permission denied";

// The ways of making an unusable file, from the bytes of a good one.
void noFile(const std::string&, const std::string&) {}

std::function<void(const std::string&, const std::string&)> holding(std::function<std::string(std::string)> bytes)
{
    return [bytes](const std::string& path, const std::string& good) {
        std::ofstream(path, std::ios::binary) << bytes(good);
    };
}

void folder(const std::string& path, const std::string&)
{
    std::filesystem::create_directory(path);
}

void unreadable(const std::string& path, const std::string& good)
{
    std::ofstream(path, std::ios::binary) << good;
    std::filesystem::permissions(path, std::filesystem::perms::none);
}

std::function<std::string(std::string)> withByte(std::size_t at, char value)
{
    return [at, value](std::string bytes) {
        bytes.at(at) = value;
        return bytes;
    };
}

class StandaloneTovrekUnusableFileTest : public StandaloneTovrekTest,
                                         public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(StandaloneTovrekUnusableFileTest, SaysWhyInOneLineAndStartsTheChosenPlayersFromTheInitialPosition)
{
    const UnusableFile& unusable = GetParam();
    const std::string saved = dir.file("e2e4.board");
    test::playFromStart({"e2e4"}).save(saved);
    std::ifstream in(saved, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    const std::string file = dir.file(unusable.fileName);
    unusable.make(file, good);
    if (std::string_view(unusable.reason) == kPermissionDenied && std::ifstream(file).is_open()) {
        GTEST_SKIP() << "this user reads any file, as root does";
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
    // Nothing but the person's line: no type names, no library's words.
    const std::string line = "Cannot use the board file " + dir.file(unusable.shownName) + ": " + unusable.reason + ".";
    EXPECT_EQ(test::withoutPlatformNotes(err), line + "\nStarting from the initial position.\n");
}

// Offset 267 holds the square e4 (the squares start at 239, a1 first), 215
// the flag whiteToMove, 235 to 238 the length of the square array and 347 to
// 350, the file's last bytes, the last move's to square.
INSTANTIATE_TEST_SUITE_P(
    Files, StandaloneTovrekUnusableFileTest,
    ::testing::Values(
        UnusableFile{"Missing", noFile, "no such file"},
        UnusableFile{"MissingWithANewlineInItsName", noFile, "no such file", "un\nusable.board",
                     "un\\nusable.board"},
        UnusableFile{"BelowAFile", noFile, "no such file", "e2e4.board/unusable.board", "e2e4.board/unusable.board"},
        UnusableFile{"AFolder", folder, "it is a folder, not a file"},
        UnusableFile{"Unreadable", unreadable, kPermissionDenied},
        UnusableFile{"Empty", holding([](std::string) { return std::string(); }), "the file is empty"},
        UnusableFile{"ShortHeader", holding([](std::string good) { return good.substr(0, 3); }),
                     "it is not a board file"},
        UnusableFile{"BadHeader", holding(withByte(0, 'X')), "it is not a board file"},
        UnusableFile{"HoldsAMoveNotABoard",
                     holding([](std::string good) { return good.substr(0, 4) + good.substr(303); }),
                     "it is not a board file"},
        UnusableFile{"ClassNameChanged", holding(withByte(19, 'x')), "it is not a board file"},
        UnusableFile{"CutTo250Bytes", holding([](std::string good) { return good.substr(0, 250); }),
                     "the file is cut short"},
        UnusableFile{"SevenBytesAppended", holding([](std::string good) { return good + "1234567"; }),
                     "the file is damaged"},
        UnusableFile{"BooleanHolds7", holding(withByte(215, 7)), "the file is damaged"},
        UnusableFile{"SquareArrayOf63", holding(withByte(238, 63)), "the file is damaged"},
        UnusableFile{"BoardVersionChanged", holding(withByte(27, 0x01)), "the file is damaged"},
        UnusableFile{"NoBoard", holding([](std::string good) { return good.substr(0, 4) + "\x70"; }),
                     "the file holds no board"},
        UnusableFile{"PieceCode13", holding(withByte(267, 13)), "square e4 holds 13, which is no piece code"},
        UnusableFile{"PieceCode99", holding(withByte(267, 0x63)), "square e4 holds 99, which is no piece code"},
        UnusableFile{"PieceCodeFF", holding(withByte(267, static_cast<char>(0xFF))),
                     "square e4 holds -1, which is no piece code"},
        UnusableFile{"LastMoveTo1000", holding([](std::string good) { return good.substr(0, 349) + "\x03\xE8"; }),
                     "the last move names square 1000, which is off the board"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace tovrek
