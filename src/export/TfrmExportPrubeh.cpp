#include "export/TfrmExportPrubeh.h"

#include "platform/TWindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace {

// The bar works in ints; huge counts are scaled down to it.
int BarValue(qint64 value, qint64 maximum)
{
    constexpr qint64 kLimit = 1 << 30;
    if (maximum <= kLimit)
        return static_cast<int>(value);
    return static_cast<int>(value * kLimit / maximum);
}

} // namespace

TfrmExportPrubeh::TfrmExportPrubeh(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmExportPrubeh"));
    setWindowTitle(QStringLiteral("Průběh exportu do CSV"));
    setModal(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    m_lPrubeh = new QLabel(this);
    m_lPrubeh->setObjectName(QStringLiteral("lPrubeh"));
    m_lStav = new QLabel(QStringLiteral("0 %"), this);
    m_lStav->setObjectName(QStringLiteral("lStav"));
    m_lStav->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest figure, so that the figure is never cut while it grows.
    m_lStav->setMinimumWidth(m_lStav->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 2);
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setAccessibleName(QStringLiteral("Průběh exportu do CSV"));
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setRange(0, 0);
    layout->addWidget(m_lPrubeh, 0, 0);
    layout->addWidget(m_lStav, 0, 1);
    layout->addWidget(m_progressBar1, 1, 0, 1, 2);
    m_bStorno = new QPushButton(QStringLiteral("&Storno"), this);
    m_bStorno->setObjectName(QStringLiteral("bStorno"));
    m_bStorno->setAccessibleDescription(QStringLiteral("Zastavit export; soubor nebude vytvořen"));
    m_bStorno->setAutoDefault(false);
    layout->addWidget(m_bStorno, 2, 1, Qt::AlignRight);
    connect(m_bStorno, &QPushButton::clicked, this, &TfrmExportPrubeh::Cancel);
    setFixedSize(sizeHint().expandedTo(QSize(380, 128)));

    // The cover over the whole window while an export prepares.
    m_panel1 = new QLabel(QStringLiteral("Probíhá příprava na export..."), this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setAlignment(Qt::AlignCenter);
    m_panel1->setAutoFillBackground(true);
    m_panel1->setFrameShape(QFrame::Panel);
    m_panel1->setGeometry(0, 0, width(), height());
    m_panel1->raise();
    Reset();
}

void TfrmExportPrubeh::ShowCovered(QWidget* over)
{
    if (over && parentWidget() != over)
        setParent(over, windowFlags());
    m_finishing = false;
    m_cancelled = false;
    m_bStorno->setEnabled(true);
    if (!m_filtering) {
        // The other windows wait while the export runs: only this window takes input.
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    Cover();
    Restart(0);
    TWindowPlacement::CenterOnScreen(this);
    show();
    raise();
    KeepAlive(true);
}

void TfrmExportPrubeh::Finish()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    m_finishing = true;
    close();
    m_finishing = false;
}

void TfrmExportPrubeh::Reset()
{
    m_position = 0;
    m_maximum = 0;
    m_progressBar1->setRange(0, 0);
    m_progressBar1->setValue(0);
    m_lPrubeh->clear();
    m_percent = 0;
    m_lStav->setText(QStringLiteral("0 %"));
}

void TfrmExportPrubeh::Cover()
{
    m_panel1->setGeometry(0, 0, width(), height());
    m_panel1->show();
    m_panel1->raise();
    KeepAlive(true);
}

void TfrmExportPrubeh::Uncover()
{
    m_panel1->hide();
    KeepAlive(true);
}

void TfrmExportPrubeh::SetSection(const QString& text)
{
    m_lPrubeh->setText(text);
    KeepAlive();
}

void TfrmExportPrubeh::Restart(qint64 maximum)
{
    m_maximum = std::max<qint64>(0, maximum);
    m_position = 0;
    // An empty range would make the bar run as busy; a bar of nothing stays at 0 of 1.
    m_progressBar1->setRange(0, std::max(1, BarValue(m_maximum, m_maximum)));
    ShowPosition();
}

void TfrmExportPrubeh::Step()
{
    ++m_position;
    ShowPosition();
    KeepAlive();
}

void TfrmExportPrubeh::Complete()
{
    m_position = m_maximum;
    ShowPosition();
    KeepAlive(true);
}

void TfrmExportPrubeh::ShowPosition()
{
    m_progressBar1->setValue(BarValue(m_position, m_maximum));
    const qint64 percent = m_maximum > 0 ? m_position * 100 / m_maximum : 0;
    if (percent != m_percent) {
        m_percent = percent;
        m_lStav->setText(QString::number(percent) + QStringLiteral(" %"));
    }
}

void TfrmExportPrubeh::KeepAlive(bool now)
{
    if (!now && m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < 100)
        return;
    m_sinceRepaint.start();
    // Input reaches this window only (see eventFilter): its "Storno" is the one thing the person can do.
    QCoreApplication::processEvents();
}

void TfrmExportPrubeh::Cancel()
{
    m_cancelled = true;
    m_bStorno->setEnabled(false);
    m_lPrubeh->setText(QStringLiteral("Export se zastavuje..."));
}

bool TfrmExportPrubeh::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::Close: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A window closed by the program itself (not by the person) is let through.
        if (event->type() == QEvent::Close && !event->spontaneous())
            return false;
        return widget && widget != this && !isAncestorOf(widget);
    }
    default:
        return false;
    }
}

void TfrmExportPrubeh::closeEvent(QCloseEvent* event)
{
    if (m_finishing) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing the window stops the export; the export closes it when it has stopped.
    event->ignore();
    Cancel();
}

void TfrmExportPrubeh::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
