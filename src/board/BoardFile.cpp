// The board file: one Board, with its squares and its last move, in the
// object-stream layout (magic AC ED, version 5). Save writes it byte for byte;
// the reader accepts exactly that and nothing else, since a board file may
// come from anywhere.

#include "board/BoardFile.h"

#include "board/Printable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace tovrek {

namespace {

constexpr std::uint16_t kStreamMagic = 0xACED;
constexpr std::uint16_t kStreamVersion = 5;

constexpr std::uint8_t kTcNull = 0x70;
constexpr std::uint8_t kTcClassDesc = 0x72;
constexpr std::uint8_t kTcObject = 0x73;
constexpr std::uint8_t kTcString = 0x74;
constexpr std::uint8_t kTcArray = 0x75;
constexpr std::uint8_t kTcEndBlockData = 0x78;
constexpr std::uint8_t kScSerializable = 0x02;

// A field of a class descriptor: its type code, its name and, for reference
// fields, its type as a text record. The accessors say where its value lives.
template <typename Owner, typename Value>
struct Field {
    char type;
    std::string_view name;
    std::string_view typeName;
    Value (Owner::*get)() const noexcept;
    void (Owner::*set)(Value) noexcept;

    constexpr bool isPrimitive() const { return type != '[' && type != 'L'; }
};

// Descriptors list primitive fields first, then reference fields, each group
// by name; the values follow in the same order.
template <typename Owner, typename Value, std::size_t N>
constexpr std::array<Field<Owner, Value>, N> streamOrder(std::array<Field<Owner, Value>, N> fields)
{
    std::ranges::sort(fields, [](const auto& a, const auto& b) {
        if (a.isPrimitive() != b.isPrimitive()) {
            return a.isPrimitive();
        }
        return a.name < b.name;
    });
    return fields;
}

using BoardField = Field<Board, bool>;
using MoveField = Field<Move, int>;

// The eleven fields that a board file records for a board; streamOrder puts
// them in the file's order. Board keeps the nine booleans as bits behind these
// accessors; the square array and the last move are written by type.
constexpr auto kBoardFields = streamOrder(std::array{
    BoardField{'[', "field", "[B", nullptr, nullptr},
    BoardField{'L', "lastMove", "Ltovrek/Move;", nullptr, nullptr},
    BoardField{'Z', "whiteToMove", {}, &Board::getWhiteToMove, &Board::setWhiteToMove},
    BoardField{'Z', "castledWhite", {}, &Board::getCastledWhite, &Board::setCalstledWhite},
    BoardField{'Z', "castledBlack", {}, &Board::getCastledBlack, &Board::setCalstledBlack},
    BoardField{'Z', "rooka1Moved", {}, &Board::getRooka1Moved, &Board::setRooka1Moved},
    BoardField{'Z', "rooka8Moved", {}, &Board::getRooka8Moved, &Board::setRooka8Moved},
    BoardField{'Z', "rookh1Moved", {}, &Board::getRookh1Moved, &Board::setRookh1Moved},
    BoardField{'Z', "rookh8Moved", {}, &Board::getRookh8Moved, &Board::setRookh8Moved},
    BoardField{'Z', "whiteKingMoved", {}, &Board::getWhiteKingMoved, &Board::setWhiteKingMoved},
    BoardField{'Z', "blackKingMoved", {}, &Board::getBlackKingMoved, &Board::setBlackKingMoved},
});

constexpr auto kMoveFields = streamOrder(std::array{
    MoveField{'I', "from", {}, &Move::getFrom, &Move::setFrom},
    MoveField{'I', "to", {}, &Move::getTo, &Move::setTo},
});

template <typename F>
struct ClassDesc {
    std::string_view name;
    std::int64_t version;
    std::span<const F> fields;
};

constexpr ClassDesc<BoardField> kBoardClass{"tovrek.Board", Board::serialVersionUID, kBoardFields};
constexpr ClassDesc<MoveField> kMoveClass{"tovrek.Move", Move::serialVersionUID, kMoveFields};
// The square array's type "[B" has a class descriptor of its own, and with it
// a class version: the fixed bytes AC F3 17 F8 06 08 54 E0, which every board
// file holds and the reader requires.
constexpr ClassDesc<BoardField> kByteArrayClass{"[B", static_cast<std::int64_t>(0xACF317F8060854E0ULL), {}};

constexpr std::int32_t kSquareCount = Board::SIZE;

// Nothing repeats within a board file, so the writer never needs a back
// reference and the reader refuses one.
class Encoder {
public:
    void u8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v >> 8));
        u8(static_cast<std::uint8_t>(v));
    }
    void i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        u16(static_cast<std::uint16_t>(u >> 16));
        u16(static_cast<std::uint16_t>(u));
    }
    void i64(std::int64_t v)
    {
        const auto u = static_cast<std::uint64_t>(v);
        i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32)));
        i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u)));
    }
    void utf(std::string_view text)
    {
        u16(static_cast<std::uint16_t>(text.size()));
        bytes.append(text);
    }

    template <typename F>
    void classDesc(const ClassDesc<F>& desc)
    {
        u8(kTcClassDesc);
        utf(desc.name);
        i64(desc.version);
        u8(kScSerializable);
        u16(static_cast<std::uint16_t>(desc.fields.size()));
        for (const auto& field : desc.fields) {
            u8(static_cast<std::uint8_t>(field.type));
            utf(field.name);
            if (!field.isPrimitive()) {
                u8(kTcString);
                utf(field.typeName);
            }
        }
        u8(kTcEndBlockData);
        u8(kTcNull); // no serialisable base class
    }

    void board(const Board& board)
    {
        u8(kTcObject);
        classDesc(kBoardClass);
        for (const auto& field : kBoardFields) {
            switch (field.type) {
            case 'Z': u8((board.*field.get)() ? 1 : 0); break;
            case '[': squares(board); break;
            case 'L': lastMove(board.getLastMove()); break;
            }
        }
    }

    std::string take() { return std::move(bytes); }

private:
    void squares(const Board& board)
    {
        u8(kTcArray);
        classDesc(kByteArrayClass);
        i32(kSquareCount);
        for (const std::int8_t code : board.squares()) {
            u8(static_cast<std::uint8_t>(code));
        }
    }

    void lastMove(const std::optional<Move>& move)
    {
        if (!move) {
            u8(kTcNull);
            return;
        }
        u8(kTcObject);
        classDesc(kMoveClass);
        for (const auto& field : kMoveFields) {
            i32(((*move).*field.get)());
        }
    }

    std::string bytes;
};

// Reasons a person reads; what() of each failure keeps the details.
constexpr const char* kCutShort = "the file is cut short";
constexpr const char* kNotABoardFile = "it is not a board file";
constexpr const char* kFolder = "it is a folder, not a file";

class Decoder {
public:
    explicit Decoder(std::istream& source) : in(source) {}

    std::uint8_t u8()
    {
        char c;
        bytes(&c, 1);
        return static_cast<std::uint8_t>(c);
    }
    std::uint16_t u16()
    {
        const auto high = u8();
        return static_cast<std::uint16_t>((high << 8) | u8());
    }
    std::int32_t i32()
    {
        const std::uint32_t high = u16();
        return static_cast<std::int32_t>((high << 16) | u16());
    }
    std::int64_t i64()
    {
        const std::uint64_t high = static_cast<std::uint32_t>(i32());
        return static_cast<std::int64_t>((high << 32) | static_cast<std::uint32_t>(i32()));
    }
    std::string utf()
    {
        std::string text(u16(), '\0');
        bytes(text.data(), text.size());
        return text;
    }

    void expectTag(std::uint8_t expected, std::string_view what)
    {
        const auto tag = u8();
        if (tag != expected) {
            throw BoardFileError("expected " + std::string(what) + " (tag " + hexByte(expected) + "), found tag " +
                                 hexByte(tag));
        }
    }

    // Another class where the board's should be means a file of something
    // else; anywhere deeper, a damaged board.
    template <typename F>
    void classDesc(const ClassDesc<F>& desc, const char* otherClassReason = BoardFileError::kDamaged)
    {
        const std::string expected(desc.name);
        expectTag(kTcClassDesc, "the class descriptor of " + expected);
        const std::string name = utf();
        if (name != desc.name) {
            throw BoardFileError("found class " + printable(name) + " where " + expected + " was expected",
                                 otherClassReason);
        }
        const auto version = i64();
        if (version != desc.version) {
            throw BoardFileError("class " + expected + " has version " + std::to_string(version) + ", expected " +
                                 std::to_string(desc.version));
        }
        if (u8() != kScSerializable) {
            throw BoardFileError("class " + expected + " has unexpected flags");
        }
        if (u16() != desc.fields.size()) {
            throw BoardFileError("class " + expected + " has another number of fields");
        }
        for (const auto& field : desc.fields) {
            const auto type = u8();
            const std::string fieldName = utf();
            if (type != static_cast<std::uint8_t>(field.type) || fieldName != field.name) {
                const std::string found(1, static_cast<char>(type));
                throw BoardFileError("class " + expected + " has field " + printable(found + " " + fieldName) +
                                     " where " + field.type + " " + std::string(field.name) + " was expected");
            }
            if (!field.isPrimitive()) {
                expectTag(kTcString, "the type of field " + fieldName);
                if (utf() != field.typeName) {
                    throw BoardFileError("field " + fieldName + " of class " + expected + " has another type");
                }
            }
        }
        expectTag(kTcEndBlockData, "the end of class " + expected);
        expectTag(kTcNull, "no base class of " + expected);
    }

    // None for the null record, which is how a game without a board saves.
    std::optional<Board> board()
    {
        const auto tag = u8();
        if (tag == kTcNull) {
            return std::nullopt;
        }
        if (tag != kTcObject) {
            throw BoardFileError("the file holds no board object (tag " + hexByte(tag) + ")", kNotABoardFile);
        }
        classDesc(kBoardClass, kNotABoardFile);
        Board board;
        for (const auto& field : kBoardFields) {
            switch (field.type) {
            case 'Z': (board.*field.set)(boolean(field.name)); break;
            case '[': squares(board); break;
            case 'L': board.setLastMove(lastMove()); break;
            }
        }
        return board;
    }

    void expectEnd()
    {
        if (in.peek() != std::char_traits<char>::eof()) {
            throw BoardFileError("extra bytes after the board");
        }
    }

private:
    void bytes(char* out, std::size_t count)
    {
        in.read(out, static_cast<std::streamsize>(count));
        if (in.gcount() != static_cast<std::streamsize>(count)) {
            throw BoardFileError("the file ends inside the board", kCutShort);
        }
    }

    bool boolean(std::string_view name)
    {
        const auto value = u8();
        if (value > 1) {
            throw BoardFileError("field " + std::string(name) + " holds " + std::to_string(value) +
                                 ", not a boolean");
        }
        return value == 1;
    }

    void squares(Board& board)
    {
        expectTag(kTcArray, "the square array");
        classDesc(kByteArrayClass);
        const auto length = i32();
        if (length != kSquareCount) {
            throw BoardFileError("the square array has " + std::to_string(length) + " entries");
        }
        std::array<char, kSquareCount> codes;
        bytes(codes.data(), codes.size());
        for (int square = 0; square < kSquareCount; ++square) {
            board.setFigure(square, static_cast<std::int8_t>(codes[static_cast<std::size_t>(square)]));
        }
    }

    std::optional<Move> lastMove()
    {
        const auto tag = u8();
        if (tag == kTcNull) {
            return std::nullopt;
        }
        if (tag != kTcObject) {
            throw BoardFileError("expected the last move or none, found tag " + hexByte(tag));
        }
        classDesc(kMoveClass);
        Move move(0, 0);
        for (const auto& field : kMoveFields) {
            (move.*field.set)(i32());
        }
        return move;
    }

    std::istream& in;
};

// The reason the operating system gives for a failed open, when it gives one.
std::error_code lastError()
{
    return errno != 0 ? std::error_code(errno, std::generic_category()) : make_error_code(std::io_errc::stream);
}

// The operating system's reason for a failed open, read or write in the
// person's words. A name that is not found lacks what `missing` says: the
// file when reading, its folder when making it. A reason without plainer
// words is the system's, ending the sentence that `cannot` begins: "it
// cannot be opened (too many open files)".
std::string plainReason(const std::error_code& code, const char* missing, const std::string& cannot)
{
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory) {
        return missing;
    }
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
        return "permission denied";
    }
    if (code == std::errc::is_a_directory) {
        return kFolder;
    }
    if (code == std::errc::no_space_on_device) {
        return "the disc is full";
    }
    if (code.category() != std::generic_category()) {
        return cannot;
    }
    std::string words = code.message();
    if (!words.empty()) {
        words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    }
    return cannot + " (" + words + ")";
}

std::string openReason(const std::error_code& code)
{
    return plainReason(code, "no such file", "it cannot be opened");
}

// A file is made in a folder that exists.
std::string writeReason(const std::error_code& code)
{
    return plainReason(code, "no such folder", BoardFileReason::kUnwritable);
}

// What the person reads of a board file, whichever way it failed.
std::string fileSentence(std::string_view opening, std::string_view fileName, std::string_view reason)
{
    return std::string(opening) + std::string(fileName) + ": " + std::string(reason) + ".";
}

constexpr std::string_view kCannotUse = "Cannot use the board file ";
constexpr std::string_view kCannotSave = "Cannot save the board file ";

} // namespace

// A file name may hold any byte; a line must stay one line.
std::string unusableFileLine(std::string_view fileName, std::string_view reason)
{
    return printable(fileSentence(kCannotUse, fileName, reason));
}

std::string unsavedFileLine(std::string_view fileName, std::string_view reason)
{
    return printable(unsavedFileSentence(fileName, reason));
}

std::string unsavedFileSentence(std::string_view fileName, std::string_view reason)
{
    return fileSentence(kCannotSave, fileName, reason);
}

BoardFileWriter::BoardFileWriter(const std::string& name) : fileName(name)
{
    errno = 0;
    out.open(fileName, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out.is_open()) {
        const std::error_code code = lastError();
        throw BoardFileWriteError("Cannot open board file for writing: " + fileName, code, writeReason(code));
    }
    Encoder header;
    header.u16(kStreamMagic);
    header.u16(kStreamVersion);
    const std::string bytes = header.take();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BoardFileWriter::writeBoard(const Board& board)
{
    Encoder encoder;
    encoder.board(board);
    finish(encoder.take());
}

void BoardFileWriter::writeNoBoard()
{
    finish(std::string(1, static_cast<char>(kTcNull)));
}

void BoardFileWriter::finish(const std::string& record)
{
    errno = 0;
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
    out.flush();
    if (!out) {
        const std::error_code code = lastError();
        throw BoardFileWriteError("Cannot write board file: " + fileName, code, writeReason(code));
    }
}

BoardFileReader::BoardFileReader(const std::string& fileName)
{
    errno = 0;
    in.open(fileName, std::ios::binary | std::ios::in);
    if (!in.is_open()) {
        const std::error_code code = lastError();
        throw BoardFileOpenError("Cannot open board file: " + fileName, code, openReason(code));
    }
    const auto noStream = make_error_code(std::io_errc::stream);
    std::array<char, 4> header;
    errno = 0;
    in.read(header.data(), header.size());
    if (in.bad()) {
        const std::error_code code = lastError();
        // A folder opens as a file does; only reading it fails.
        std::error_code unknown;
        if (std::filesystem::is_directory(fileName, unknown)) {
            throw BoardFileOpenError("Cannot open board file: " + fileName,
                                     make_error_code(std::errc::is_a_directory), kFolder);
        }
        throw BoardFileOpenError("Cannot read board file: " + fileName, code, BoardFileReason::kUnreadable);
    }
    if (in.gcount() != static_cast<std::streamsize>(header.size())) {
        throw BoardFileOpenError("Board file ends inside its stream header: " + fileName, noStream,
                                 in.gcount() == 0 ? "the file is empty" : kNotABoardFile);
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(header[i]); };
    if (((byte(0) << 8) | byte(1)) != kStreamMagic || ((byte(2) << 8) | byte(3)) != kStreamVersion) {
        throw BoardFileOpenError("Not a board file (bad stream header): " + fileName, noStream, kNotABoardFile);
    }
}

std::optional<Board> BoardFileReader::readBoard()
{
    Decoder decoder(in);
    auto board = decoder.board();
    decoder.expectEnd();
    return board;
}

} // namespace tovrek
