#include "frames/InitDialog.h"

#include "frames/InitDialogController.h"
#include "frames/MainFrame.h"

#include <QCloseEvent>
#include <QStringList>
#include <QVBoxLayout>

namespace tovrek {

InitDialog::InitDialog(MainFrame* owner, InitDialogController& controller) : QDialog(owner), controller(controller)
{
    setModal(true);
    auto* content = new QVBoxLayout(this);
    initFilePanel(*content);
    initStrategyPanel(*content);
    initStartButton(*content);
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

void InitDialog::initStrategyPanel(QVBoxLayout& content)
{
    const QStringList strategies{"Manual", "AI"};
    strategyPanel = new QWidget;
    auto* column = new QVBoxLayout(strategyPanel);

    auto* whiteCaption = new QLineEdit("Choose white strategy");
    whiteCaption->setReadOnly(true);
    column->addWidget(whiteCaption);
    whiteStrategyBox = new QComboBox;
    whiteStrategyBox->addItems(strategies);
    whiteStrategyBox->setCurrentIndex(MANUAL_STRATEGY_ID);
    column->addWidget(whiteStrategyBox);

    auto* blackCaption = new QLineEdit("Choose black strategy");
    blackCaption->setReadOnly(true);
    column->addWidget(blackCaption);
    blackStrategyBox = new QComboBox;
    blackStrategyBox->addItems(strategies);
    blackStrategyBox->setCurrentIndex(AI_STRATEGY_ID);
    column->addWidget(blackStrategyBox);

    content.addWidget(strategyPanel, 1);
}

void InitDialog::initStartButton(QVBoxLayout& content)
{
    startButton = new QPushButton("Start!");
    content.addWidget(startButton);
}

void InitDialog::dispose()
{
    disposed = true;
    done(QDialog::Accepted);
}

void InitDialog::closeEvent(QCloseEvent* event)
{
    if (disposed) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

} // namespace tovrek
