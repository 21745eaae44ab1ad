#pragma once

#include <QString>

class QIcon;
class QLabel;
class QToolButton;
class QWidget;

// Small builders for the controls every window makes the same way: named so that tests and screen readers
// find them.
namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
// A flat button with a picture only; its hint is also its accessible name.
QToolButton* IconButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent);

} // namespace TWidgets
