/*
 * Checks the board file format byte for byte. The expected files are built here from hex strings
 * and literal names, then compared with what Board::save and BoardFileWriter write. The same
 * files, damaged in listed or random ways, are fed to Board::load and BoardFileReader. The fixture
 * resets BoardPool before each test and gives each test its own temporary folder. Load fails in
 * three ways that the tests tell apart: it throws for a missing file or a bad four-byte header, it
 * returns no board and logs one error line for damage after the header, and it returns no board
 * silently for the null record.
 */
#include "board/Board.h"
#include "board/BoardFile.h"
#include "board/BoardPool.h"
#include "board/Piece.h"
#include "support/CoutCapture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tovrek {
namespace {

namespace fs = std::filesystem;

// Bytes from hex digits; blanks only group them for the reader.
std::string hex(std::string_view digits)
{
    std::string bytes;
    // A pending value of -1 means no high nibble is waiting, so "AC" gives 10 * 16 + 12 = 172. A
    // lone last digit is dropped.
    int pending = -1;
    for (const char c : digits) {
        if (c == ' ') {
            continue;
        }
        // Any character that is not a digit is read as uppercase hex, so only A to F give sensible
        // nibbles: 'A' is 10 and 'F' is 15.
        const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10;
        if (pending < 0) {
            pending = nibble;
        } else {
            bytes += static_cast<char>(pending * 16 + nibble);
            pending = -1;
        }
    }
    return bytes;
}

// Gives the byte hexByte repeated times times; repeat("00", 32) gives the 32 zero bytes of the
// empty middle ranks.
std::string repeat(std::string_view hexByte, int times)
{
    std::string bytes;
    for (int i = 0; i < times; ++i) {
        bytes += hex(hexByte);
    }
    return bytes;
}

// The file as it must come out, written down from the layout rather than from
// the writer, so a slip in the writer cannot hide in both.
const std::string kBoardPart = hex("AC ED 00 05 73 72 00 0C") + "tovrek.Board" +
                               hex("00 00 00 02 16 E8 04 E3 02 00 0B") +
                               hex("5A 00 0E") + "blackKingMoved" +
                               hex("5A 00 0C") + "castledBlack" +
                               hex("5A 00 0C") + "castledWhite" +
                               hex("5A 00 0B") + "rooka1Moved" +
                               hex("5A 00 0B") + "rooka8Moved" +
                               hex("5A 00 0B") + "rookh1Moved" +
                               hex("5A 00 0B") + "rookh8Moved" +
                               hex("5A 00 0E") + "whiteKingMoved" +
                               hex("5A 00 0B") + "whiteToMove" +
                               hex("5B 00 05") + "field" + hex("74 00 02") + "[B" +
                               hex("4C 00 08") + "lastMove" + hex("74 00 0D") + "Ltovrek/Move;" +
                               hex("78 70");
// Twenty-three bytes ending in 00 00 00 40, the 64 that the "63 squares" case lowers to 3F.
// kBoardPart is 207 bytes, so after the nine flag bytes the squares start at 207 + 9 + 23 = 239.
const std::string kArrayHead = hex("75 72 00 02") + "[B" + hex("AC F3 17 F8 06 08 54 E0 02 00 00 78 70 00 00 00 40");
// One byte per square, with index 0 for a1 and 63 for h8, so index 12 is e2 and index 28 is e4 as
// afterE2e4File uses them.
const std::string kInitialSquares = hex("05 04 03 02 01 03 04 05") + repeat("06", 8) + repeat("00", 32) +
                                    repeat("0C", 8) + hex("0B 0A 09 08 07 09 0A 0B");
// Forty bytes, so a file with a last move is 303 + 40 + 8 = 351 bytes, the size
// SaveWritesTheExactFile expects.
const std::string kMoveHead = hex("73 72 00 0B") + "tovrek.Move" + hex("00 00 00 00 02 52 53 BF 02 00 02") +
                              hex("49 00 04") + "from" + hex("49 00 02") + "to" + hex("78 70");

// The nine bytes after kBoardPart are the flags, in the order of the field names above, so
// whiteToMove is last and is 01 here. The closing 70 is the byte writeNoBoard writes for no board;
// here it stands for the absent last move, giving 207 + 9 + 23 + 64 + 1 = 304 bytes.
const std::string kInitialFile =
    kBoardPart + hex("00 00 00 00 00 00 00 00 01") + kArrayHead + kInitialSquares + hex("70");

std::string afterE2e4File()
{
    std::string squares = kInitialSquares;
    // e2 empties and e4 takes the 6 that e2 held. All nine flags are 00 because Black is to move,
    // and the move's last eight bytes hold 12 and 28.
    squares[12] = 0;
    squares[28] = 6;
    return kBoardPart + repeat("00", 9) + kArrayHead + squares + kMoveHead + hex("00 00 00 0C 00 00 00 1C");
}

using test::CoutCapture;

class BoardFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BoardPool::initPool();
    }

    std::string path(std::string_view name) const { return dir.file(name); }

    std::string write(std::string_view name, const std::string& bytes) const
    {
        // A fresh file rather than a truncated one: rewriting a file in place
        // makes some file systems flush it, which slows the loops below a lot.
        const std::string file = path(name);
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Reads the file as raw bytes, with no newline translation, so the result can be compared byte
    // for byte.
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A folder for this test only; path puts each file name inside it.
    test::TempDir dir;
};

TEST_F(BoardFileTest, SaveWritesTheExactFile)
{
    const struct {
        const char* name;
        Board board;
        std::string expected;
        std::size_t size;
    } cases[] = {
        {"initial", Board(), kInitialFile, 304},
        {"after e2e4", test::playFromStart({"e2e4"}), afterE2e4File(), 351},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Standard output is captured because a successful save prints "Board saved." there.
        CoutCapture out;
        c.board.save(path("board.sav"));
        EXPECT_EQ(out.text(), "Board saved.\n");
        const std::string bytes = read(path("board.sav"));
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes, c.expected);
    }
}

TEST_F(BoardFileTest, SaveReplacesAnExistingFile)
{
    // A 1000-byte file is longer than the 304 bytes the save writes, so matching kInitialFile
    // shows the old content is not left behind.
    const std::string file = write("board.sav", std::string(1000, 'x'));
    CoutCapture out;
    Board().save(file);
    EXPECT_EQ(read(file), kInitialFile);
}

TEST_F(BoardFileTest, LoadGivesBackTheSavedBoardAndLastMove)
{
    // Castling and a promotion set flags that a new board never has.
    const Board castled = test::playFromStart({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1"});
    // The pawn takes the rook on a8 and becomes a queen, which is checked below as square 56.
    const Board promoted = test::boardWith({"Ke1", "Pb7", "ke8", "ra8"}, true).applyMove(Move("b7a8"));
    for (const Board& board : {Board(), castled, promoted}) {
        CoutCapture out;
        board.save(path("board.sav"));
        test::LogCapture log("tovrek.Board");
        const auto loaded = Board::load(path("board.sav"));
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, board);
        // Equality ignores the last move, so the last move is compared on its own.
        EXPECT_EQ(loaded->getLastMove(), board.getLastMove());
        EXPECT_TRUE(log.lines().empty());
    }
    ASSERT_TRUE(castled.getCastledWhite());
    ASSERT_EQ(promoted.getFigure(56), Piece::WQ);
}

TEST_F(BoardFileTest, SaveToAPlaceThatCannotBeWrittenThrowsWithTheReason)
{
    // Opening fails in the first case, writing in the second.
    const struct {
        std::string file;
        const char* reason;
    } places[] = {{path("no-such-folder/board.sav"), "no such folder"}, {"/dev/full", "the disc is full"}};
    // /dev/full opens but refuses writes, so this case fails while writing. Neither case prints
    // the "Board saved." line.
    for (const auto& [file, reason] : places) {
        SCOPED_TRACE(file);
        CoutCapture out;
        try {
            Board().save(file);
            ADD_FAILURE() << "saved";
        } catch (const BoardFileWriteError& e) {
            EXPECT_STREQ(e.reason(), reason) << e.what();
        }
        EXPECT_EQ(out.text(), "");
    }
}

// How load ends: it throws, it returns no board and logs one error line, or it returns no board
// and logs nothing.
enum class Outcome { ThrowsToCaller, LoggedNoBoard, SilentNoBoard };

TEST_F(BoardFileTest, DamagedFiles)
{
    const std::string good = afterE2e4File();
    // Copies the good after-e2e4 file and overwrites bytes from offset on, keeping the size the
    // same.
    const auto replaced = [&](std::size_t offset, std::string_view with) {
        std::string bytes = good;
        bytes.replace(offset, with.size(), with);
        return bytes;
    };
    constexpr const char* kNotABoardFile = "it is not a board file";
    constexpr const char* kCutShort = "the file is cut short";
    constexpr const char* kDamaged = "the file is damaged";
    // Offsets follow the layout. 1 and 3 lie in the four-byte header, 8 starts the class name, and
    // 27 ends the eight bytes after that name. 30 holds the field count 0B, 154 starts
    // whiteToMove's name and 215 is its flag. 238 is the array length, 303 starts the last move,
    // 317 is the last letter of its class name and 325 ends the eight bytes after it.
    const struct {
        const char* name;
        std::string bytes;
        Outcome outcome;
        // What the person who chose the file reads.
        const char* reason;
    } cases[] = {
        {"empty", "", Outcome::ThrowsToCaller, "the file is empty"},
        {"short header", hex("AC ED 00"), Outcome::ThrowsToCaller, kNotABoardFile},
        {"wrong magic", replaced(1, hex("EE")), Outcome::ThrowsToCaller, kNotABoardFile},
        {"wrong stream version", replaced(3, hex("06")), Outcome::ThrowsToCaller, kNotABoardFile},
        {"header only", hex("AC ED 00 05"), Outcome::LoggedNoBoard, kCutShort},
        {"ends inside the squares", good.substr(0, 260), Outcome::LoggedNoBoard, kCutShort},
        {"ends inside the move", good.substr(0, 350), Outcome::LoggedNoBoard, kCutShort},
        {"holds a text, not a board", hex("AC ED 00 05 74 00 01") + "x", Outcome::LoggedNoBoard, kNotABoardFile},
        {"holds a move, not a board", hex("AC ED 00 05") + good.substr(303), Outcome::LoggedNoBoard, kNotABoardFile},
        {"another class name", replaced(8, "tovrek.Boarx"), Outcome::LoggedNoBoard, kNotABoardFile},
        {"longer class name", hex("AC ED 00 05 73 72 00 0D") + "tovrek.Boards" + good.substr(20),
         Outcome::LoggedNoBoard, kNotABoardFile},
        {"another board version", replaced(27, hex("E4")), Outcome::LoggedNoBoard, kDamaged},
        {"another move version", replaced(325, hex("C0")), Outcome::LoggedNoBoard, kDamaged},
        {"another move class", replaced(317, "a"), Outcome::LoggedNoBoard, kDamaged},
        {"another field name", replaced(154, "whiteToMovf"), Outcome::LoggedNoBoard, kDamaged},
        {"fewer fields", replaced(30, hex("0A")), Outcome::LoggedNoBoard, kDamaged},
        {"a boolean that is neither 00 nor 01", replaced(215, hex("02")), Outcome::LoggedNoBoard, kDamaged},
        {"63 squares", replaced(238, hex("3F")), Outcome::LoggedNoBoard, kDamaged},
        {"a back reference for the last move", replaced(303, hex("71 00 7E 00 00")), Outcome::LoggedNoBoard,
         kDamaged},
        {"extra bytes", good + hex("00"), Outcome::LoggedNoBoard, kDamaged},
        {"the null record", hex("AC ED 00 05 70"), Outcome::SilentNoBoard, nullptr},
    };
    // Each case writes its bytes afresh and checks two things: the outcome and log of Board::load,
    // then the reason carried by the reader's own exception.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write("damaged.sav", c.bytes);
        test::LogCapture log("tovrek.Board");
        // A bad header fails before anything is logged. Load lets it out as
        // std::ios_base::failure, and constructing BoardFileReader alone already throws the open
        // error.
        if (c.outcome == Outcome::ThrowsToCaller) {
            EXPECT_THROW(Board::load(file), std::ios_base::failure);
            EXPECT_TRUE(log.lines().empty());
            try {
                BoardFileReader reader(file);
                ADD_FAILURE() << "opened";
            } catch (const BoardFileOpenError& e) {
                EXPECT_STREQ(e.reason(), c.reason);
            }
            continue;
        }
        // Past the header, load returns no board. Only the null record leaves the log empty.
        EXPECT_FALSE(Board::load(file).has_value());
        const auto lines = log.lines();
        if (c.outcome == Outcome::SilentNoBoard) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Exactly one error line, at error level, with the fixed prefix and some detail after it.
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].level, log4cplus::ERROR_LOG_LEVEL);
        EXPECT_EQ(lines[0].message.rfind("Error loading board: ", 0), 0U) << lines[0].message;
        EXPECT_GT(lines[0].message.size(), std::string("Error loading board: ").size());
        // Reading through BoardFileReader directly shows the exception that load turned into the
        // log line; its reason is the text the person sees.
        try {
            (void)BoardFileReader(file).readBoard();
            ADD_FAILURE() << "read";
        } catch (const BoardFileError& e) {
            EXPECT_STREQ(e.reason(), c.reason) << e.what();
        }
    }
}

TEST_F(BoardFileTest, ThePersonsLineStaysOneLineWhateverTheFileIsCalled)
{
    // The one-line form escapes a newline as \n and the byte ESC and non-ASCII bytes as \x plus
    // two uppercase hex digits, so no file name can split the line.
    EXPECT_EQ(unusableFileLine("saves/a\nb\x1B\xC3\xA9.tvk", "no such file"),
              "Cannot use the board file saves/a\\nb\\x1B\\xC3\\xA9.tvk: no such file.");
    EXPECT_EQ(unsavedFileLine("saves/\xC3\xA9t\xC3\xA9.tvk", "no such folder"),
              "Cannot save the board file saves/\\xC3\\xA9t\\xC3\\xA9.tvk: no such folder.");
    // A window shows any name as it is spelt.
    EXPECT_EQ(unsavedFileSentence("saves/\xC3\xA9t\xC3\xA9.tvk", "no such folder"),
              "Cannot save the board file saves/\xC3\xA9t\xC3\xA9.tvk: no such folder.");
}

TEST_F(BoardFileTest, MissingFileThrowsToTheCaller)
{
    test::LogCapture log("tovrek.Board");
    EXPECT_THROW(Board::load(path("missing.sav")), std::ios_base::failure);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BoardFileTest, SquareCodesOutsideThePiecesPassThroughUntilUsed)
{
    std::string bytes = kInitialFile;
    // 239 is the first square byte, so this sets a1 and 239 + 63 sets h8.
    bytes[239] = 13;                      // a1
    bytes[239 + 63] = static_cast<char>(0xFF); // h8
    const auto loaded = Board::load(write("odd.sav", bytes));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->getFigure(0), 13);
    // 0xFF reads back as -1, so square codes are signed bytes. They are taken as they are and
    // rejected only by toString.
    EXPECT_EQ(loaded->getFigure(63), -1);
    EXPECT_THROW((void)loaded->toString(), std::out_of_range);
}

TEST_F(BoardFileTest, NullRecordIsWhatAMissingBoardSavesAs)
{
    const std::string file = path("none.sav");
    // The four header bytes and the null byte: the record that load accepts silently, giving no
    // board.
    BoardFileWriter(file).writeNoBoard();
    EXPECT_EQ(read(file), hex("AC ED 00 05 70"));
}

// Truncated and bit-flipped copies of good files: the reader must never crash
// or read past the end, must fail in the way its contract says, and must load
// nothing that save would not have written byte for byte.
TEST_F(BoardFileTest, DamagedCopiesNeverGetPastTheChecks)
{
    const std::string seeds[] = {kInitialFile, afterE2e4File()};
    const std::string damaged = path("fuzz.sav");
    const std::string resaved = path("resaved.sav");
    // A fixed seed keeps the 4000 cases the same on every run.
    std::mt19937 random(20240611);
    test::LogCapture log("tovrek.Board");
    int loadedCount = 0;
    int loggedCount = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string bytes = seeds[i % 2];
        // kind 0 only truncates, 1 only flips one to three bits, and 2 does both. Truncation keeps
        // anywhere from 0 bytes to all of them.
        const auto kind = random() % 3;
        if (kind != 0) {
            for (auto flips = 1 + random() % 3; flips > 0; --flips) {
                bytes[random() % bytes.size()] ^= static_cast<char>(1U << (random() % 8));
            }
        }
        if (kind != 1) {
            bytes.resize(random() % (bytes.size() + 1));
        }
        // This writes path("fuzz.sav"), the same file as damaged.
        write("fuzz.sav", bytes);
        log.clear();
        SCOPED_TRACE("case " + std::to_string(i));

        // A damaged header must throw, as in DamagedFiles.
        if (bytes.size() < 4 || bytes.substr(0, 4) != hex("AC ED 00 05")) {
            EXPECT_THROW(Board::load(damaged), std::ios_base::failure);
            continue;
        }
        const auto board = Board::load(damaged);
        const auto lines = log.lines();
        if (board) {
            ++loadedCount;
            EXPECT_TRUE(lines.empty());
            fs::remove(resaved);
            BoardFileWriter(resaved).writeBoard(*board);
            // Anything that loads must save back to exactly the same bytes, so no damage can load
            // unseen.
            EXPECT_EQ(read(resaved), bytes);
        } else if (bytes != hex("AC ED 00 05 70")) {
            ++loggedCount;
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_EQ(lines[0].message.rfind("Error loading board: ", 0), 0U);
        }
    }
    // Both ways out must have been taken for the run to mean anything.
    EXPECT_GT(loadedCount, 100);
    EXPECT_GT(loggedCount, 1000);
}

} // namespace
} // namespace tovrek
