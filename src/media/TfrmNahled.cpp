#include "media/TfrmNahled.h"

#include "media/TPictureReader.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"
#include "platform/TOptionKeys.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

using TOptionKeys::TPlacement;

// The preview's placement keys carry the number of the set: "Left1", "Maximized2".
QString Key(TPlacement key, int set)
{
    return TOptionKeys::Placement(key, set);
}

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// trunc() of a position computed from stored values, kept within what a window coordinate can hold.
int TruncPosition(double value)
{
    return int(std::trunc(std::clamp(value, -1.0e6, 1.0e6)));
}

} // namespace

TfrmNahled::TfrmNahled(TIniFile& options, QString section, TMessageService& messages, QWidget* parent)
    : QDialog(parent), m_options(options), m_section(std::move(section)), m_messages(messages),
      m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("frmNahled"));
    setWindowTitle(QStringLiteral("Náhled obrázku"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_picture->setObjectName(QStringLiteral("imgObrazek"));
    m_picture->setAccessibleName(windowTitle());
    m_picture->setScaledContents(false);
    ClearPicture();
    resize(300, 300);
}

TPreviewPlacement TfrmNahled::ReadPlacement(int set, const TPreviewPlacement& defaults) const
{
    TPreviewPlacement p;
    p.leftPercent = m_options.ReadInteger(m_section, Key(TPlacement::Left, set), defaults.leftPercent);
    p.topPercent = m_options.ReadInteger(m_section, Key(TPlacement::Top, set), defaults.topPercent);
    p.width = m_options.ReadInteger(m_section, Key(TPlacement::Width, set), defaults.width);
    p.height = m_options.ReadInteger(m_section, Key(TPlacement::Height, set), defaults.height);
    p.maximized = m_options.ReadBool(m_section, Key(TPlacement::Maximized, set), defaults.maximized);
    return p;
}

void TfrmNahled::ClearPicture()
{
    m_picture->setPixmap(QPixmap());
    m_picture->resize(1, 1);
}

bool TfrmNahled::LoadPicture(const QString& path)
{
    ClearPicture();
    // A picture larger than the screen could not be seen whole at its natural size anyway: it is decoded
    // scaled down to the screen, so that a large photo is never held at full size.
    const QImage image = TPictureReader::Read(path, ScreenSize());
    if (image.isNull()) {
        m_messages.Warning(
            QStringLiteral("Špatný formát souboru"),
            QStringLiteral("Soubor %1 má špatný formát.\nObrázek výrazu by měl být ve formátu BMP.\n"
                           "Jiný soubor s obrázkem lze výrazu přiřadit pomocí formuláře Upravit "
                           "výraz.")
                .arg(path));
        return false;
    }
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_picture->resize(image.size());
    CentrePicture();
    return true;
}

void TfrmNahled::CentrePicture()
{
    m_picture->move((width() - m_picture->width()) / 2, (height() - m_picture->height()) / 2);
}

void TfrmNahled::PlaceAndShow(const TPreviewPlacement& placement)
{
    // Geometry is set on the normal window; the maximised state follows it.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The stored size is the outer size. The native window is made first, so that the frame is known where
    // the platform can tell it before the window is mapped; elsewhere it is known from the second opening on.
    winId();
    const QSize frame = frameGeometry().size() - size();
    const int width = std::clamp(placement.width, 1, QWIDGETSIZE_MAX);
    const int height = std::clamp(placement.height, 1, QWIDGETSIZE_MAX);
    resize(qMax(1, width - frame.width()), qMax(1, height - frame.height()));
    const QSize screen = ScreenSize();
    move(TruncPosition(double(screen.width()) * placement.leftPercent * 0.01 - width / 2),
         TruncPosition(double(screen.height()) * placement.topPercent * 0.01 - height / 2));
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (m_mode == 1) {
        exec();
    } else {
        show();
    }
}

void TfrmNahled::ShowFromLibrary(const QString& path)
{
    SetMode(1);
    const TPreviewPlacement placement = ReadPlacement(1);
    LoadPicture(path);
    PlaceAndShow(placement);
}

void TfrmNahled::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CentrePicture();
    update();
}

void TfrmNahled::keyReleaseEvent(QKeyEvent* event)
{
    if (m_f11Mark && event->key() == Qt::Key_F11 && !event->isAutoRepeat()) {
        m_f11Mark = false;
        close();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TfrmNahled::hideEvent(QHideEvent* event)
{
    // A minimised window is hidden by the system, not closed.
    if (!event->spontaneous()) {
        ClearPicture();
        StorePlacement();
        m_mode = 0;
    }
    QDialog::hideEvent(event);
}

void TfrmNahled::StorePlacement()
{
    const int set = m_mode == 1 ? 1 : 2;
    const QRect outer = frameGeometry();
    const QSize screen = ScreenSize();
    const auto percent = [](qint64 centre, int extent) {
        return extent > 0 ? int(centre * 100 / extent) : 50;
    };
    m_options.WriteInteger(m_section, Key(TPlacement::Width, set), outer.width());
    m_options.WriteInteger(m_section, Key(TPlacement::Height, set), outer.height());
    m_options.WriteInteger(m_section, Key(TPlacement::Left, set),
                           percent(outer.left() + outer.width() / 2, screen.width()));
    m_options.WriteInteger(m_section, Key(TPlacement::Top, set),
                           percent(outer.top() + outer.height() / 2, screen.height()));
    m_options.WriteBool(m_section, Key(TPlacement::Maximized, set), isMaximized());
}
