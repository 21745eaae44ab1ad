#include "platform/TWidgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QToolButton* IconButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setIcon(icon);
    return button;
}

TDialogButtons OkStornoRow(QDialog* dialog, const char* okName, const char* stornoName)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QLatin1String(okName));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), dialog);
    storno->setObjectName(QLatin1String(stornoName));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(storno);
    QObject::connect(storno, &QPushButton::clicked, dialog, &QDialog::reject);
    return {row, ok, storno};
}

} // namespace TWidgets
