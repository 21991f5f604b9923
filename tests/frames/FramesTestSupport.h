#pragma once

#include "board/Board.h"
#include "frames/ButtonFrame.h"
#include "search/Strategy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <ostream>

// Readable failure messages for the toolkit's values.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << (colour.isValid() ? colour.name().toStdString() : std::string("(no colour)"));
}

namespace tovrek::test {

using namespace std::chrono_literals;

// Runs the toolkit's events on this thread until `done` holds or the time is
// up; gives whether it held.
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 60s);

// Stops an answer that has not been given yet when it goes, so that no
// answer outlives the test that set it up.
class ModalAnswer {
public:
    explicit ModalAnswer(QTimer* answerTimer) : timer(answerTimer) {}
    ~ModalAnswer() { delete timer.data(); }
    ModalAnswer(ModalAnswer&& other) noexcept : timer(std::exchange(other.timer, nullptr)) {}
    ModalAnswer& operator=(ModalAnswer&&) = delete;

private:
    QPointer<QTimer> timer;
};

// Once a modal window of type W shows, answers it on the toolkit's thread,
// as a person would: the dialogs block in their own event loop meanwhile.
template <class W>
[[nodiscard]] ModalAnswer whenModalShows(std::function<void(W&)> answer)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*modal);
        }
    });
    timer->start(10);
    return ModalAnswer(timer);
}

// The square button of a window named after the square ("e2").
QPushButton& square(const ButtonFrame& frame, std::string_view name);

// The board window that is open, if there is one.
ButtonFrame* openBoardWindow();

// The repository's root, where the window finds its pictures in images/.
std::filesystem::path repositoryRoot();

// The names of the 26 picture files ("WKW.gif", ..., "EB.gif").
std::vector<std::string> pictureNames();

// What a person sees of a square, read from the pixels the toolkit draws:
// the colour of its line border, or an invalid colour while its edge is not
// one plain colour (the toolkit's own button border).
QColor drawnBorder(QPushButton& button);

// Whether the square shows, inside its border, exactly the pixels of the
// named picture file ("WRB.gif") of the given images folder (the
// repository's by default). On failure, says what it shows instead.
::testing::AssertionResult showsPicture(QPushButton& button, std::string_view file,
                                        const std::filesystem::path& images = repositoryRoot() / "images");

// Standard error less what the offscreen platform says of windows it cannot
// fully handle, which no person running the game sees.
std::string withoutPlatformNotes(const std::string& text);

// Makes a folder the working directory while it lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

// A board with both kings and all rooks marked as moved, so that no castling
// test looks at it: a position of play.
Board playedBoard(std::string_view rows, bool whiteToMove);

// A player that gives the listed moves in turn, then none.
class ScriptedStrategy : public Strategy {
public:
    explicit ScriptedStrategy(std::vector<std::string> script) : moves(std::move(script)) {}
    std::optional<Move> makeMove(const Board& board) override;

private:
    std::vector<std::string> moves;
    std::size_t next = 0;
};

} // namespace tovrek::test
