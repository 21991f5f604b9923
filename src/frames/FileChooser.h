#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrek {

// Asks the user for a file to write, in a modal chooser over the parent that
// opens in the given folder; gives the chosen file's absolute path, or none
// when the user cancels. Replaceable, so that tests can answer it.
using FileChooser = std::function<std::optional<QString>(QWidget* parent, const QString& folder)>;

// The toolkit's own save dialog, with its default title, filter and buttons.
// When the folder does not exist it opens in the working directory. Choosing
// a file that exists asks whether to replace it, unless the file is only to
// be read (`confirmReplace` false).
std::optional<QString> showSaveDialog(QWidget* parent, const QString& folder, bool confirmReplace = true);

} // namespace tovrek
