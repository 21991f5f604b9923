/*
 * Helpers for the window tests. They run the toolkit's events until a condition holds, find a
 * square or the open board window, list the 26 picture names, and read a square's border colour or
 * picture from the pixels the toolkit draws. A guard changes the working directory and puts it
 * back, a scripted player gives a fixed list of moves, and a filter removes the offscreen
 * platform's notes from captured output.
 */
#include "frames/FramesTestSupport.h"

#include "support/TestBoards.h"

#include <QDeadlineTimer>
#include <QRgb>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace tovrek::test {

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // done is checked before any events run, so a condition that already holds returns true at
    // once; each round handles events for at most 10 ms and then sleeps 1 ms.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QPushButton& square(const ButtonFrame& frame, std::string_view name)
{
    const auto& buttons = frame.getAllButtons();
    // The search runs from the back, so after drawGame has added a second set of 64 squares the
    // newest button with the name is found; a name no button has throws invalid_argument.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->objectName().toStdString() == name) {
            return **it;
        }
    }
    throw std::invalid_argument("no square " + std::string(name));
}

ButtonFrame* openBoardWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A hidden board window is skipped; the first visible one among the top-level windows is
        // given.
        if (auto* frame = qobject_cast<ButtonFrame*>(widget); frame != nullptr && frame->isVisible()) {
            return frame;
        }
    }
    return nullptr;
}

std::filesystem::path repositoryRoot()
{
    // The path comes from the TOVREK_SOURCE_DIR definition made at build time.
    return TOVREK_SOURCE_DIR;
}

std::vector<std::string> pictureNames()
{
    std::vector<std::string> names;
    // 13 prefixes times two shades give the 26 names, in the order WKW, WKB, WQW, and so on up to
    // EB.
    for (const char* piece : {"WK", "WQ", "WB", "WN", "WR", "WP", "BK", "BQ", "BB", "BN", "BR", "BP", "E"}) {
        for (const char* shade : {"W", "B"}) {
            names.push_back(std::string(piece) + shade + ".gif");
        }
    }
    return names;
}

QColor drawnBorder(QPushButton& button)
{
    const QImage drawn = button.grab().toImage();
    const int width = ButtonFrame::kBorderWidth;
    // The corner pixel sets the colour that every pixel within kBorderWidth of any edge must have;
    // the first pixel that differs makes the result an invalid colour.
    const QRgb colour = drawn.pixel(0, 0);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool edge = x < width || y < width || x >= drawn.width() - width || y >= drawn.height() - width;
            if (edge && drawn.pixel(x, y) != colour) {
                return {};
            }
        }
    }
    return QColor(colour);
}

namespace {

QImage readPicture(const std::filesystem::path& file)
{
    // Both a read file and a grabbed button are converted to one format, so that comparing them
    // rests on their pixels alone.
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

} // namespace

::testing::AssertionResult showsPicture(QPushButton& button, std::string_view file,
                                        const std::filesystem::path& images)
{
    const QImage expected = readPicture(images / file);
    if (expected.isNull()) {
        return ::testing::AssertionFailure() << "cannot read " << (images / file).string();
    }
    const int width = ButtonFrame::kBorderWidth;
    const QImage drawn = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The border of kBorderWidth is cut from each side: a grab of W by H becomes W - 2 * width by
    // H - 2 * width, starting at (width, width).
    const QImage inside = drawn.copy(width, width, drawn.width() - 2 * width, drawn.height() - 2 * width);
    if (inside == expected) {
        return ::testing::AssertionSuccess();
    }
    std::string shown = "a picture of none of the files";
    // When several pictures match, the last one in the list is named.
    for (const std::string& name : pictureNames()) {
        if (inside == readPicture(images / name)) {
            shown = name;
        }
    }
    return ::testing::AssertionFailure() << button.objectName().toStdString() << " shows " << shown << ", not "
                                         << file;
}

// The old directory is recorded before the change, so that the destructor can restore it.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path())
{
    std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory()
{
    std::filesystem::current_path(previous);
}

Board playedBoard(std::string_view rows, bool whiteToMove)
{
    return withMovedFlags(boardFromText(rows, whiteToMove));
}

std::optional<Move> ScriptedStrategy::makeMove(const Board& /*board*/)
{
    // Once the script is used up, every further call gives no move; the board is never looked at.
    if (next == moves.size()) {
        return std::nullopt;
    }
    return Move(moves[next++]);
}

std::string withoutPlatformNotes(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // Every kept line gets a newline, even a last line that had none.
        if (!line.starts_with("This plugin does not support ")) {
            kept += line + '\n';
        }
    }
    return kept;
}

} // namespace tovrek::test
