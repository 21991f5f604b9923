#pragma once

#include "board/Board.h"

#include <fstream>
#include <ios>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tovrek {

// What is wrong with a board file, in plain words for the person who chose
// it ("no such file", "the file is cut short"), beside the details that
// what() gives for the log.
class BoardFileReason {
public:
    // The reasons for failures that say nothing plainer.
    static constexpr const char* kUnreadable = "it cannot be read";
    static constexpr const char* kUnwritable = "it cannot be written";

    explicit BoardFileReason(const std::string& reason) : plainReason(reason) {}

    const char* reason() const noexcept { return plainReason.what(); }

private:
    // Held as an exception rather than a string so that copying the failure
    // that carries it cannot throw.
    std::runtime_error plainReason;
};

// A board file whose object cannot be read as a board: damaged or cut short,
// another class or class version, other fields, or bytes after the board. The
// game also refuses with it a board holding a square code that no piece has
// or a last move off the board.
class BoardFileError : public std::runtime_error, public BoardFileReason {
public:
    // The reason, unless the thrower knows a plainer one.
    static constexpr const char* kDamaged = "the file is damaged";

    explicit BoardFileError(const std::string& details, const std::string& reason = kDamaged)
        : std::runtime_error(details), BoardFileReason(reason)
    {
    }
};

// A board file that cannot be opened or read, or whose stream header is
// missing, short or wrong.
class BoardFileOpenError : public std::ios_base::failure, public BoardFileReason {
public:
    BoardFileOpenError(const std::string& details, const std::error_code& code, const std::string& reason)
        : std::ios_base::failure(details, code), BoardFileReason(reason)
    {
    }
};

// A board file that cannot be made or written: no such folder, a full disc.
class BoardFileWriteError : public std::ios_base::failure, public BoardFileReason {
public:
    BoardFileWriteError(const std::string& details, const std::error_code& code, const std::string& reason)
        : std::ios_base::failure(details, code), BoardFileReason(reason)
    {
    }
};

// The one line that tells the person who chose a board file why it cannot be
// used: "Cannot use the board file saves/a.tvk: the file is cut short."
std::string unusableFileLine(std::string_view fileName, std::string_view reason);
// The same for a board that could not be saved: "Cannot save the board file
// saves/a.tvk: the disc is full."
std::string unsavedFileLine(std::string_view fileName, std::string_view reason);
// That sentence with the file's name as it is, for a window, which shows any
// name as it is spelt; a line on a stream escapes it.
std::string unsavedFileSentence(std::string_view fileName, std::string_view reason);

// Writes one board file in the object-stream layout that the windowed game
// saves and loads. The stream header goes out as soon as the file is open.
// Every failure of the file throws BoardFileWriteError.
class BoardFileWriter {
public:
    // Creates the file, or empties it, and writes the stream header.
    explicit BoardFileWriter(const std::string& name);

    // Write the one object of the file, then flush.
    void writeBoard(const Board& board);
    // The null record: a game that has no board saves as a file without one.
    void writeNoBoard();

private:
    void finish(const std::string& record);

    std::string fileName;
    std::ofstream out;
};

// Reads one board file. Opening it and checking its stream header happen at
// construction and throw BoardFileOpenError; reading the object throws
// BoardFileError and never reads past what the file holds.
class BoardFileReader {
public:
    explicit BoardFileReader(const std::string& fileName);

    // The board with its last move; none when the file holds the null record.
    // Square codes come back as they were stored, whatever their value.
    std::optional<Board> readBoard();

private:
    std::ifstream in;
};

} // namespace tovrek
