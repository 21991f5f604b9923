#include "frames/ButtonFrame.h"

#include "board/Piece.h"
#include "board/Position.h"
#include "frames/GuiThread.h"
#include "frames/Process.h"
#include "game/Game.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <string>
#include <utility>

namespace tovrek {

namespace {

// The side of a square when its picture cannot be read.
constexpr int kDefaultPictureSize = 48;

// Piece codes in the order they are tried, with their picture prefix.
constexpr std::array<std::pair<int, const char*>, 12> kPrefixes{{
    {Piece::BB, "./images/BB"},
    {Piece::BK, "./images/BK"},
    {Piece::BQ, "./images/BQ"},
    {Piece::BR, "./images/BR"},
    {Piece::BP, "./images/BP"},
    {Piece::BN, "./images/BN"},
    {Piece::WB, "./images/WB"},
    {Piece::WK, "./images/WK"},
    {Piece::WQ, "./images/WQ"},
    {Piece::WR, "./images/WR"},
    {Piece::WP, "./images/WP"},
    {Piece::WN, "./images/WN"},
}};
constexpr const char* kEmptyPrefix = "./images/E";

// A plain line border of the given colour, and nothing between it and the picture.
QString borderStyle(const QColor& colour)
{
    return QString("QPushButton { border: %1px solid %2; padding: 0px; }")
        .arg(ButtonFrame::kBorderWidth)
        .arg(colour.name());
}

} // namespace

ButtonFrame::ButtonFrame() : MainFrame("Velmaran")
{
    // Regions from top to bottom: North (the squares), Center (empty), South (the status).
    auto* content = new QWidget;
    regions = new QVBoxLayout(content);
    regions->setContentsMargins(0, 0, 0, 0);
    regions->setSpacing(0);
    regions->addStretch(1);
    setCentralWidget(content);

    // Owned by the window from the start; placed by initDraw.
    statusField = new QLineEdit("white", content);
    statusField->hide();
    // No such family exists; the toolkit's fallback shows, in bold 16 point.
    statusField->setFont(QFont("xxx", 16, QFont::Bold));
    statusField->setReadOnly(true);

    resize(640, 480);
}

void ButtonFrame::initDraw()
{
    onGuiThread([this] {
        drawMenu();
        buildSquares();
        regions->addWidget(statusField);
        statusField->show();
        setVisible(true);
    });
}

void ButtonFrame::drawMenu()
{
    windowMenuBar = new QMenuBar;
    QMenu* file = windowMenuBar->addMenu("File");
    saveItem = new QAction("Save", this);
    // The controller knows the item by this name.
    saveItem->setObjectName("Save");
    file->addAction(saveItem);
    setMenuBar(windowMenuBar);
}

void ButtonFrame::buildSquares()
{
    if (mainPanel != nullptr) {
        // The old squares stay alive, hidden: allButtons still holds them.
        regions->removeWidget(mainPanel);
        mainPanel->hide();
    }
    mainPanel = new QWidget;
    auto* layout = new QGridLayout(mainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int rank = 0; rank < Board::LEN; ++rank) {
        for (int file = 0; file < Board::LEN; ++file) {
            // Rank 1 in row 9, rank 8 in row 2: rows 0 and 1 stay empty and take no room.
            const QString square = QString::fromStdString(Position::positionToString(Position::getPosition(rank, file)));
            makeButton(iconFile(square), *layout, 9 - rank, file, rank, file);
        }
    }
    regions->insertWidget(0, mainPanel, 0, Qt::AlignHCenter);
    mainPanel->show();
}

void ButtonFrame::makeButton(const QString& iconFile, QGridLayout& layout, int row, int column, int rank, int file)
{
    auto* button = new QPushButton;
    setIcon(*button, iconFile);
    const QSize size = button->icon().availableSizes().value(0, QSize(kDefaultPictureSize, kDefaultPictureSize));
    button->setIconSize(size);
    button->setFixedSize(size + QSize(2 * kBorderWidth, 2 * kBorderWidth));
    // A focus frame would cover the picture; squares are chosen by pointer.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QString::fromStdString(Position::positionToString(rank, file)));
    layout.addWidget(button, row, column);
    connect(button, &QPushButton::clicked, this, [this, button] { actionPerformed(*button); });
    allButtons.push_back(button);
}

QString ButtonFrame::iconFile(const QString& square) const
{
    const int position = Position::getPosition(square.toStdString());
    const char* prefix = kEmptyPrefix;
    if (board != nullptr) {
        const int code = board->getFigure(position);
        for (const auto& [piece, piecePrefix] : kPrefixes) {
            if (code == piece) {
                prefix = piecePrefix;
                break;
            }
        }
    }
    return QString(prefix) + (Position::getColor(position) == 1 ? "W" : "B") + ".gif";
}

QIcon ButtonFrame::picture(const QString& file)
{
    if (const auto known = pictures.constFind(file); known != pictures.cend()) {
        return *known;
    }
    const QImage image(file);
    if (image.isNull() && !missingPictureReported) {
        // Started away from the folder that holds images/, the squares stay blank.
        std::cerr << "Cannot read the square picture " << file.toStdString() << " (looked for in "
                  << QFileInfo(file).absolutePath().toStdString() << "): squares without a picture stay blank."
                  << std::endl;
        missingPictureReported = true;
    }
    // A file that cannot be read gives a square without a picture, and is not tried again.
    return *pictures.insert(file, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void ButtonFrame::setIcon(QPushButton& button, const QString& file)
{
    const QIcon icon = picture(file);
    // The same picture set again would only make the toolkit redo its work.
    if (button.icon().cacheKey() != icon.cacheKey()) {
        button.setIcon(icon);
    }
}

void ButtonFrame::setBorder(QPushButton& button, const QColor& colour)
{
    const QString style = borderStyle(colour);
    // Every style sheet set, even an unchanged one, makes the toolkit style the button anew.
    if (button.styleSheet() != style) {
        button.setStyleSheet(style);
    }
}

bool ButtonFrame::hasBorder(const QPushButton& button, const QColor& colour)
{
    return button.styleSheet() == borderStyle(colour);
}

void ButtonFrame::redraw(Game& drawn)
{
    onGuiThread([this, &drawn] { drawPosition(drawn); });
}

void ButtonFrame::drawPosition(Game& drawn)
{
    game = &drawn;
    board = drawn.getBoard();
    const std::optional<Move> lastMove = board != nullptr ? board->getLastMove() : std::nullopt;
    const std::string boardText = board != nullptr ? board->toString() : std::string();
    // The squares on show are the last 64 made; none before initDraw.
    const auto shown = static_cast<std::ptrdiff_t>(std::min<std::size_t>(allButtons.size(), Board::SIZE));
    for (auto it = allButtons.end() - shown; it != allButtons.end(); ++it) {
        QPushButton& button = **it;
        const QString square = button.objectName();
        if (board != nullptr) {
            std::cout << "board: " << boardText << std::endl;
            std::cout << "lastMove: " << (lastMove ? lastMove->toString() : "null") << std::endl;
        }
        const bool target = lastMove && lastMove->getTo() == Position::getPosition(square.toStdString());
        setBorder(button, target ? Qt::green : Qt::black);
        setIcon(button, iconFile(square));
    }
    if (board != nullptr) {
        statusField->setText(board->getWhiteToMove() ? "white" : "black");
    }
    if (drawn.isOver()) {
        const int winner = drawn.getWinner();
        if (winner == Game::WHITE_WON) {
            statusField->setText("White won");
        } else if (winner == Game::BLACK_WON) {
            statusField->setText("Black won");
        } else if (winner == Game::DRAW) {
            statusField->setText("Draw");
        }
    }
    // On screen before the game goes on, not at the event loop's leisure.
    repaint();
}

void ButtonFrame::drawGame(Game& drawn)
{
    onGuiThread([this, &drawn] {
        board = drawn.getBoard();
        buildSquares();
        setVisible(true);
    });
}

void ButtonFrame::addActionListener(ActionListener listener)
{
    onGuiThread([this, &listener] {
        for (QPushButton* button : allButtons) {
            connect(button, &QPushButton::clicked, this, [listener, button] { listener(button); });
        }
    });
}

void ButtonFrame::actionPerformed(QPushButton& source)
{
    // A square still in the toolkit's own border counts as not selected.
    setBorder(source, hasBorder(source, Qt::red) ? Qt::black : Qt::red);
}

void ButtonFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProcess(0);
}

} // namespace tovrek
