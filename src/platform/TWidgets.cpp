#include "platform/TWidgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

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

QTableView* DataGrid(const char* name, const QString& caption, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(caption);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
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

QWidget* WizardHeader(const QString& title, const QStringList& lines, QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(palette);
    auto* layout = new QVBoxLayout(header);
    auto* caption = new QLabel(title, header);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    layout->addWidget(caption);
    for (const QString& text : lines) {
        auto* line = new QLabel(text, header);
        line->setContentsMargins(16, 0, 0, 0);
        layout->addWidget(line);
    }
    return header;
}

} // namespace TWidgets
