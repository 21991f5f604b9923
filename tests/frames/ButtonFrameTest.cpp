/*
 * Checks the board window from the outside: its title, size, menu and status field, where the
 * square buttons sit in the grid, and, read from the pixels the toolkit draws, which picture and
 * border colour each square shows before and after redraws, clicks, redraws from another thread
 * and drawGame. The fixture runs the window in the repository root. Its drawn helper sets a game
 * without players to a board and captures what a redraw prints. Parametrised cases play scripted
 * games to their end to check the status text. Free tests check the picture files, a working
 * directory with other or no pictures, and the exit on close.
 */
#include "frames/FramesTestSupport.h"
#include "support/TestBoards.h"

#include "board/Position.h"
#include "frames/ButtonFrame.h"
#include "game/Game.h"

#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace tovrek {
namespace {

using namespace std::chrono_literals;

using test::square;

// The window runs where a person starts it, in the repository's root, so
// that it finds its pictures.
class ButtonFrameTest : public ::testing::Test {
protected:
    // Every test expects a shown window with its squares, so the frame is drawn before each one.
    void SetUp() override { frame->initDraw(); }

    // Redraws a game (with no players) that stands at the given board;
    // gives what the redraw wrote on standard output.
    std::string drawn(const Board& board)
    {
        // The game is kept as a member, not a local, because the frame keeps the game it last
        // redrew and getGame gives this very pointer.
        game = std::make_unique<Game>(nullptr, nullptr);
        game->setBoard(std::make_shared<const Board>(board));
        ::testing::internal::CaptureStdout();
        // A redraw prints the board and the last move for each square; capturing keeps this out of
        // the test log and lets a test compare it.
        frame->redraw(*game);
        return ::testing::internal::GetCapturedStdout();
    }

    ::testing::AssertionResult shows(std::string_view name, std::string_view picture) const
    {
        return test::showsPicture(square(*frame, name), picture);
    }
    QColor border(std::string_view name) const { return test::drawnBorder(square(*frame, name)); }

    // root is declared before frame, so it is built first and the window finds its pictures while
    // it is made; it is destroyed after the frame, so the old working directory comes back only
    // once the window is gone.
    test::WorkingDirectory root{test::repositoryRoot()};
    std::unique_ptr<ButtonFrame> frame = std::make_unique<ButtonFrame>();
    std::unique_ptr<Game> game;
};

TEST_F(ButtonFrameTest, IsVelmaranOf640By480WithFileSaveAndTheStatusWhite)
{
    // initDraw alone shows the window.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Velmaran");
    EXPECT_EQ(frame->size(), QSize(640, 480));

    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "File");
    const QList<QAction*> items = menus[0]->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    // The menu item must be the very action the frame hands out, not just one with the same text.
    EXPECT_EQ(items[0], frame->getSaveItem());
    EXPECT_EQ(items[0]->text(), "Save");
    EXPECT_EQ(items[0]->objectName(), "Save");

    EXPECT_EQ(frame->getStatusField().text(), "white");
    EXPECT_TRUE(frame->getStatusField().isReadOnly());
    EXPECT_TRUE(frame->getStatusField().font().bold());
}

TEST_F(ButtonFrameTest, TheWholeBoardAndTheStatusFitTheWindow)
{
    const QRect window = frame->rect();
    // mapTo gives the field's top-left corner in the window's coordinates; with the field's size,
    // this is the rectangle it covers there.
    const QRect status(frame->getStatusField().mapTo(frame.get(), QPoint(0, 0)), frame->getStatusField().size());
    EXPECT_TRUE(window.contains(status));
    for (QPushButton* button : frame->getAllButtons()) {
        const QRect place(button->mapTo(frame.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.contains(place)) << button->objectName().toStdString();
        // Every square ends at or above the top of the status field, so the board sits wholly
        // above it.
        EXPECT_LE(place.bottom(), status.top()) << button->objectName().toStdString();
    }
}

TEST_F(ButtonFrameTest, SquaresRunFromA1ToH8WithRankEightOnTopAndFileAOnTheLeft)
{
    const auto& buttons = frame->getAllButtons();
    ASSERT_EQ(buttons.size(), 64U);
    auto* grid = qobject_cast<QGridLayout*>(frame->getMainPanel()->layout());
    ASSERT_NE(grid, nullptr);
    // With squares numbered from 0 as a1 to 63 as h8, each button must be named after its index,
    // carry no text and sit in the grid row 9 - index / 8 and column index % 8: e2, index 12, goes
    // to row 8, column 4, and h8, index 63, goes to row 2.
    for (int index = 0; index < 64; ++index) {
        QPushButton* button = buttons[static_cast<std::size_t>(index)];
        EXPECT_EQ(button->objectName().toStdString(), Position::positionToString(index));
        EXPECT_TRUE(button->text().isEmpty());
        // Panel order is making order.
        ASSERT_EQ(grid->indexOf(button), index);
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, 9 - index / 8) << index;
        EXPECT_EQ(column, index % 8) << index;
    }
    // A smaller y is higher on the screen.
    EXPECT_LT(square(*frame, "a8").y(), square(*frame, "a1").y());
    EXPECT_LT(square(*frame, "a1").x(), square(*frame, "h1").x());
}

TEST_F(ButtonFrameTest, BeforeTheFirstRedrawEverySquareShowsTheEmptyPictureOfItsShade)
{
    // A square whose file and rank (from 0) add up to an even number is dark ("B"): a1 is 0 + 0
    // and e5 is 4 + 4; b1 (1 + 0) and h1 (7 + 0) are light ("W").
    for (const char* name : {"a1", "h8", "c1", "e5"}) {
        EXPECT_TRUE(shows(name, "EB.gif"));
    }
    for (const char* name : {"b1", "a2", "h1", "a8"}) {
        EXPECT_TRUE(shows(name, "EW.gif"));
    }
    // Before a redraw a square has the toolkit's own border, whose edge is not one plain colour.
    EXPECT_FALSE(border("e2").isValid());
}

TEST_F(ButtonFrameTest, TheFirstRedrawShowsTheInitialPositionWithBlackBorders)
{
    // A default Board is the initial position.
    drawn(Board());
    // A picture name is the piece's colour, the piece and the square's shade: "WRB" is the white
    // rook on dark a1, and "WQW" the white queen on light d1 (3 + 0 is odd).
    const std::pair<const char*, const char*> pictures[] = {
        {"a1", "WRB.gif"}, {"d1", "WQW.gif"}, {"e1", "WKB.gif"}, {"h1", "WRW.gif"}, {"b1", "WNW.gif"},
        {"c1", "WBB.gif"}, {"e2", "WPW.gif"}, {"d8", "BQB.gif"}, {"e8", "BKW.gif"}, {"g8", "BNW.gif"},
        {"f8", "BBB.gif"}, {"a8", "BRW.gif"}, {"d7", "BPW.gif"}, {"e4", "EW.gif"},  {"d4", "EB.gif"},
    };
    for (const auto& [name, picture] : pictures) {
        EXPECT_TRUE(shows(name, picture));
    }
    for (QPushButton* button : frame->getAllButtons()) {
        // With no move made yet, no square is marked, so every square is black.
        EXPECT_EQ(test::drawnBorder(*button), QColor(Qt::black)) << button->objectName().toStdString();
    }
    EXPECT_EQ(frame->getStatusField().text(), "white");
    EXPECT_EQ(frame->getGame(), game.get());
}

TEST_F(ButtonFrameTest, OnlyTheTargetOfTheLastMoveIsMarkedGreen)
{
    // After e2e4 the pawn stands on light e4 (4 + 3) and dark-numbered e2 is empty and light; the
    // status names the side to move.
    drawn(test::playFromStart({"e2e4"}));
    EXPECT_TRUE(shows("e4", "WPW.gif"));
    EXPECT_TRUE(shows("e2", "EW.gif"));
    for (QPushButton* button : frame->getAllButtons()) {
        const QColor expected = button->objectName() == "e4" ? QColor(Qt::green) : QColor(Qt::black);
        EXPECT_EQ(test::drawnBorder(*button), expected) << button->objectName().toStdString();
    }
    EXPECT_EQ(frame->getStatusField().text(), "black");

    // The next redraw takes the old mark away.
    drawn(test::playFromStart({"e2e4", "e7e5"}));
    EXPECT_EQ(border("e4"), QColor(Qt::black));
    EXPECT_EQ(border("e5"), QColor(Qt::green));
    // e5 is 4 + 4, even, so Black's pawn shows on the dark picture.
    EXPECT_TRUE(shows("e5", "BPB.gif"));
    EXPECT_TRUE(shows("e7", "EB.gif"));
    EXPECT_EQ(frame->getStatusField().text(), "white");
}

TEST_F(ButtonFrameTest, ARedrawWritesTheBoardAndTheLastMoveOncePerSquare)
{
    // The redraw is expected to print two lines for each of the 64 squares: the board's text and
    // its last move.
    const Board board = test::playFromStart({"e2e4"});
    std::string expected;
    for (int i = 0; i < 64; ++i) {
        expected += "board: " + board.toString() + "\n" + "lastMove: e2e4\n";
    }
    EXPECT_EQ(drawn(board), expected);

    // The initial position has no last move, which prints as "null"; each of the 64 occurrences is
    // preceded by the newline of its board line, so they cannot overlap and every one is counted.
    const std::string lines = drawn(Board());
    std::size_t nulls = 0;
    for (std::size_t at = lines.find("\nlastMove: null\n"); at != std::string::npos;
         at = lines.find("\nlastMove: null\n", at + 1)) {
        ++nulls;
    }
    EXPECT_EQ(nulls, 64U);
}

// A game played to its end by scripted players, then drawn.
struct ResultCase {
    // Names the test case and is its only printed form.
    const char* name;
    // The position the scripted game starts from.
    Board start;
    // The moves each player gives in turn; once its list runs out a player gives no move.
    std::vector<std::string> white;
    std::vector<std::string> black;
    // The text the status field must show after the game is drawn.
    const char* status;
};

// Lets the test framework print a case by its name rather than its bytes.
void PrintTo(const ResultCase& c, std::ostream* out)
{
    *out << c.name;
}

class ButtonFrameResultTest : public ButtonFrameTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ButtonFrameResultTest, TheStatusNamesTheResultWhateverSideIsToMove)
{
    const ResultCase& result = GetParam();
    Game played(std::make_shared<test::ScriptedStrategy>(result.white),
                std::make_shared<test::ScriptedStrategy>(result.black));
    played.setBoard(std::make_shared<const Board>(result.start));
    ::testing::internal::CaptureStdout();
    // run plays until the game is over and prints while it goes; the output is captured and thrown
    // away.
    played.run();
    ASSERT_TRUE(played.isOver());
    frame->redraw(played);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(frame->getStatusField().text(), result.status);
}

// The name generator makes each case's test name its name field, which must therefore be a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Results, ButtonFrameResultTest,
    ::testing::Values(
        // Black has no move with Black to move: White won.
        ResultCase{"WhiteWon", test::playFromStart({"e2e4"}), {}, {}, "White won"},
        ResultCase{"BlackWonByMate", Board(), {"f2f3", "g2g4"}, {"e7e5", "d8h4"}, "Black won"},
        // The king takes the last piece but kings: too little to mate.
        ResultCase{"Draw",
                   test::playedBoard("....k..."
                                     "........"
                                     "........"
                                     "........"
                                     "........"
                                     "........"
                                     "...p...."
                                     "...K....",
                                     true),
                   {"d1d2"},
                   {},
                   "Draw"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ButtonFrameTest, AClickTogglesTheSelectionBorder)
{
    // Before the first redraw a square has the toolkit's border: it selects.
    square(*frame, "a1").click();
    // A click selects a square even before the first redraw.
    EXPECT_EQ(border("a1"), QColor(Qt::red));

    drawn(test::playFromStart({"e2e4"}));
    square(*frame, "e2").click();
    EXPECT_EQ(border("e2"), QColor(Qt::red));
    // A second click on a selected square takes the red away.
    square(*frame, "e2").click();
    EXPECT_EQ(border("e2"), QColor(Qt::black));
    square(*frame, "e4").click();
    EXPECT_EQ(border("e4"), QColor(Qt::red));
    // The next redraw clears every selection.
    square(*frame, "d2").click();
    // Redrawing the same board clears the selections of d2 and e4, while e4 gets back its green as
    // the target of the last move.
    drawn(test::playFromStart({"e2e4"}));
    EXPECT_EQ(border("d2"), QColor(Qt::black));
    EXPECT_EQ(border("e4"), QColor(Qt::green));
}

TEST_F(ButtonFrameTest, ARedrawFromAnotherThreadIsDoneWhenItReturns)
{
    Game played(nullptr, nullptr);
    played.setBoard(std::make_shared<const Board>(test::playFromStart({"d2d4"})));
    ::testing::internal::CaptureStdout();
    // The redraw runs on a thread of its own while this thread keeps the toolkit's events going,
    // so any drawing it leaves to the toolkit's thread can still run.
    auto redrawn = std::async(std::launch::async, [&] { frame->redraw(played); });
    ASSERT_TRUE(test::processEventsUntil([&] { return redrawn.wait_for(0s) == std::future_status::ready; }));
    // get also passes on an exception thrown by the redraw; the checks after it show that
    // everything was drawn by the time redraw returned.
    redrawn.get();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(border("d4"), QColor(Qt::green));
    // d4 is 3 + 3, even, hence the dark picture.
    EXPECT_TRUE(shows("d4", "WPB.gif"));
    EXPECT_EQ(frame->getStatusField().text(), "black");
}

TEST_F(ButtonFrameTest, DrawGameRebuildsTheSquaresFromTheBoard)
{
    Game played(nullptr, nullptr);
    played.setBoard(std::make_shared<const Board>(test::playFromStart({"g1f3"})));
    // drawGame adds a fresh set of 64 squares, so there are 128; square() looks from the back and
    // so finds the new ones, while the old set is hidden.
    frame->drawGame(played);
    ASSERT_EQ(frame->getAllButtons().size(), 128U);
    EXPECT_TRUE(shows("f3", "WNW.gif"));
    // g1 is 6 + 0, even, so the emptied square shows the dark picture.
    EXPECT_TRUE(shows("g1", "EB.gif"));
    // Pictures only: no border and no status of the game.
    EXPECT_FALSE(border("f3").isValid());
    EXPECT_EQ(frame->getGame(), nullptr);
    EXPECT_FALSE(frame->getAllButtons().front()->isVisible());
    EXPECT_TRUE(square(*frame, "f3").isVisible());
}

TEST_F(ButtonFrameTest, AddActionListenerHearsEverySquare)
{
    std::vector<QString> heard;
    // Each listener hears every square's click, in click order, with the clicked button as source.
    frame->addActionListener([&](QObject* source) { heard.push_back(source->objectName()); });
    square(*frame, "c3").click();
    square(*frame, "h8").click();
    EXPECT_EQ(heard, (std::vector<QString>{"c3", "h8"}));
}

TEST(Pictures, TheTwentySixPicturesAreSquaresOfOneSize)
{
    // Every one of the 26 picture files must load and be square; the first file's size becomes the
    // size all the others must have.
    const std::filesystem::path images = test::repositoryRoot() / "images";
    QSize size;
    for (const std::string& name : test::pictureNames()) {
        const std::string file = (images / name).string();
        const QImage picture(QString::fromStdString(file));
        ASSERT_FALSE(picture.isNull()) << file;
        EXPECT_EQ(picture.width(), picture.height()) << file;
        if (size.isEmpty()) {
            size = picture.size();
        }
        EXPECT_EQ(picture.size(), size) << file;
    }
}

TEST(ButtonFrameFolderTest, SquaresShowThePicturesOfTheWorkingDirectory)
{
    // A folder whose pictures all carry another picture's name: each square
    // must show what its file holds there, not what the name suggests.
    test::TempDir dir;
    const std::filesystem::path images = dir.dir() / "images";
    std::filesystem::create_directory(images);
    const std::vector<std::string> names = test::pictureNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each file gets the contents of the next name in the list, and the last gets the first's,
        // so no name holds its own picture.
        std::filesystem::copy_file(test::repositoryRoot() / "images" / names[(i + 1) % names.size()],
                                   images / names[i]);
    }
    const test::WorkingDirectory cwd(dir.dir());
    ButtonFrame frame;
    frame.initDraw();
    // Before any redraw a1 already shows the picture that EB.gif holds in the new folder.
    EXPECT_TRUE(test::showsPicture(square(frame, "a1"), "EB.gif", images));
    Game game(nullptr, nullptr);
    ::testing::internal::CaptureStdout();
    // This game was never given a board, and the assertions below show that it is drawn in its
    // initial position.
    frame.redraw(game);
    ::testing::internal::GetCapturedStdout();
    for (const auto& [name, picture] :
         {std::pair{"a1", "WRB.gif"}, {"e1", "WKB.gif"}, {"e8", "BKW.gif"}, {"e4", "EW.gif"}}) {
        EXPECT_TRUE(test::showsPicture(square(frame, name), picture, images));
        // The rotation makes each picture differ from the repository's file of the same name.
        EXPECT_FALSE(test::showsPicture(square(frame, name), picture));
    }
}

TEST(ButtonFrameFolderTest, WithoutPicturesItSaysOnceWhichFolderItLookedInAndGoesOn)
{
    test::TempDir dir;
    const test::WorkingDirectory cwd(dir.dir());
    ::testing::internal::CaptureStderr();
    ButtonFrame frame;
    frame.initDraw();
    Game game(nullptr, nullptr);
    ::testing::internal::CaptureStdout();
    for (const Board& board : {Board(), test::playFromStart({"e2e4"})}) {
        game.setBoard(std::make_shared<const Board>(board));
        frame.redraw(game);
    }
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Once, however many squares and redraws lack their picture.
    const std::string folder = (std::filesystem::canonical(dir.dir()) / "images").string();
    const std::size_t said = err.find(folder);
    EXPECT_NE(said, std::string::npos) << err;
    // Searching again from just after the first find must find nothing, so the folder is named
    // only once; the status and the green mark show that drawing went on.
    EXPECT_EQ(err.find(folder, said + 1), std::string::npos) << err;
    EXPECT_EQ(frame.getStatusField().text(), "black");
    EXPECT_EQ(test::drawnBorder(square(frame, "e4")), QColor(Qt::green));
}

TEST(ButtonFrameDeathTest, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    // The block runs in a child process; std::exit(3) is reached only if closing the window does
    // not end the program, and would then fail the test with status 3.
    EXPECT_EXIT(
        {
            ButtonFrame frame;
            frame.initDraw();
            frame.close();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tovrek
