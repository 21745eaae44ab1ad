#include "platform/TWidgets.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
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

QLabel* GreyNote(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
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

TFileTarget CsvFileTarget(QWidget* parent)
{
    return FileTarget(parent, QStringLiteral("CSV"));
}

TFileTarget FileTarget(QWidget* parent, const QString& kind)
{
    const QString title = QStringLiteral("Umístění a název souboru ") + kind;
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(group);
    path->setObjectName(QStringLiteral("eCil"));
    path->setAccessibleName(title);
    QToolButton* browse = IconButton("sbProchazet", QStringLiteral("Procházet"),
                                     group->style()->standardIcon(QStyle::SP_DirOpenIcon), group);
    row->addWidget(path, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(GreyNote(QStringLiteral("Zadejte adresářovou cestu včetně názvu souboru."), group));
    return {group, path, browse};
}

TDialogButtons ExportCloseRow(QDialog* dialog, const char* exportName, const QString& exportHint,
                              const char* closeName)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("Export"), dialog);
    exportButton->setObjectName(QLatin1String(exportName));
    exportButton->setToolTip(exportHint);
    exportButton->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Zavřít"), dialog);
    close->setObjectName(QLatin1String(closeName));
    close->setToolTip(QStringLiteral("Zavřít formulář"));
    row->addWidget(exportButton);
    row->addWidget(close);
    return {row, exportButton, close};
}

QHBoxLayout* RightRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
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

TWizardPage WizardPage(const char* name, const QString& title, const QStringList& lines, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 8);
    QWidget* header = WizardHeader(title, lines, page);
    root->addWidget(header);
    return {page, root, header};
}

} // namespace TWidgets
