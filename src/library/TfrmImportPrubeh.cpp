/*
 * Shows the progress of a long import that runs without returning to the event loop. Start resets
 * the window to 0 % and shows it. The import then calls Advance with each new percent; Advance
 * repaints and lets a Storno click or Escape run. reject only records the stop, Advance reports it
 * by returning false, and the caller hides the window when it is done.
 */
#include "library/TfrmImportPrubeh.h"

#include "platform/TWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportPrubeh::TfrmImportPrubeh(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportPrubeh"));
    setWindowTitle(QStringLiteral("Průběh importu výrazů"));
    // With CustomizeWindowHint and only WindowTitleHint the title bar has no close button, so
    // Storno and Escape, both through reject, are the only ways to stop.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    m_lPrubeh = TWidgets::NamedLabel("lPrubeh", {}, this);
    m_lStav = TWidgets::NamedLabel("lStav", QStringLiteral("0 %"), this);
    m_lStav->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setAccessibleName(QStringLiteral("Průběh importu"));
    m_bStorno = TWidgets::Button("bStorno", QStringLiteral("Storno"), this);
    m_bStorno->setToolTip(QStringLiteral("Zastavit import; nepřidá se žádný výraz"));
    m_bStorno->setAccessibleDescription(m_bStorno->toolTip());

    auto* labels = new QHBoxLayout;
    labels->addWidget(m_lPrubeh, 1);
    labels->addWidget(m_lStav);
    auto* root = new QVBoxLayout(this);
    root->addLayout(labels);
    root->addWidget(m_progressBar);
    root->addLayout(TWidgets::RightRow({m_bStorno}));
    setMinimumWidth(420);
    // The click goes to the overridden reject, so the window stays open and only the flag is set.
    connect(m_bStorno, &QPushButton::clicked, this, &TfrmImportPrubeh::reject);
}

void TfrmImportPrubeh::Start(const QString& section)
{
    // Reset so that a stop in an earlier import does not end the next one at once.
    m_cancelled = false;
    m_lPrubeh->setText(section);
    m_progressBar->setValue(0);
    m_lStav->setText(QStringLiteral("0 %"));
    show();
    // The caller keeps the event loop busy from here on, so the window is painted now, before the
    // work starts.
    QCoreApplication::processEvents();
}

bool TfrmImportPrubeh::Advance(int percent)
{
    // Out-of-range input is pinned, e.g. 130 shows as 100 % and -5 as 0 %.
    percent = std::clamp(percent, 0, 100);
    m_progressBar->setValue(percent);
    m_lStav->setText(QStringLiteral("%1 %").arg(percent));
    // A pending Storno click runs reject during this call, so the value returned already reflects
    // it.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

void TfrmImportPrubeh::reject()
{
    // Escape and Storno stop the import; the window is closed by the import when it has undone its work.
    m_cancelled = true;
}
