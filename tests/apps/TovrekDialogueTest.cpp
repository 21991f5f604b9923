// The real console engine, started as a front end starts it: a child process
// with pipes on its standard streams and a working directory of its own.
#include "EngineProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tovrek::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;

#if TOVREK_SANITIZED
// A search from the start position takes seconds under the sanitizers.
constexpr auto kAnswerTime = 180s;
// Quitting needs no search, so the exit wait is shorter than the answer wait.
constexpr auto kExitTime = 60s;
#else
constexpr auto kAnswerTime = 30s;
constexpr auto kExitTime = 10s;
#endif

// MatchesRegex must match the whole line, so anything around the move fails the match.
const char* const kMoveLine = "move [a-h][1-8][a-h][1-8]";

// The rank digit of an answer's from square: tells which side moved.
char fromRank(const std::string& answer)
{
    // "move " fills indices 0 to 4 and the from square's file is at 5, so 6 is its rank. at throws
    // on a shorter line instead of reading past its end.
    return answer.at(6);
}

// Everything one whole run left: the output lines not read, all of standard error, and how the
// process ended.
struct Dialogue {
    std::vector<std::string> out;
    std::string err;
    ExitStatus exit;
};

class TovrekProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing X's in place, so the string is both the buffer and the new
        // directory's name. Each test gets a directory of its own for its logging files.
        std::string pattern = (fs::temp_directory_path() / "tovrek-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload, so a failed removal cannot throw from TearDown.
        fs::remove_all(dir, ignored);
    }

    EngineProcess start(const std::vector<std::string>& arguments = {}) const
    {
        return EngineProcess(TOVREK_EXE, dir, arguments);
    }

    // Sends the whole input at once, as a front end may, and collects
    // everything until the engine ends.
    Dialogue talk(const std::string& input, bool closeInput = false,
                  const std::vector<std::string>& arguments = {}) const
    {
        EngineProcess engine = start(arguments);
        // The result is not checked; an engine that ended early shows in its output and exit
        // status instead.
        engine.send(input);
        if (closeInput) {
            engine.closeInput();
        }
        // Waits until the engine closes its output and exits, or kills it after kAnswerTime.
        // Without "quit" or closeInput, it would wait on its input until killed.
        std::vector<std::string> out = engine.finish(kAnswerTime);
        return {std::move(out), engine.errorOutput(), engine.exitStatus()};
    }

    void writeFile(const std::string& name, const std::string& text) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the engine starts.
        std::ofstream(dir / name) << text;
    }

    std::string readFile(const std::string& name) const
    {
        std::ifstream file(dir / name);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(TovrekProcess, AnswersTheOpponentsMoveWithOneMoveLine)
{
    const Dialogue d = talk("new\ne2e4\nquit\n");

    // ElementsAre with one matcher requires exactly one output line, so an extra line fails as
    // well.
    ASSERT_THAT(d.out, ElementsAre(MatchesRegex(kMoveLine))) << d.err;
    // White played e2e4, so Black's answer starts on rank 7 or 8.
    EXPECT_THAT(fromRank(d.out[0]), ::testing::AnyOf('7', '8')) << "the answer must be Black's";
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

TEST_F(TovrekProcess, GoAfterForcedMovesAnswersForTheSideToMove)
{
    EngineProcess engine = start();
    engine.send("new\nforce\ne2e4\nprint\n");

    // The forced move is on the board and got no answer.
    std::vector<std::string> board;
    // print writes ranks 8 down to 1 and then an empty line: nine lines, all read before "go" is
    // sent.
    for (int i = 0; i < 9; ++i) {
        const auto line = engine.readLine(kAnswerTime);
        ASSERT_TRUE(line) << "board printout cut short: " << engine.errorOutput();
        board.push_back(*line);
    }
    // The pawn on e4 and the empty e2 show the forced move was made. Reading the printout as the
    // first lines shows no "move" line came before it.
    EXPECT_THAT(board, ElementsAre("rnbqkbnr", "pppppppp", "........", "........", "....P...", "........", "PPPP.PPP",
                                   "RNBQKBNR", ""));

    engine.send("go\n");
    const auto answer = engine.readLine(kAnswerTime);
    ASSERT_TRUE(answer) << engine.errorOutput();
    EXPECT_THAT(*answer, MatchesRegex(kMoveLine));
    EXPECT_THAT(fromRank(*answer), ::testing::AnyOf('7', '8')) << "Black is to move after the forced e2e4";

    engine.send("quit\n");
    // Nothing may be left unread after quit.
    EXPECT_THAT(engine.finish(kExitTime), IsEmpty());
    EXPECT_TRUE(engine.exitStatus().exitedWith(0)) << engine.exitStatus();
}

TEST_F(TovrekProcess, NewThenQuitWritesNothingAndExitsWithZero)
{
    const Dialogue d = talk("new\nquit\n");

    EXPECT_THAT(d.out, IsEmpty());
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

TEST_F(TovrekProcess, MoveBeforeNewEndsTheDialogueWithATraceOnStandardOutput)
{
    // Had the lines after the failing one been read, "new" and e2e4 would
    // have drawn an answer and "quit" an exit status of 0.
    const Dialogue d = talk("e2e4\nnew\ne2e4\nquit\n");

    // The engine stops at the first failing line. So the later lines draw no move answer, and the
    // status is not zero.
    EXPECT_THAT(d.out, Not(IsEmpty())) << "no trace: " << d.err;
    EXPECT_THAT(d.out, Not(::testing::Contains(MatchesRegex(kMoveLine))));
    EXPECT_FALSE(d.exit.timedOut);
    EXPECT_TRUE(d.exit.code.has_value()) << d.exit;
    // value_or(0) makes a missing exit code fail this check too.
    EXPECT_NE(d.exit.code.value_or(0), 0) << "a failed dialogue must not look like a clean quit";
}

// The front end closing our input is as good as "quit"; a line that never got
// its line feed is never handled.
class EndOfInput : public TovrekProcess, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndOfInput, EndsTheProcessWithZero)
{
    // Closing the input right after the text lets the engine see end of input where a front end
    // would stop.
    const Dialogue d = talk(GetParam(), true);

    EXPECT_THAT(d.out, IsEmpty());
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

// The last case has no final line feed, so its e2e4 is never handled and no answer comes.
INSTANTIATE_TEST_SUITE_P(TovrekProcess, EndOfInput, ::testing::Values("", "new\n", "new\nforce\ne2e4\n", "new\ne2e4"));

// Standard output that fails: a full disc, closed from the start, or a pipe
// whose reader has gone (the default action of SIGPIPE would end the engine
// without a word).
struct BrokenOutputCase {
    const char* name;
    EngineProcess::Output output;
    bool readerGone;
};

void PrintTo(const BrokenOutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenOutput : public TovrekProcess, public ::testing::WithParamInterface<BrokenOutputCase> {};

TEST_P(BrokenOutput, EndsTheDialogueWithOneLineOnStandardErrorAndStatusOne)
{
    EngineProcess engine(TOVREK_EXE, dir, {}, GetParam().output);
    if (GetParam().readerGone) {
        // Our read end is closed before the engine writes. Its first write then fails with EPIPE,
        // or under SIGPIPE's default action would end it silently.
        engine.closeOutput();
    }
    // print writes at once, so the broken stream is met before quit.
    engine.send("new\nprint\nquit\n");
    engine.finish(kExitTime);

    EXPECT_TRUE(engine.exitStatus().exitedWith(1)) << engine.exitStatus();
    const std::string& err = engine.errorOutput();
    // The second search starts just past the first find, so the message must appear exactly once.
    const auto said = err.find("Standard output failed");
    EXPECT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find("Standard output failed", said + 1), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(TovrekProcess, BrokenOutput,
                         ::testing::Values(BrokenOutputCase{"Full", EngineProcess::Output::Full, false},
                                           BrokenOutputCase{"Closed", EngineProcess::Output::Closed, false},
                                           BrokenOutputCase{"ReaderGone", EngineProcess::Output::Pipe, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TovrekProcess, SecondGameInOneProcessIsPlayedWithTheSameEngine)
{
    EngineProcess engine = start();
    engine.send("new\ne2e4\n");
    const auto reply = engine.readLine(kAnswerTime);
    ASSERT_TRUE(reply) << engine.errorOutput();
    EXPECT_THAT(*reply, MatchesRegex(kMoveLine));

    // Twice the engine takes White from the start position; what it keeps
    // from earlier searches must not turn the answer into "resign".
    for (int game = 2; game <= 3; ++game) {
        // Each game starts with "new" then "go", so the engine plays White from the start
        // position.
        engine.send("new\ngo\n");
        const auto opening = engine.readLine(kAnswerTime);
        ASSERT_TRUE(opening) << "game " << game << ": " << engine.errorOutput();
        EXPECT_THAT(*opening, MatchesRegex(kMoveLine)) << "game " << game;
        // White's first move leaves rank 1 or 2.
        EXPECT_THAT(fromRank(*opening), ::testing::AnyOf('1', '2')) << "game " << game;
    }

    engine.send("quit\n");
    EXPECT_THAT(engine.finish(kExitTime), IsEmpty());
    EXPECT_TRUE(engine.exitStatus().exitedWith(0)) << engine.exitStatus();
}

TEST_F(TovrekProcess, CommandLineArgumentsChangeNothing)
{
    const std::string input = "new\ne2e4\nprint\nquit\n";
    const Dialogue plain = talk(input);
    // The arguments include protocol words and an empty string; the dialogue must depend on
    // standard input alone.
    const Dialogue withArguments = talk(input, false, {"-h", "--version", "quit", "new", "e2e4", ""});

    // One move line plus the nine lines of the printout.
    ASSERT_EQ(plain.out.size(), 10u) << plain.err;
    EXPECT_EQ(withArguments.out, plain.out);
    EXPECT_TRUE(plain.exit.exitedWith(0)) << plain.exit;
    EXPECT_TRUE(withArguments.exit.exitedWith(0)) << withArguments.exit;
}

TEST_F(TovrekProcess, WithoutALoggingConfigurationNothingIsSaidOnStandardError)
{
    const Dialogue d = talk("new\ne2e4\nquit\n");

    EXPECT_THAT(d.out, ElementsAre(MatchesRegex(kMoveLine)));
    // The fresh directory holds no log4cplus.properties.
    EXPECT_EQ(d.err, "");
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

TEST_F(TovrekProcess, AFaultyLoggingConfigurationGetsTheLibrarysOwnWords)
{
    // Names an appender class that does not exist. log4cplus reports that on standard error while
    // the game goes on.
    writeFile("log4cplus.properties", "log4cplus.rootLogger=DEBUG, broken\n"
                                      "log4cplus.appender.broken=log4cplus::NoSuchAppender\n");

    const Dialogue d = talk("new\ne2e4\nquit\n");

    EXPECT_THAT(d.out, ElementsAre(MatchesRegex(kMoveLine)));
    EXPECT_THAT(d.err, HasSubstr("log4cplus:ERROR"));
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

TEST_F(TovrekProcess, ConsoleAppenderAimedAtStandardOutputLeavesItToTheProtocol)
{
    // logToStdErr=false aims the console appender at standard output, where log lines would break
    // the protocol.
    writeFile("log4cplus.properties", "log4cplus.rootLogger=DEBUG, console\n"
                                      "log4cplus.appender.console=log4cplus::ConsoleAppender\n"
                                      "log4cplus.appender.console.logToStdErr=false\n"
                                      "log4cplus.appender.console.layout=log4cplus::PatternLayout\n"
                                      "log4cplus.appender.console.layout.ConversionPattern=LOG %p %c - %m%n\n");

    const Dialogue d = talk("new\ne2e4\nquit\n");

    EXPECT_THAT(d.out, ElementsAre(MatchesRegex(kMoveLine)));
    // The log lines were written, only elsewhere.
    EXPECT_THAT(d.err, HasSubstr("Tovrek started"));
    EXPECT_THAT(d.err, HasSubstr("Evaluation = "));
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
}

TEST_F(TovrekProcess, FileAppenderGetsTheStartAndTheEvaluation)
{
    writeFile("log4cplus.properties", "log4cplus.rootLogger=DEBUG, file\n"
                                      "log4cplus.appender.file=log4cplus::FileAppender\n"
                                      "log4cplus.appender.file.File=tovrek.log\n"
                                      "log4cplus.appender.file.layout=log4cplus::PatternLayout\n"
                                      "log4cplus.appender.file.layout.ConversionPattern=%p %c - %m%n\n");

    const Dialogue d = talk("new\ne2e4\nquit\n");

    EXPECT_THAT(d.out, ElementsAre(MatchesRegex(kMoveLine)));
    EXPECT_TRUE(d.exit.exitedWith(0)) << d.exit;
    const std::string log = readFile("tovrek.log");
    // The pattern gives the level, the logger name and the message. So both the driver's logger
    // and the strategy's logger must have written.
    EXPECT_THAT(log, HasSubstr("INFO tovrek.WinBoardTovrek - Tovrek started\n"));
    EXPECT_THAT(log, HasSubstr("INFO tovrek.BacktrackStrategy - Evaluation = "));
}

TEST_F(TovrekProcess, SigintWhileWaitingForInputDoesNotEndTheEngine)
{
    EngineProcess engine = start();
    // An answer shows the engine is past its start-up and reading lines.
    engine.send("print\n");
    // Before "new" there is no board, and print answers "null"; any answer proves the engine is
    // reading.
    ASSERT_EQ(engine.readLine(kExitTime), "null") << engine.errorOutput();

    // The child starts with SIGINT at its default action, so only the engine's own handling can
    // keep it alive.
    ASSERT_EQ(::kill(engine.pid(), SIGINT), 0);

    engine.send("print\n");
    // A second answer after the signal shows the engine kept reading lines.
    EXPECT_EQ(engine.readLine(kExitTime), "null") << engine.errorOutput();
    engine.send("quit\n");
    EXPECT_THAT(engine.finish(kExitTime), IsEmpty());
    EXPECT_TRUE(engine.exitStatus().exitedWith(0)) << engine.exitStatus();
}

} // namespace
} // namespace tovrek::test
