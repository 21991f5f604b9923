/*
 * Builds the warning box on the stack and waits in exec() until it is closed.
 */
#include "frames/Notice.h"

#include <QMessageBox>

namespace tovrek {

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tovrek
