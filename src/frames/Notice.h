#pragma once

#include <QString>
#include <QWidget>

namespace tovrek {

// Tells the person at the window that something they asked for did not
// happen: the toolkit's warning box, modal over the parent, with one button
// to close it. The text is shown as it is, never read as markup, since it
// may quote a file name.
void showWarning(QWidget* parent, const QString& title, const QString& text);

} // namespace tovrek
