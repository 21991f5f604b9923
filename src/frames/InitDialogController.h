#pragma once

#include "frames/FileChooser.h"

#include <QObject>

#include <optional>
#include <string>

namespace tovrek {

class InitDialog;

// Listens to the set-up dialog's two buttons; after "Start!" it holds the
// player id of each side (StandaloneTovrek::MANUAL or BACKTRACK) and the
// board file to start from. Used on the toolkit's thread.
class InitDialogController {
public:
    InitDialogController() = default;
    InitDialogController(const InitDialogController&) = delete;
    InitDialogController& operator=(const InitDialogController&) = delete;

    // Listens to the dialog's "Start!", then its "Load game". The dialog's
    // constructor calls it.
    void setInitDialog(InitDialog& dialog);
    int getWhiteStrategyId() const noexcept { return whiteStrategyId; }
    int getBlackStrategyId() const noexcept { return blackStrategyId; }
    // The chosen file, or none while the field reads "none".
    std::optional<std::string> getGameToLoadString() const;

    void actionPerformed(QObject& source);

    // The chooser that "Load game" asks for the file.
    void setFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

private:
    static int strategyIdOf(int selectedIndex) noexcept;

    InitDialog* initDialog = nullptr;
    int whiteStrategyId = 0;
    int blackStrategyId = 0;
    // A save dialog, as the board window's Save shows, but the chosen file is
    // only read: choosing one that exists asks nothing.
    FileChooser fileChooser = [](QWidget* parent, const QString& folder) {
        return showSaveDialog(parent, folder, false);
    };
};

} // namespace tovrek
