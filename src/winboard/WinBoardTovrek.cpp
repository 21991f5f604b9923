#include "winboard/WinBoardTovrek.h"

#include "board/BoardPool.h"
#include "board/FailureTrace.h"

#include <log4cplus/configurator.h>
#include <log4cplus/helpers/loglog.h>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>

namespace tovrek {

namespace {

log4cplus::Logger& logger()
{
    static log4cplus::Logger instance = log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("tovrek.WinBoardTovrek"));
    return instance;
}

// Front ends end lines with CR LF or LF and may pad them; every byte up to
// and including the space counts as padding.
std::string_view trim(std::string_view text)
{
    const auto isPadding = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isPadding(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isPadding(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

void writeLineTo(std::ostream& stream, std::string_view text)
{
    stream << text << '\n';
    stream.flush();
}

// The protocol's output is gone (a full disc, a pipe that nobody reads any
// more): the front end has lost us, and a trace written there would be lost too.
class OutputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

WinBoardTovrek::WinBoardTovrek(Strategy& player) : strategy(player)
{
    BoardPool::initPool();
}

void WinBoardTovrek::configureLogging()
{
    constexpr const char* kProperties = "log4cplus.properties";
    std::error_code unknown;
    if (std::filesystem::status(kProperties, unknown).type() == std::filesystem::file_type::not_found) {
        // No configuration means no logging, which is no fault: log4cplus
        // would still say so, and again at the first log line, on the
        // standard error of every engine started without the file.
        log4cplus::helpers::LogLog::getLogLog()->setQuietMode(true);
        return;
    }
    // A file that is there but faulty gets the library's own messages.
    log4cplus::helpers::LogLog::getLogLog()->setQuietMode(false);
    log4cplus::PropertyConfigurator::doConfigure(kProperties);
}

RunResult WinBoardTovrek::run(std::istream& in, std::ostream& output, std::ostream& errors)
{
    out = &output;
    err = &errors;
    LOG4CPLUS_INFO(logger(), LOG4CPLUS_TEXT("Tovrek started"));
    strategy.setThinkingOutput(&output);

    try {
        try {
            return readLines(in);
        } catch (const OutputFailure&) {
            throw;
        } catch (const std::exception& e) {
            writeLine(failureTrace(e));
            return RunResult::Failure;
        }
    } catch (const OutputFailure& e) {
        writeLineTo(*err, e.what());
        return RunResult::Failure;
    }
}

RunResult WinBoardTovrek::readLines(std::istream& in)
{
    using Traits = std::istream::traits_type;

    std::streambuf* const input = in.rdbuf();
    if (input == nullptr) {
        return RunResult::EndOfInput;
    }
    // A line is handled the moment its line feed arrives; whatever follows
    // the last line feed is never handled.
    std::string line;
    for (;;) {
        const Traits::int_type read = input->sbumpc();
        if (Traits::eq_int_type(read, Traits::eof())) {
            return RunResult::EndOfInput;
        }
        const char c = Traits::to_char_type(read);
        if (c != '\n' && line.size() == kMaxLineLength) {
            // No command or move comes near this; an endless line must not fill the memory.
            throw std::length_error("an input line is longer than " + std::to_string(kMaxLineLength) + " bytes");
        }
        line.push_back(c);
        if (c == '\n') {
            if (process(line) == Outcome::Quit) {
                return RunResult::Quit;
            }
            line.clear();
        }
    }
}

WinBoardTovrek::Outcome WinBoardTovrek::process(std::string_view line)
{
    const std::string_view text = trim(line);
    if (text.empty()) {
        return Outcome::Continue;
    }
    const bool isCommand =
        std::any_of(KEYWORDS.begin(), KEYWORDS.end(), [text](std::string_view word) { return contains(text, word); });
    if (!isCommand) {
        processMove(text);
        return Outcome::Continue;
    }

    // First action word wins; "nopost" must be looked at before "post".
    if (contains(text, "quit")) {
        return Outcome::Quit;
    }
    if (contains(text, "go")) {
        forceModeOn = false;
        makeMove();
    } else if (contains(text, "new")) {
        forceModeOn = false;
        board = Board();
    } else if (contains(text, "force")) {
        forceModeOn = true;
    } else if (contains(text, "print")) {
        writeLine(board ? board->toString() : "null");
    } else if (contains(text, "nopost")) {
        strategy.setThinkingOutputOn(false);
    } else if (contains(text, "post")) {
        strategy.setThinkingOutputOn(true);
    }
    return Outcome::Continue;
}

void WinBoardTovrek::processMove(std::string_view text)
{
    move = Move(text);
    if (!board) {
        throw std::logic_error("no game: a move arrived before \"new\"");
    }
    // The front end judges legality; we only keep the position in step.
    board = board->applyMove(*move);
    if (!forceModeOn) {
        makeMove();
    }
}

void WinBoardTovrek::makeMove()
{
    std::thread thinking([this] { think(); });
    thinking.join();

    if (move) {
        writeLine("move " + move->toString());
        board = board.value().applyMove(*move);
    } else {
        writeLine("resign");
    }
}

void WinBoardTovrek::think()
{
    // Nothing may escape a thread's body; a failed search is answered with
    // "resign" and the dialogue goes on.
    try {
        if (!board) {
            throw std::logic_error("no game to think about: \"new\" has not arrived");
        }
        move = strategy.makeMove(*board);
    } catch (const std::exception& e) {
        move.reset();
        writeLineTo(*err, failureTrace(e));
    } catch (...) {
        move.reset();
        writeLineTo(*err, "unknown failure while thinking");
    }
}

void WinBoardTovrek::writeLine(std::string_view text)
{
    errno = 0;
    writeLineTo(*out, text);
    if (!*out) {
        const int error = errno;
        throw OutputFailure("Standard output failed: " + (error != 0 ? std::generic_category().message(error)
                                                                      : std::string("the line was not taken")));
    }
}

} // namespace tovrek
