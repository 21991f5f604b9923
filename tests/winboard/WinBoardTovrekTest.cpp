/*
 * Drives WinBoardTovrek::run over in-memory streams and checks what it writes to the output and
 * error streams, the RunResult it returns and, through the bytes left unread, how far it read.
 * ScriptedStrategy and FailingStrategy stand in for the search: the first answers from a queue and
 * records each board and thread it was called with, the second throws on demand. Custom stream
 * buffers watch reading and writing byte by byte: WatchedInput snapshots the log at the first
 * read, LongLine serves an over-long line and counts the bytes taken, and FailingOutput refuses
 * writes beyond a set capacity.
 */
#include "winboard/WinBoardTovrek.h"

#include "board/BoardPool.h"
#include "search/StrategyException.h"
#include "support/LogCapture.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tovrek {
namespace {

using test::playFromStart;

// Answers each search with the next entry of its script: a move text, or
// "none" for no move. Remembers every board it was asked about and where.
class ScriptedStrategy : public Strategy {
public:
    explicit ScriptedStrategy(std::initializer_list<std::string> answers = {}) : script(answers) {}

    // The board and thread are recorded before the script is checked, so every call is counted,
    // including one that throws once the script is used up.
    std::optional<Move> makeMove(const Board& board) override
    {
        boards.push_back(board);
        threads.push_back(std::this_thread::get_id());
        if (script.empty()) {
            // An unexpected extra search surfaces as a StrategyException, which the driver answers
            // with a resignation rather than a move.
            throw StrategyException("the script has run out");
        }
        const std::string next = script.front();
        script.pop_front();
        if (next == "none") {
            return std::nullopt;
        }
        return Move(next);
    }

    std::vector<Board> boards;
    std::vector<std::thread::id> threads;

private:
    std::deque<std::string> script;
};

class FailingStrategy : public Strategy {
public:
    explicit FailingStrategy(std::function<void()> howToFail) : fail(std::move(howToFail)) {}
    std::optional<Move> makeMove(const Board&) override
    {
        // The move below is returned only if the supplied callable does not throw.
        fail();
        return Move("e7e5");
    }

private:
    std::function<void()> fail;
};

// One run's outcome: the result, both output streams, and the input bytes that the driver never
// consumed.
struct Dialogue {
    RunResult result;
    std::string out;
    std::string err;
    std::string unread;
};

// A fresh driver per call, so no state carries over between dialogues that share one strategy.
Dialogue talk(Strategy& strategy, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    WinBoardTovrek driver(strategy);
    const RunResult result = driver.run(in, out, err);
    // Copies what remains from the stream's current position, which shows exactly where the driver
    // stopped reading.
    return {result, out.str(), err.str(), std::string(std::istreambuf_iterator<char>(in), {})};
}

// The board printout: the eight board lines and an empty line.
std::string printed(const Board& board)
{
    return board.toString() + "\n";
}

// Spelled out rather than taken from Board().toString(), so a change to the printed form of the
// start position is caught here.
const std::string kInitialPrintout =
    "rnbqkbnr\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nRNBQKBNR\n\n";

// Hands out its text one byte per call and notes what the log held when the
// driver first asked for input.
class WatchedInput : public std::streambuf {
public:
    WatchedInput(std::string text, const test::LogCapture& log) : content(std::move(text)), capture(log) {}

    std::optional<std::vector<test::LogCapture::Line>> logAtFirstRead;

protected:
    // No get area is ever set, so every peek and every take reaches these two overrides one byte
    // at a time.
    int_type underflow() override { return peek(false); }
    int_type uflow() override { return peek(true); }

private:
    int_type peek(bool take)
    {
        // Only the first request fills the snapshot; later reads leave it as it was.
        if (!logAtFirstRead) {
            logAtFirstRead = capture.lines();
        }
        if (position >= content.size()) {
            return traits_type::eof();
        }
        return traits_type::to_int_type(take ? content[position++] : content[position]);
    }

    std::string content;
    std::size_t position = 0;
    const test::LogCapture& capture;
};

TEST(WinBoardTovrek, LogsStartOnceBeforeReadingAnything)
{
    const test::LogCapture log("tovrek.WinBoardTovrek");
    ScriptedStrategy strategy;
    WatchedInput input("new\nprint\n", log);
    std::istream in(&input);
    std::ostringstream out;
    std::ostringstream err;

    WinBoardTovrek driver(strategy);
    // Constructing the driver logs nothing; the start line has to come from run.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(driver.run(in, out, err), RunResult::EndOfInput);

    const std::vector<test::LogCapture::Line> started = {{log4cplus::INFO_LOG_LEVEL, "Tovrek started"}};
    ASSERT_TRUE(input.logAtFirstRead.has_value());
    // The start line was already in the log when input was first requested, and the check below
    // shows it was logged only once.
    EXPECT_EQ(*input.logAtFirstRead, started);
    EXPECT_EQ(log.lines(), started);
    EXPECT_EQ(out.str(), kInitialPrintout);
}

TEST(WinBoardTovrek, HandsTheStrategyTheOutputWithoutWritingToIt)
{
    ScriptedStrategy strategy;
    std::istringstream in("xboard\nprotover 2\nnew\n");
    std::ostringstream out;
    std::ostringstream err;
    WinBoardTovrek driver(strategy);
    EXPECT_EQ(driver.run(in, out, err), RunResult::EndOfInput);
    // The strategy holds the very stream passed to run, yet the protocol setup lines write nothing
    // to it.
    EXPECT_EQ(strategy.getThinkingOutput(), &out);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST(WinBoardTovrek, StartsAnEmptyBoardPool)
{
    // A pooled board that the driver's constructor should discard: had it survived, getBoard would
    // have counted a reuse.
    BoardPool::addBoard(Board());
    ScriptedStrategy strategy;
    const WinBoardTovrek driver(strategy);
    const auto reused = BoardPool::getBoardsReused();
    BoardPool::getBoard();
    EXPECT_EQ(BoardPool::getBoardsReused(), reused);
}

TEST(WinBoardTovrek, PrintsTheBoardOrNull)
{
    ScriptedStrategy strategy;
    // Before any "new" there is no game, and print writes "null".
    EXPECT_EQ(talk(strategy, "print\n").out, "null\n");
    EXPECT_EQ(talk(strategy, "print\nnew\nprint\n").out, "null\n" + kInitialPrintout);
}

TEST(WinBoardTovrek, AnswersAMoveAndPlaysIt)
{
    ScriptedStrategy strategy{"e7e5"};
    // The trailing carriage return of a CRLF line is trimmed before the move is read.
    const Dialogue d = talk(strategy, "new\ne2e4\r\nprint\n");
    EXPECT_EQ(d.result, RunResult::EndOfInput);
    EXPECT_EQ(d.out, "move e7e5\n" + printed(playFromStart({"e2e4", "e7e5"})));
    EXPECT_EQ(d.err, "");
    ASSERT_EQ(strategy.boards.size(), 1U);
    EXPECT_EQ(strategy.boards[0], playFromStart({"e2e4"}));
}

TEST(WinBoardTovrek, ThinksOnAThreadOfItsOwn)
{
    ScriptedStrategy strategy{"e7e5"};
    talk(strategy, "new\ne2e4\n");
    ASSERT_EQ(strategy.threads.size(), 1U);
    // The search ran on a thread other than the one that called run.
    EXPECT_NE(strategy.threads[0], std::this_thread::get_id());
}

TEST(WinBoardTovrek, ReadsTheMoveFromTheFirstFourCharactersAfterTrimming)
{
    const struct {
        const char* line;
        const char* move;
    } cases[] = {
        {"e2e4\n", "e2e4"},
        {"e2e4\r\n", "e2e4"},
        {" \t e2e4 \t\r\n", "e2e4"},
        {"e7e8q\n", "e7e8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedStrategy strategy{"a7a6"};
        const Dialogue d = talk(strategy, std::string("new\n") + c.line);
        EXPECT_EQ(d.out, "move a7a6\n");
        ASSERT_EQ(strategy.boards.size(), 1U);
        // The expected board applies only the first four characters, so the promotion letter in
        // "e7e8q" is ignored.
        EXPECT_EQ(strategy.boards[0], Board().applyMove(Move(c.move)));
    }
}

TEST(WinBoardTovrek, BlankLinesDoNothing)
{
    // Before "new" a line taken as a move would end the dialogue.
    for (const std::string& blank : {std::string("\n"), std::string("   \n"), std::string("\t\r\n"),
                                     std::string("\x01\x1f \x0b\n"), std::string("\0 \n", 3)}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        ScriptedStrategy strategy;
        const Dialogue d = talk(strategy, blank + "print\n");
        EXPECT_EQ(d.result, RunResult::EndOfInput);
        EXPECT_EQ(d.out, "null\n");
    }
}

TEST(WinBoardTovrek, IgnoresCommandsWithoutAnActionWord)
{
    const char* lines[] = {
        "xboard", "protover", "accepted", "rejected", "variant", "random", "playother", "white",
        "black", "level", "st", "sd", "nps", "time", "otim", "usermove", "?", "ping", "draw", "result",
        "setboard", "edit", "hint", "bk", "undo", "remove", "hard", "easy", "analyze", "name", "rating",
        "ics", "computer", "pause", "resume", "memory", "cores", "egtpath", "option",
        "usermove e2e4", "ping 7", "protover 2", "level 40 5 0", "result 1-0 {White mates}",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ScriptedStrategy strategy;
        // Each line sits between "new" and "print": an unchanged start printout and no search show
        // that the line did nothing.
        const Dialogue d = talk(strategy, std::string("new\n") + line + "\nprint\n");
        EXPECT_EQ(d.result, RunResult::EndOfInput);
        EXPECT_EQ(d.out, kInitialPrintout);
        EXPECT_EQ(d.err, "");
        EXPECT_TRUE(strategy.boards.empty());
    }
}

TEST(WinBoardTovrek, ActsOnTheFirstActionWordAnywhereInACommand)
{
    const struct {
        const char* input;
        std::initializer_list<std::string> script;
        const char* out;
    } cases[] = {
        {"new\nname Hugo\n", {"e2e4"}, "move e2e4\n"},
        {"new\nforce go\ne7e5\n", {"e2e4", "g1f3"}, "move e2e4\nmove g1f3\n"},
        // "go" is tested before "new", so there is no game to think about.
        {"new go\nprint\n", {"e2e4"}, "resign\nnull\n"},
        {"new\nresult * {print}\n", {}, kInitialPrintout.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ScriptedStrategy strategy(c.script);
        const Dialogue d = talk(strategy, c.input);
        EXPECT_EQ(d.result, RunResult::EndOfInput);
        EXPECT_EQ(d.out, c.out);
    }
}

TEST(WinBoardTovrek, PostAndNopostOnlySetTheThinkingFlag)
{
    const struct {
        bool before;
        const char* input;
        bool after;
    } cases[] = {
        {true, "nopost\n", false},
        {false, "post\n", true},
        {false, "post\nnopost\n", false},
        {false, "name postman\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ScriptedStrategy strategy;
        strategy.setThinkingOutputOn(c.before);
        const Dialogue d = talk(strategy, c.input);
        EXPECT_EQ(strategy.getThinkingOutputOn(), c.after);
        EXPECT_EQ(d.out, "");
    }
}

TEST(WinBoardTovrek, ForceAppliesMovesSilentlyUntilGo)
{
    ScriptedStrategy strategy{"g1f3", "f1c4"};
    const Dialogue d = talk(strategy, "new\nforce\ne2e4\ne7e5\nprint\ngo\nb8c6\n");
    // Forced moves are applied and printed but not answered; "go" makes the engine move for white,
    // and the later b8c6 is answered normally.
    EXPECT_EQ(d.out, printed(playFromStart({"e2e4", "e7e5"})) + "move g1f3\nmove f1c4\n");
    ASSERT_EQ(strategy.boards.size(), 2U);
    EXPECT_EQ(strategy.boards[0], playFromStart({"e2e4", "e7e5"}));
    EXPECT_EQ(strategy.boards[1], playFromStart({"e2e4", "e7e5", "g1f3", "b8c6"}));
}

TEST(WinBoardTovrek, NewRestartsTheGameAndEndsForceMode)
{
    ScriptedStrategy strategy{"e7e5", "g8f6"};
    const Dialogue d = talk(strategy, "new\ne2e4\nforce\nd2d4\nnew\nprint\ng1f3\n");
    // After the second "new", g1f3 gets a reply, so force mode ended, and the board the strategy
    // saw holds only that move.
    EXPECT_EQ(d.out, "move e7e5\n" + kInitialPrintout + "move g8f6\n");
    ASSERT_EQ(strategy.boards.size(), 2U);
    EXPECT_EQ(strategy.boards[1], playFromStart({"g1f3"}));
}

TEST(WinBoardTovrek, ResignsWithoutAMoveAndGoesOn)
{
    ScriptedStrategy strategy{"none", "d2d4"};
    const Dialogue d = talk(strategy, "new\ne2e4\nprint\ng8f6\n");
    EXPECT_EQ(d.result, RunResult::EndOfInput);
    // A resignation applies no move, as the printout after e2e4 shows, and the dialogue carries on
    // to answer the next move.
    EXPECT_EQ(d.out, "resign\n" + printed(playFromStart({"e2e4"})) + "move d2d4\n");
    EXPECT_EQ(d.err, "");
}

TEST(WinBoardTovrek, ResignsWhenTheStrategyFails)
{
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* err;
    } cases[] = {
        {"strategy failure", [] { throw StrategyException("search broke"); },
         "tovrek.StrategyException: search broke\n"},
        {"run-time failure", [] { throw std::runtime_error("boom"); }, "std::runtime_error: boom\n"},
        {"not a std::exception", [] { throw 42; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingStrategy strategy(c.fail);
        const Dialogue d = talk(strategy, "new\ne2e4\nprint\n");
        EXPECT_EQ(d.result, RunResult::EndOfInput);
        EXPECT_EQ(d.out, "resign\n" + printed(playFromStart({"e2e4"})));
        if (c.err != nullptr) {
            EXPECT_EQ(d.err, c.err);
        } else {
            EXPECT_FALSE(d.err.empty());
        }
    }
}

TEST(WinBoardTovrek, GoBeforeNewResigns)
{
    ScriptedStrategy strategy{"e2e4"};
    const Dialogue d = talk(strategy, "go\nnew\nprint\n");
    EXPECT_EQ(d.result, RunResult::EndOfInput);
    // The strategy is never asked; the driver resigns, writes one line to the error stream and
    // still handles "new" afterwards.
    EXPECT_EQ(d.out, "resign\n" + kInitialPrintout);
    EXPECT_FALSE(d.err.empty());
    EXPECT_EQ(d.err.back(), '\n');
    EXPECT_TRUE(strategy.boards.empty());
}

TEST(WinBoardTovrek, AFailingLineEndsTheDialogueWithItsTraceOnTheOutput)
{
    const struct {
        const char* name;
        const char* input;
        const char* trace;
        const char* unread;
    } cases[] = {
        {"short move", "new\ne2\nprint\n", "std::out_of_range: ", "print\n"},
        {"short after trimming", "new\nforce\n e2e \r\nprint\n", "std::out_of_range: ", "print\n"},
        {"from square off the board", "new\ni9e4\nprint\n", "std::out_of_range: ", "print\n"},
        {"to square off the board", "new\ne2e9\nprint\n", "std::out_of_range: ", "print\n"},
        {"commands are case-sensitive", "new\nQUIT\nprint\n", "std::out_of_range: ", "print\n"},
        {"non-ASCII is no padding", "new\n\xa0" "e2e4\nprint\n", "std::out_of_range: ", "print\n"},
        {"move before new", "e2e4\nnew\nprint\n", "std::logic_error: ", "new\nprint\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStrategy strategy{"e7e5"};
        const Dialogue d = talk(strategy, c.input);
        EXPECT_EQ(d.result, RunResult::Failure);
        // rfind from position 0 is a prefix test: the trace starts with the exception's type name.
        EXPECT_EQ(d.out.rfind(c.trace, 0), 0U) << d.out;
        // The only newline is the final character, so the trace is a single line.
        EXPECT_EQ(d.out.find('\n'), d.out.size() - 1) << d.out;
        EXPECT_EQ(d.unread, c.unread);
        EXPECT_EQ(d.err, "");
        EXPECT_TRUE(strategy.boards.empty());
    }
}

TEST(WinBoardTovrek, QuitEndsTheDialogueAtOnce)
{
    for (const char* input : {"quit\nprint\n", "new\n  quit\r\nprint\n", "new\nresult 1-0 {quit}\nprint\n",
                              "new\ngo quit\nprint\n"}) {
        SCOPED_TRACE(input);
        ScriptedStrategy strategy{"e2e4"};
        const Dialogue d = talk(strategy, input);
        EXPECT_EQ(d.result, RunResult::Quit);
        EXPECT_EQ(d.out, "");
        EXPECT_EQ(d.unread, "print\n");
        EXPECT_TRUE(strategy.boards.empty());
    }
}

TEST(WinBoardTovrek, EndOfInputEndsTheDialogueAndLeavesAnUnfinishedLine)
{
    // A last line without its newline is never acted on, even "print" or a move after "new".
    for (const char* input : {"", "new\n", "print", "new\ne2e4", "new\ne2e4\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(input)));
        ScriptedStrategy strategy{"e7e5"};
        const Dialogue d = talk(strategy, input);
        EXPECT_EQ(d.result, RunResult::EndOfInput);
        EXPECT_EQ(d.out, "");
        EXPECT_TRUE(strategy.boards.empty());
    }
}

TEST(WinBoardTovrek, ATraceIsOneLineOfPlainTextWhateverTheInputHeld)
{
    const struct {
        const char* name;
        std::string line;
        const char* shown;
    } cases[] = {
        {"carriage return", "a\rb", "\"a\\rb\""},
        {"tab", "a\tb", "\"a\\tb\""},
        {"escape", "a\x1b" "J", "\"a\\x1BJ\""},
        {"delete", "a\x7f" "b", "\"a\\x7Fb\""},
        {"non-ASCII", "\xc3\xa9", "\"\\xC3\\xA9\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStrategy strategy;
        const Dialogue d = talk(strategy, "new\n" + c.line + "\n");
        EXPECT_EQ(d.result, RunResult::Failure);
        EXPECT_NE(d.out.find(c.shown), std::string::npos) << d.out;
        ASSERT_FALSE(d.out.empty());
        EXPECT_EQ(d.out.back(), '\n');
        for (const char byte : d.out.substr(0, d.out.size() - 1)) {
            // char is signed on most platforms, so a raw byte above 0x7F compares as negative and
            // fails this check just as a control byte does.
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << d.out;
        }
    }
}

// Hands out `length` bytes of one character, then `rest`; counts what was taken.
class LongLine : public std::streambuf {
public:
    LongLine(std::size_t length, std::string rest) : runLength(length), tail(std::move(rest)) {}

    std::size_t taken() const { return position; }

protected:
    int_type underflow() override { return next(false); }
    int_type uflow() override { return next(true); }

private:
    int_type next(bool take)
    {
        // The stream ends after the run and then the tail, which may hold the line's newline.
        if (position >= runLength + tail.size()) {
            return traits_type::eof();
        }
        const char c = position < runLength ? 'a' : tail[position - runLength];
        // A peek returns the byte without advancing; only a take moves on.
        position += take ? 1 : 0;
        return traits_type::to_int_type(c);
    }

    std::size_t runLength;
    std::string tail;
    std::size_t position = 0;
};

TEST(WinBoardTovrek, ALineUpTo64KiBIsHandledAndALongerOneFailsBeforeItIsReadWhole)
{
    // Padding around a command is trimmed away: at the bound it still acts.
    ScriptedStrategy strategy;
    // "print" plus 65531 spaces is exactly 65536 bytes before the newline, and trimming still
    // leaves "print".
    const std::string atTheBound = "print" + std::string(65536 - 5, ' ');
    Dialogue d = talk(strategy, atTheBound + "\nprint\n");
    EXPECT_EQ(d.result, RunResult::EndOfInput);
    EXPECT_EQ(d.out, "null\nnull\n");

    d = talk(strategy, atTheBound + " \nprint\n");
    // One more space makes 65537 bytes, which fails with length_error.
    EXPECT_EQ(d.result, RunResult::Failure);
    EXPECT_EQ(d.out.rfind("std::length_error: ", 0), 0U) << d.out;
    EXPECT_EQ(d.out.find('\n'), d.out.size() - 1) << d.out;
    // The unread newline shows that reading stopped at byte 65537, before the end of the line.
    EXPECT_EQ(d.unread, "\nprint\n");

    // Had the line been held whole, all of it would have been read.
    LongLine endless(std::size_t{1} << 20, "\nprint\n");
    std::istream in(&endless);
    std::ostringstream out;
    std::ostringstream err;
    WinBoardTovrek driver(strategy);
    EXPECT_EQ(driver.run(in, out, err), RunResult::Failure);
    EXPECT_EQ(out.str().rfind("std::length_error: ", 0), 0U) << out.str();
    // Of the 1 MiB run only 65537 bytes were taken: the bound plus the one byte that showed the
    // line was too long.
    EXPECT_EQ(endless.taken(), 65537U);
}

// Takes the first `room` bytes, then refuses every further byte, as standard
// output does on a full disc or a pipe that nobody reads any more.
class FailingOutput : public std::streambuf {
public:
    explicit FailingOutput(std::size_t room) : capacity(room) {}

    std::string text;

protected:
    int_type overflow(int_type c) override
    {
        // No put area is set, so every byte reaches overflow; returning eof makes the ostream set
        // badbit, which is what the driver must notice.
        if (traits_type::eq_int_type(c, traits_type::eof()) || text.size() >= capacity) {
            return traits_type::eof();
        }
        text.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::size_t capacity;
};

TEST(WinBoardTovrek, AFailedWriteEndsTheDialogueWithOneLineOnTheErrorStream)
{
    const struct {
        const char* name;
        const char* input;
        std::size_t room;
        const char* written;
        const char* unread;
    } cases[] = {
        {"the board printout", "new\nprint\nprint\n", 0, "", "print\n"},
        {"the engine's answer", "new\ne2e4\nprint\n", 0, "", "print\n"},
        {"the trace of a failing line", "new\ne2\nprint\n", 0, "", "print\n"},
        {"a later answer", "print\nprint\nprint\n", 5, "null\n", "print\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStrategy strategy{"e7e5"};
        FailingOutput failing(c.room);
        std::ostream out(&failing);
        std::istringstream in(c.input);
        std::ostringstream err;
        WinBoardTovrek driver(strategy);
        // Whichever write fails, the run ends with Failure, keeps only what fitted, and reports
        // one line on the error stream.
        EXPECT_EQ(driver.run(in, out, err), RunResult::Failure);
        EXPECT_EQ(failing.text, c.written);
        EXPECT_EQ(err.str().rfind("Standard output failed", 0), 0U) << err.str();
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
        // Reading stopped right after the line whose answer could not be written.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread);
    }
}

} // namespace
} // namespace tovrek
