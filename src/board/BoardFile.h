#pragma once

#include "board/Board.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace tovrek {

// A board file whose object cannot be read as a board: damaged or cut short,
// another class or class version, other fields, or bytes after the board.
class BoardFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes one board file in the object-stream layout that the windowed game
// saves and loads. The stream header goes out as soon as the file is open.
// Every failure of the file throws std::ios_base::failure.
class BoardFileWriter {
public:
    // Creates the file, or empties it, and writes the stream header.
    explicit BoardFileWriter(const std::string& fileName);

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
// construction and throw std::ios_base::failure; reading the object throws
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
