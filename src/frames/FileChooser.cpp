#include "frames/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tovrek {

std::optional<QString> showSaveDialog(QWidget* parent, const QString& folder, bool confirmReplace)
{
    QFileDialog chooser(parent);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setOption(QFileDialog::DontConfirmOverwrite, !confirmReplace);
    // The toolkit would open where its last chooser ended; nothing carries
    // over here. Without the folder, the working directory it is relative to.
    chooser.setDirectory(QDir(folder).exists() ? folder : QDir::currentPath());
    if (chooser.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(chosen.first()).absoluteFilePath();
}

} // namespace tovrek
