#pragma once

#include "board/Board.h"
#include "board/Move.h"
#include "search/Strategy.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tovrek {

// How a dialogue ended; the console entry turns it into the exit status.
enum class RunResult {
    Quit,       // a "quit" line
    EndOfInput, // the front end closed our input
    Failure     // a line failed (its trace is on the output stream), or the
                // output stream did (one line on the error stream says so)
};

// The WinBoard console driver: reads the front end's lines, keeps the
// current position, applies the opponent's moves and answers with the
// strategy's, which it asks for on a thinking thread of its own.
class WinBoardTovrek {
public:
    // The player must outlive the driver. Starts a new, empty board pool.
    explicit WinBoardTovrek(Strategy& player);
    WinBoardTovrek(const WinBoardTovrek&) = delete;
    WinBoardTovrek& operator=(const WinBoardTovrek&) = delete;

    // Reads lines from `in` until "quit", end of input or a failing line.
    // Answers, the board printout and the trace of a failing line go to
    // `output`; traces of failed searches go to `errors`. A line longer than
    // kMaxLineLength bytes fails before it is read to its end. A write to
    // `output` that fails ends the dialogue too, with one line on `errors`.
    RunResult run(std::istream& in, std::ostream& output, std::ostream& errors);

    // The longest input line, line feed not counted.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    // Reads "log4cplus.properties" from the working directory; without it
    // logging stays unconfigured and log4cplus says nothing. Meant to be
    // called once, at start.
    static void configureLogging();

private:
    // The protocol words we recognise. A line containing any of them is a
    // command, never a move; only a few of them do anything. The command
    // table keeps its long-standing name, capitals and all, on purpose.
    static constexpr std::array<std::string_view, 46> KEYWORDS = {
        "xboard", "protover", "accepted", "rejected", "new",    "variant", "quit",     "random",
        "force",  "go",       "playother", "white",   "black",  "level",   "st",       "sd",
        "nps",    "time",     "otim",     "usermove", "?",      "ping",    "draw",     "result",
        "setboard", "edit",   "hint",     "bk",       "undo",   "remove",  "hard",     "easy",
        "post",   "nopost",   "analyze",  "name",     "rating", "ics",     "computer", "pause",
        "resume", "memory",   "cores",    "egtpath",  "option", "print",
    };
    // An empty word would make every line a command.
    static_assert(std::ranges::none_of(KEYWORDS, &std::string_view::empty));

    enum class Outcome { Continue, Quit };

    RunResult readLines(std::istream& in);
    Outcome process(std::string_view line);
    void processMove(std::string_view text);
    void makeMove();
    // The thinking thread's body.
    void think();

    // Writes one line on the output stream and flushes it; throws when the stream fails.
    void writeLine(std::string_view text);

    std::optional<Board> board;
    Strategy& strategy;
    std::optional<Move> move;
    bool forceModeOn = false;

    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

} // namespace tovrek
