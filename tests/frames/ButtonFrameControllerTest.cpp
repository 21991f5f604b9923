/*
 * Drives a ButtonFrameController attached to a real ButtonFrame. getMove blocks on a worker thread
 * until two different squares are clicked, while the test thread clicks buttons and processes
 * toolkit events until the controller reports it is waiting or the future is ready. The fixture
 * draws the frame and then attaches the controller. Further tests cover a ManualStrategy playing a
 * whole game through the clicks, File > Save through a replaceable file chooser with its error
 * reports in a message box and on standard error, refusal of a frame of another kind, and closing
 * the window while a move is awaited.
 */
#include "frames/FramesTestSupport.h"
#include "support/TestBoards.h"

#include "board/BoardPool.h"
#include "frames/ButtonFrameController.h"
#include "game/Game.h"
#include "game/ManualStrategy.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <future>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tovrek {
namespace {

using namespace std::chrono_literals;

using test::square;

class ButtonFrameControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame->initDraw();
        controller.setFrame(*frame);
    }

    // square looks up the button for a square name such as "e2" on the frame.
    void click(std::string_view name) { square(*frame, name).click(); }

    // Clicks the squares once getMove waits on another thread, as the
    // toolkit's thread does, and gives the move that getMove returns.
    std::optional<Move> moveFromClicks(std::initializer_list<std::string_view> clicks)
    {
        // getMove blocks until a pair is clicked, so it runs on its own thread while this thread
        // delivers events.
        auto move = std::async(std::launch::async, [this] { return controller.getMove(); });
        // Clicking before the controller waits would lose the clicks, as the "before" cases below
        // show.
        const bool waiting = test::processEventsUntil([this] { return controller.isAwaitingMove(); });
        for (std::string_view name : clicks) {
            click(name);
        }
        // The bound only stops a hang: getMove may take long on a busy machine.
        const bool returned =
            test::processEventsUntil([&] { return move.wait_for(0s) == std::future_status::ready; });
        if (!waiting || !returned) {
            // Let the waiting thread go, so that the test can end.
            click("a1");
            click("b1");
            ADD_FAILURE() << "getMove did not return for these clicks";
            // get waits for the released thread; a future from std::async would also block in its
            // destructor.
            move.get();
            return std::nullopt;
        }
        return move.get();
    }

    // Redraws a game that stands at the given board.
    Game& drawn(const Board& board)
    {
        // A game without players only carries the board to redraw; anything that redraw prints is
        // captured and thrown away.
        game = std::make_unique<Game>(nullptr, nullptr);
        game->setBoard(std::make_shared<const Board>(board));
        ::testing::internal::CaptureStdout();
        controller.redraw(*game);
        ::testing::internal::GetCapturedStdout();
        return *game;
    }

    std::unique_ptr<ButtonFrame> frame = std::make_unique<ButtonFrame>();
    ButtonFrameController controller;
    std::unique_ptr<Game> game;
};

// before holds clicks made while no getMove waits; clicks holds 2 to 4 clicks made while it does;
// move is the text of the expected result.
struct ClickCase {
    const char* name;
    std::vector<std::string_view> before;
    std::vector<std::string_view> clicks;
    const char* move;
};

// Lets gtest print a case by its name alone.
void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class ButtonFrameControllerClickTest : public ButtonFrameControllerTest,
                                       public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonFrameControllerClickTest, TwoDifferentSquaresMakeTheMove)
{
    const ClickCase& clicks = GetParam();
    for (std::string_view name : clicks.before) {
        click(name);
    }
    std::optional<Move> move;
    // moveFromClicks takes an initializer_list, which cannot be built from a vector of run-time
    // size, so each count gets its own call; any other count fails the test.
    switch (clicks.clicks.size()) {
    case 2:
        move = moveFromClicks({clicks.clicks[0], clicks.clicks[1]});
        break;
    case 3:
        move = moveFromClicks({clicks.clicks[0], clicks.clicks[1], clicks.clicks[2]});
        break;
    case 4:
        move = moveFromClicks({clicks.clicks[0], clicks.clicks[1], clicks.clicks[2], clicks.clicks[3]});
        break;
    default:
        FAIL();
    }
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), clicks.move);
    // Every pair starts afresh: nothing of these clicks carries over.
    const std::optional<Move> next = moveFromClicks({"g1", "f3"});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->toString(), "g1f3");
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ButtonFrameControllerClickTest,
    ::testing::Values(ClickCase{"FromThenTo", {}, {"e2", "e4"}, "e2e4"},
                      // The second click on e2 takes it back.
                      ClickCase{"SameSquareTwiceTakesItBack", {}, {"e2", "e2", "e2", "e4"}, "e2e4"},
                      // After a pair the controller ignores clicks until the next getMove.
                      ClickCase{"AThirdClickIsIgnored", {}, {"e2", "e4", "e5"}, "e2e4"},
                      // Clicked while the engine thought: forgotten.
                      ClickCase{"AClickBeforeGetMoveIsForgotten", {"d7"}, {"e2", "e4"}, "e2e4"},
                      ClickCase{"APairBeforeGetMoveIsForgotten", {"d7", "d5"}, {"e2", "e4"}, "e2e4"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ButtonFrameControllerTest, ClicksStillToggleTheSelectionOfTheWindow)
{
    ASSERT_TRUE(moveFromClicks({"e2", "e4", "e5"}).has_value());
    // The third click, ignored for the move, still changes what the window draws: e2 and e5 both
    // have a red border.
    EXPECT_EQ(test::drawnBorder(square(*frame, "e2")), QColor(Qt::red));
    EXPECT_EQ(test::drawnBorder(square(*frame, "e5")), QColor(Qt::red));
}

TEST_F(ButtonFrameControllerTest, TheManualPlayerGivesTheClickedMove)
{
    ManualStrategy person(controller);
    // makeMove waits for the controller's clicks, so it runs on another thread.
    auto move = std::async(std::launch::async, [&] { return person.makeMove(Board()); });
    ASSERT_TRUE(test::processEventsUntil([this] { return controller.isAwaitingMove(); }));
    click("g1");
    click("f3");
    ASSERT_TRUE(test::processEventsUntil([&] { return move.wait_for(0s) == std::future_status::ready; }));
    // g1 is square 6 and f3 is 2 * 8 + 5 = 21.
    EXPECT_EQ(move.get(), Move(6, 21));
}

TEST_F(ButtonFrameControllerTest, OnePersonPlaysBothSidesAndAnIllegalPairIsAskedAgain)
{
    // One manual strategy plays both colours, so each turn waits on the same controller.
    auto person = std::make_shared<ManualStrategy>(controller);
    Game played(person, person);
    std::atomic<int> redraws{0};
    // Redraws the game on each notification and counts the notifications, so the loop below can
    // wait for each pair to be handled before the next.
    struct Redraw : Observer {
        ButtonFrameController& controller;
        std::atomic<int>& count;
        Redraw(ButtonFrameController& drawer, std::atomic<int>& counter) : controller(drawer), count(counter) {}
        void update(Observable& observed) override
        {
            controller.redraw(static_cast<Game&>(observed));
            ++count;
        }
    } redraw(controller, redraws);
    played.addObserver(redraw);

    ::testing::internal::CaptureStdout();
    // The pool is initialised before the game loop starts generating.
    BoardPool::initPool();
    auto loop = std::async(std::launch::async, [&] { played.run(); });
    // Black's pawn with White to move, then fool's mate.
    const std::tuple<const char*, const char*, int> pairs[] = {
        {"e7", "e5", 1}, {"f2", "f3", 2}, {"e7", "e5", 3}, {"g2", "g4", 4}, {"d8", "h4", 5}};
    for (const auto& [from, to, attempts] : pairs) {
        ASSERT_TRUE(test::processEventsUntil([this] { return controller.isAwaitingMove(); }));
        click(from);
        click(to);
        ASSERT_TRUE(test::processEventsUntil([&] { return redraws == attempts; }));
    }
    ASSERT_TRUE(test::processEventsUntil([&] { return loop.wait_for(0s) == std::future_status::ready; }));
    loop.get();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // find equal to rfind means one occurrence at most, and the next check shows there is one.
    EXPECT_EQ(out.find("INVALID MOVE!"), out.rfind("INVALID MOVE!"));
    EXPECT_NE(out.find("INVALID MOVE!\n"), std::string::npos);
    EXPECT_EQ(frame->getStatusField().text(), "Black won");
    // After the mate the queen's square h4 has a green border.
    EXPECT_EQ(test::drawnBorder(square(*frame, "h4")), QColor(Qt::green));
}

class ButtonFrameControllerSaveTest : public ButtonFrameControllerTest {
protected:
    // Chooses File > Save; the chooser answers with `answer`.
    void save(std::optional<std::string> answer)
    {
        // The stub counts its calls, checks that the frame is the parent and "." the starting
        // folder, and returns nothing when answer is empty, as a cancelled chooser does.
        controller.setFileChooser([this, answer](QWidget* parent, const QString& folder) -> std::optional<QString> {
            ++choosers;
            EXPECT_EQ(parent, frame.get());
            EXPECT_EQ(folder, ".");
            if (!answer) {
                return std::nullopt;
            }
            return QString::fromStdString(*answer);
        });
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Triggering the frame's save item runs the whole save path while both output streams are
        // captured.
        frame->getSaveItem()->trigger();
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
    }

    // Each test gets its own temporary folder for the files it saves.
    test::TempDir dir;
    int choosers = 0;
    std::string out;
    std::string err;
};

TEST_F(ButtonFrameControllerSaveTest, SaveWritesTheCurrentBoardToTheChosenFile)
{
    const Board board = test::playFromStart({"e2e4", "c7c5"});
    // Drawing the game gives the controller the board to save.
    drawn(board);
    const std::string file = dir.file("sicilian.board");
    save(file);
    EXPECT_EQ(out, "Board saved.\n");
    EXPECT_EQ(err, "");
    const std::optional<Board> read = Board::load(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, board);
    // The loaded board keeps the last move too, not only the pieces.
    EXPECT_EQ(read->getLastMove(), Move("c7c5"));
}

TEST_F(ButtonFrameControllerSaveTest, ACancelledChooserWritesNothing)
{
    drawn(Board());
    save(std::nullopt);
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    // Nothing was written: the folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(dir.dir().string())));
}

TEST_F(ButtonFrameControllerSaveTest, BeforeAnyGameIsDrawnSaveSaysSoAndWritesNothing)
{
    // With no game drawn yet, the chooser is never asked, stdout stays empty and stderr holds a
    // message.
    save(dir.file("early.board"));
    EXPECT_EQ(choosers, 0);
    EXPECT_EQ(out, "");
    EXPECT_NE(err, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("early.board")));
}

// A place where a board cannot be saved, made in the test's folder, and the
// reason the person reads.
struct UnsavablePlace {
    const char* name;
    // make prepares the place inside the test folder and returns its path, or an empty string when
    // the place turns out writable, which skips the test.
    std::function<std::string(test::TempDir&)> make;
    const char* reason;
};

void PrintTo(const UnsavablePlace& place, std::ostream* out)
{
    *out << place.name;
}

class ButtonFrameControllerFailedSaveTest : public ButtonFrameControllerSaveTest,
                                            public ::testing::WithParamInterface<UnsavablePlace> {};

TEST_P(ButtonFrameControllerFailedSaveTest, TellsThePersonInTheWindowAndOnStandardErrorAndALaterSaveSucceeds)
{
    drawn(Board());
    const std::string place = GetParam().make(dir);
    if (place.empty()) {
        GTEST_SKIP() << "this user writes anywhere, as root does";
    }
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    {
        // The handler records the box's parent, title, text and text format, then presses Ok so
        // that save can return.
        const auto answered = test::whenModalShows<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), frame.get());
            title = box.windowTitle();
            text = box.text();
            format = box.textFormat();
            box.button(QMessageBox::Ok)->click();
        });
        save(place);
    }
    // The same sentence goes into the box and, with a newline, onto stderr.
    const std::string line = "Cannot save the board file " + place + ": " + GetParam().reason + ".";
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::withoutPlatformNotes(err), line + "\n");
    EXPECT_EQ(title, "Board not saved");
    EXPECT_EQ(text.toStdString(), line);
    // Plain text keeps a path or reason from being read as rich-text markup.
    EXPECT_EQ(format, Qt::PlainText);
    // The window goes on, and so does saving.
    EXPECT_TRUE(frame->isVisible());
    // A later save to a valid path works and reports success as usual.
    save(dir.file("game.board"));
    EXPECT_EQ(out, "Board saved.\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file("game.board")));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ButtonFrameControllerFailedSaveTest,
    ::testing::Values(
        UnsavablePlace{"NoSuchFolder", [](test::TempDir& dir) { return dir.file("no-such-folder/game.board"); },
                       "no such folder"},
        UnsavablePlace{"BelowAFile",
                       [](test::TempDir& dir) {
                           // A plain file where a folder is expected makes the path below it
                           // unreachable.
                           std::ofstream(dir.file("plain")) << "x";
                           return dir.file("plain/game.board");
                       },
                       "no such folder"},
        UnsavablePlace{"AFolder",
                       [](test::TempDir& dir) {
                           std::filesystem::create_directory(dir.file("folder"));
                           return dir.file("folder");
                       },
                       "it is a folder, not a file"},
        UnsavablePlace{"AFolderNotToBeWritten",
                       [](test::TempDir& dir) {
                           const std::string locked = dir.file("locked");
                           std::filesystem::create_directory(locked);
                           // Owner may read and enter the folder but not create files in it.
                           std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                                                    std::filesystem::perms::owner_exec);
                           const std::string file = locked + "/game.board";
                           // If a file can still be opened there, this user ignores permissions,
                           // and the empty result skips the case.
                           return std::ofstream(file).is_open() ? std::string() : file;
                       },
                       "permission denied"},
        UnsavablePlace{"AFullDisc", [](test::TempDir&) { return std::string("/dev/full"); }, "the disc is full"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ButtonFrameControllerTest, OtherMenuItemsAreNotSave)
{
    int choosers = 0;
    controller.setFileChooser([&](QWidget*, const QString&) -> std::optional<QString> {
        ++choosers;
        return std::nullopt;
    });
    drawn(Board());
    // The text says "Save" but the object name says "Load"; the chooser stays unasked, so the
    // controller goes by the object name.
    QAction other("Save");
    other.setObjectName("Load");
    controller.actionPerformed(other);
    EXPECT_EQ(choosers, 0);
}

TEST(ButtonFrameControllerFrameTest, AWindowOfAnotherKindIsNotAttached)
{
    // A MainFrame that is not a ButtonFrame: setFrame throws std::bad_cast, as a dynamic_cast to a
    // reference does.
    struct OtherFrame : MainFrame {
        OtherFrame() : MainFrame("other") {}
        void redraw(Game& /*game*/) override {}
        void initDraw() override {}
        void addActionListener(ActionListener /*listener*/) override {}
    } other;
    ButtonFrameController controller;
    EXPECT_THROW(controller.setFrame(other), std::bad_cast);
}

TEST(ButtonFrameControllerDeathTest, ClosingTheWindowEndsTheProgramWhileAMoveIsAwaited)
{
    // In the child, getMove waits on a detached thread; closing the frame must end the process
    // with code 0 before std::exit(3) is reached, which would fail the expected exit code.
    EXPECT_EXIT(
        {
            ButtonFrame frame;
            frame.initDraw();
            ButtonFrameController controller;
            controller.setFrame(frame);
            std::thread([&] { controller.getMove(); }).detach();
            test::processEventsUntil([&] { return controller.isAwaitingMove(); });
            frame.close();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tovrek
