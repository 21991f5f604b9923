#include "frames/ButtonFrame.h"

#include "board/Piece.h"
#include "board/Position.h"
#include "frames/GuiThread.h"
#include "frames/Process.h"
#include "game/Game.h"

#include <QCloseEvent>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <string>
#include <utility>

namespace tovrek {

namespace {

constexpr const char* kBorderColour = "borderColor";
constexpr const char* kIconFile = "iconFile";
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
    const QSize picture = button->icon().availableSizes().value(0, QSize(kDefaultPictureSize, kDefaultPictureSize));
    button->setIconSize(picture);
    button->setFixedSize(picture + QSize(2 * BORDER_WIDTH, 2 * BORDER_WIDTH));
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

void ButtonFrame::setIcon(QPushButton& button, const QString& iconFile)
{
    // Read anew every time: a picture changed on disk shows at the next redraw.
    // A file that cannot be read gives a square without a picture.
    const QImage picture(iconFile);
    button.setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    button.setProperty(kIconFile, iconFile);
}

void ButtonFrame::setBorder(QPushButton& button, const QColor& colour)
{
    button.setProperty(kBorderColour, colour);
    button.setStyleSheet(QString("QPushButton { border: %1px solid %2; padding: 0px; }")
                             .arg(BORDER_WIDTH)
                             .arg(colour.name()));
}

QColor ButtonFrame::borderColor(const QPushButton& button)
{
    return button.property(kBorderColour).value<QColor>();
}

QString ButtonFrame::iconPath(const QPushButton& button)
{
    return button.property(kIconFile).toString();
}

void ButtonFrame::redraw(Game& game)
{
    onGuiThread([this, &game] { drawPosition(game); });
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
        setBorder(button, Qt::black);
        const QString square = button.objectName();
        if (board != nullptr) {
            std::cout << "board: " << boardText << std::endl;
            std::cout << "lastMove: " << (lastMove ? lastMove->toString() : "null") << std::endl;
        }
        if (lastMove && lastMove->getTo() == Position::getPosition(square.toStdString())) {
            setBorder(button, Qt::green);
        }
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
    setBorder(source, borderColor(source) == QColor(Qt::red) ? QColor(Qt::black) : QColor(Qt::red));
}

void ButtonFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProcess(0);
}

} // namespace tovrek
