/*
 * Builds the set-up dialog and keeps it open until its controller confirms. The constructor lays
 * out three stacked parts, hands itself to the InitDialogController, which hooks the two buttons,
 * and then blocks in exec(). Only dispose(), which the controller calls on "Start!", ends that
 * wait; closeEvent refuses every close before it.
 */
#include "frames/InitDialog.h"

#include "frames/InitDialogController.h"
#include "frames/MainFrame.h"

#include <QCloseEvent>
#include <QStringList>
#include <QVBoxLayout>

namespace tovrek {

InitDialog::InitDialog(MainFrame* owner, InitDialogController& listener) : QDialog(owner), controller(listener)
{
    setModal(true);
    auto* content = new QVBoxLayout(this);
    initFilePanel(*content);
    initStrategyPanel(*content);
    initStartButton(*content);
    // Comes after the panels are built, since the controller connects to their buttons, and before
    // exec(), which blocks until dispose().
    controller.setInitDialog(*this);
    resize(300, 300);
    exec();
}

void InitDialog::initFilePanel(QVBoxLayout& content)
{
    filePanel = new QWidget;
    auto* column = new QVBoxLayout(filePanel);
    gameToLoadField = new QLineEdit("none");
    gameToLoadField->setReadOnly(true);
    column->addWidget(gameToLoadField);
    loadButton = new QPushButton("Load game");
    column->addWidget(loadButton);
    content.addWidget(filePanel);
}

namespace {

// A read-only caption and, below it, a choice of the two players.
QComboBox* addStrategyChoice(QVBoxLayout& column, const QString& caption, int selected)
{
    auto* captionField = new QLineEdit(caption);
    captionField->setReadOnly(true);
    column.addWidget(captionField);
    auto* box = new QComboBox;
    // The item order matches MANUAL_STRATEGY_ID 0 and AI_STRATEGY_ID 1.
    box->addItems({"Manual", "AI"});
    box->setCurrentIndex(selected);
    column.addWidget(box);
    return box;
}

} // namespace

void InitDialog::initStrategyPanel(QVBoxLayout& content)
{
    strategyPanel = new QWidget;
    auto* column = new QVBoxLayout(strategyPanel);
    whiteStrategyBox = addStrategyChoice(*column, "Choose white strategy", MANUAL_STRATEGY_ID);
    blackStrategyBox = addStrategyChoice(*column, "Choose black strategy", AI_STRATEGY_ID);

    // Stretch 1 gives this panel the spare height of the 300 by 300 window.
    content.addWidget(strategyPanel, 1);
}

void InitDialog::initStartButton(QVBoxLayout& content)
{
    startButton = new QPushButton("Start!");
    content.addWidget(startButton);
}

void InitDialog::dispose()
{
    // Set before done(), so any close event from now on is let through.
    disposed = true;
    done(QDialog::Accepted);
}

void InitDialog::closeEvent(QCloseEvent* event)
{
    if (disposed) {
        QDialog::closeEvent(event);
    } else {
        // Ignoring the event keeps the dialog up, and exec() keeps waiting.
        event->ignore();
    }
}

} // namespace tovrek
