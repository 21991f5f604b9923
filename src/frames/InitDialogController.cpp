/*
 * Connects the dialog's buttons to actionPerformed. On "Start!" it turns both list choices into
 * player ids and closes the dialog; on "Load game" it puts the chosen path in the read-only field
 * that getGameToLoadString reads.
 */
#include "frames/InitDialogController.h"

#include "frames/InitDialog.h"
#include "frames/StandaloneTovrek.h"

namespace tovrek {

void InitDialogController::setInitDialog(InitDialog& dialog)
{
    initDialog = &dialog;
    for (QPushButton* button : {&dialog.getStartButton(), &dialog.getLoadButton()}) {
        // The button is also the connection's context, so the connection goes when the button
        // does.
        QObject::connect(button, &QPushButton::clicked, button, [this, button] { actionPerformed(*button); });
    }
}

std::optional<std::string> InitDialogController::getGameToLoadString() const
{
    const QString text = initDialog->getGameToLoadField().text();
    if (text == "none") {
        return std::nullopt;
    }
    return text.toStdString();
}

int InitDialogController::strategyIdOf(int selectedIndex) noexcept
{
    switch (selectedIndex) {
    case InitDialog::MANUAL_STRATEGY_ID:
        return StandaloneTovrek::MANUAL;
    case InitDialog::AI_STRATEGY_ID:
        return StandaloneTovrek::BACKTRACK;
    // Any other index, such as -1 for an empty list, gives NONE.
    default:
        return StandaloneTovrek::NONE;
    }
}

void InitDialogController::actionPerformed(QObject& source)
{
    if (&source == &initDialog->getStartButton()) {
        whiteStrategyId = strategyIdOf(initDialog->getWhiteStrategyBox().currentIndex());
        blackStrategyId = strategyIdOf(initDialog->getBlackStrategyBox().currentIndex());
        // Both ids are read before dispose() ends the dialog's exec().
        initDialog->dispose();
    } else if (&source == &initDialog->getLoadButton()) {
        // A chooser that gives no path leaves the field as it was.
        if (const std::optional<QString> path = fileChooser(initDialog, "./saves")) {
            initDialog->getGameToLoadField().setText(*path);
        }
    }
}

} // namespace tovrek
