#include "TTestFolder.h"
#include "media/TfrmNahled.h"
#include "platform/TIniFile.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

const QString kSection = QStringLiteral("tester");

QSize Screen()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

QPoint Centre(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

// A picture whose pixels tell where in it they lie.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

} // namespace

Q_DECLARE_METATYPE(TPreviewPlacement)

class tst_Nahled : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstOpeningCentred();
    void placementRoundTrip_data();
    void placementRoundTrip();
    void maximisedKept_data();
    void maximisedKept();
    void wrongFormat_data();
    void wrongFormat();
    void largePictureNaturalSize();
    void f11Mark_data();
    void f11Mark();
    void damagedPlacementOpens_data();
    void damagedPlacementOpens();

private:
    // Opens the preview for a caller of the given set, runs whileShown inside it and closes it the way that
    // caller does: the modal loop ends, or the window is hidden.
    void Open(int set, const TPreviewPlacement& placement, const std::function<void()>& whileShown);
    void WriteSet(int set, const TPreviewPlacement& p);
    QString Picture(int width, int height);

    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TIniFile> m_options;
    std::unique_ptr<TfrmNahled> m_form;
};

void tst_Nahled::init()
{
    m_folder = std::make_unique<TTestFolder>();
    m_options = std::make_unique<TIniFile>(m_folder->Path(QStringLiteral("Options.ini")));
    m_form = std::make_unique<TfrmNahled>(*m_options, kSection, m_folder->Messages());
}

void tst_Nahled::cleanup()
{
    m_form.reset();
    m_options.reset();
    m_folder.reset();
}

QString tst_Nahled::Picture(int width, int height)
{
    const QString path = m_folder->Path(QStringLiteral("picture_%1x%2.bmp").arg(width).arg(height));
    if (!QFile::exists(path))
        Gradient(width, height).save(path, "BMP");
    return path;
}

void tst_Nahled::WriteSet(int set, const TPreviewPlacement& p)
{
    const QString n = QString::number(set);
    m_options->WriteInteger(kSection, QStringLiteral("Left") + n, p.leftPercent);
    m_options->WriteInteger(kSection, QStringLiteral("Top") + n, p.topPercent);
    m_options->WriteInteger(kSection, QStringLiteral("Width") + n, p.width);
    m_options->WriteInteger(kSection, QStringLiteral("Height") + n, p.height);
    m_options->WriteBool(kSection, QStringLiteral("Maximized") + n, p.maximized);
}

void tst_Nahled::Open(int set, const TPreviewPlacement& placement, const std::function<void()>& whileShown)
{
    TfrmNahled& form = *m_form;
    if (set == 1) {
        form.SetMode(1);
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            ran = true;
            whileShown();
            form.close();
        });
        form.LoadPicture(Picture(40, 30));
        form.PlaceAndShow(placement);
        QVERIFY(ran);
    } else {
        form.SetMode(0);
        form.PlaceAndShow(placement);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.LoadPicture(Picture(40, 30));
        whileShown();
        form.hide();
    }
    QVERIFY(!form.isVisible());
    QCOMPARE(form.Mode(), 0);
}

void tst_Nahled::firstOpeningCentred()
{
    QRect shown;
    bool modal = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        shown = m_form->frameGeometry();
        modal = m_form->isModal();
        m_form->close();
    });
    m_form->ShowFromLibrary(Picture(40, 30));

    const QSize screen = Screen();
    QCOMPARE(shown, QRect(screen.width() / 2 - 150, screen.height() / 2 - 150, 300, 300));
    QVERIFY(modal);
    QCOMPARE(m_form->Mode(), 0);
    QCOMPARE(m_options->ReadInteger(kSection, QStringLiteral("Left1"), -1), 50);
    QCOMPARE(m_options->ReadInteger(kSection, QStringLiteral("Top1"), -1), 50);
    QCOMPARE(m_options->ReadInteger(kSection, QStringLiteral("Width1"), -1), 300);
    QCOMPARE(m_options->ReadInteger(kSection, QStringLiteral("Height1"), -1), 300);
    QCOMPARE(m_options->ReadBool(kSection, QStringLiteral("Maximized1"), true), false);
    QVERIFY(!m_options->ValueExists(kSection, QStringLiteral("Left2")));
    QVERIFY(m_folder->Messages().Shown().isEmpty());
}

void tst_Nahled::placementRoundTrip_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<TPreviewPlacement>("start");
    QTest::addColumn<QPoint>("movedTo");
    QTest::newRow("set 1, moved") << 1 << TPreviewPlacement{20, 70, 400, 250, false} << QPoint(123, 77);
    QTest::newRow("set 1, odd size") << 1 << TPreviewPlacement{50, 50, 333, 211, false} << QPoint(-40, 301);
    QTest::newRow("set 2, moved") << 2 << TPreviewPlacement{75, 30, 260, 180, false} << QPoint(401, 13);
    QTest::newRow("set 2, odd size") << 2 << TPreviewPlacement{10, 90, 301, 199, false} << QPoint(7, 250);
}

void tst_Nahled::placementRoundTrip()
{
    QFETCH(int, set);
    QFETCH(TPreviewPlacement, start);
    QFETCH(QPoint, movedTo);
    const int other = 3 - set;
    const TPreviewPlacement sentinel{11, 22, 333, 444, true};
    WriteSet(other, sentinel);
    WriteSet(set, start);

    QRect first;
    Open(set, m_form->ReadPlacement(set), [&] {
        QCOMPARE(m_form->frameGeometry().size(), QSize(start.width, start.height));
        m_form->move(movedTo); // the user moves the window
        first = m_form->frameGeometry();
    });
    QRect second;
    Open(set, m_form->ReadPlacement(set), [&] { second = m_form->frameGeometry(); });

    QCOMPARE(second.size(), first.size());
    const QSize screen = Screen();
    const QPoint shift = Centre(second) - Centre(first);
    QVERIFY2(qAbs(shift.x()) <= screen.width() / 100 + 1 && qAbs(shift.y()) <= screen.height() / 100 + 1,
             qPrintable(QStringLiteral("centre moved by %1,%2").arg(shift.x()).arg(shift.y())));

    // The other caller's placement is left alone.
    const TPreviewPlacement kept = m_form->ReadPlacement(other, {});
    QCOMPARE(kept.leftPercent, sentinel.leftPercent);
    QCOMPARE(kept.topPercent, sentinel.topPercent);
    QCOMPARE(kept.width, sentinel.width);
    QCOMPARE(kept.height, sentinel.height);
    QCOMPARE(kept.maximized, sentinel.maximized);
}

void tst_Nahled::maximisedKept_data()
{
    QTest::addColumn<int>("set");
    QTest::newRow("set 1") << 1;
    QTest::newRow("set 2") << 2;
}

void tst_Nahled::maximisedKept()
{
    QFETCH(int, set);
    Open(set, m_form->ReadPlacement(set), [&] { m_form->setWindowState(Qt::WindowMaximized); });
    QCOMPARE(m_options->ReadBool(kSection, QStringLiteral("Maximized%1").arg(set), false), true);

    bool maximised = false;
    Open(set, m_form->ReadPlacement(set), [&] {
        maximised = m_form->isMaximized();
        m_form->setWindowState(Qt::WindowNoState);
    });
    QVERIFY(maximised);

    Open(set, m_form->ReadPlacement(set), [&] { maximised = m_form->isMaximized(); });
    QVERIFY(!maximised);
}

void tst_Nahled::wrongFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text with a bmp name") << QByteArray("BM but not a bitmap at all\n").repeated(20);
    QImage png = Gradient(20, 10);
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    QTest::newRow("png with a bmp name") << pngBytes;
}

void tst_Nahled::wrongFormat()
{
    QFETCH(QByteArray, content);
    const QString path = m_folder->Path(QStringLiteral("obrazek.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // A good picture first, so that an empty preview afterwards shows that the old one went.
    bool shown = false;
    QSize pictureSize;
    bool pictureEmpty = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        const QLabel* picture = m_form->findChild<QLabel*>(QStringLiteral("imgObrazek"));
        shown = m_form->isVisible();
        pictureSize = picture->size();
        pictureEmpty = picture->pixmap().isNull();
        m_form->close();
    });
    QVERIFY(m_form->LoadPicture(Picture(40, 30)));
    m_form->ShowFromLibrary(path);

    QVERIFY(shown);
    QVERIFY(pictureEmpty);
    QCOMPARE(pictureSize, QSize(1, 1));
    const auto& boxes = m_folder->Messages().Shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("Špatný formát souboru"));
    QCOMPARE(boxes[0].text,
             QStringLiteral("Soubor ") + path +
                 QStringLiteral(" má špatný formát.\nObrázek výrazu by měl být ve formátu BMP.\n"
                                "Jiný soubor s obrázkem lze výrazu přiřadit pomocí formuláře "
                                "Upravit výraz."));
    QCOMPARE(boxes[0].icon, TMessageIcon::Warning);
}

void tst_Nahled::largePictureNaturalSize()
{
    const QImage source = Gradient(700, 500);
    QPoint atOpen, afterResize;
    QSize size, client;
    QImage shown;
    QTimer::singleShot(0, m_form.get(), [&] {
        const QLabel* picture = m_form->findChild<QLabel*>(QStringLiteral("imgObrazek"));
        client = m_form->size();
        atOpen = picture->pos();
        size = picture->size();
        shown = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_form->resize(500, 400);
        afterResize = picture->pos();
        m_form->close();
    });
    m_form->ShowFromLibrary(Picture(700, 500));

    QCOMPARE(size, QSize(700, 500));
    QVERIFY(client.width() <= 300 && client.height() <= 300);
    QCOMPARE(atOpen, QPoint((client.width() - 700) / 2, (client.height() - 500) / 2));
    QCOMPARE(afterResize, QPoint((500 - 700) / 2, (400 - 500) / 2));
    // Unscaled and cut at the edges: the window shows the middle of the picture.
    QCOMPARE(shown.size(), client);
    QCOMPARE(shown, source.copy(-atOpen.x(), -atOpen.y(), client.width(), client.height()));
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("imgObrazek"))->size(), QSize(1, 1));
}

void tst_Nahled::f11Mark_data()
{
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("F11 with the mark") << true << int(Qt::Key_F11) << true;
    QTest::newRow("F11 without the mark") << false << int(Qt::Key_F11) << false;
    QTest::newRow("F10 with the mark") << true << int(Qt::Key_F10) << false;
}

void tst_Nahled::f11Mark()
{
    QFETCH(bool, mark);
    QFETCH(int, key);
    QFETCH(bool, closes);
    bool open = false;
    bool markAfter = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        QTest::keyRelease(m_form.get(), Qt::Key(key));
        open = m_form->isVisible();
        markAfter = m_form->F11Mark();
        m_form->close();
    });
    m_form->SetF11Mark(mark);
    m_form->ShowFromLibrary(Picture(40, 30));
    QCOMPARE(open, !closes);
    QCOMPARE(markAfter, mark && !closes);
}

void tst_Nahled::damagedPlacementOpens_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("defaults");
    QTest::newRow("extreme numbers") << QStringLiteral("2147483647") << QStringLiteral("-2147483648")
                                     << false;
    QTest::newRow("text") << QStringLiteral("vlevo") << QStringLiteral("široké") << true;
}

void tst_Nahled::damagedPlacementOpens()
{
    QFETCH(QString, left);
    QFETCH(QString, width);
    QFETCH(bool, defaults);
    for (const char* key : {"Left1", "Top1"})
        m_options->WriteString(kSection, QLatin1String(key), left);
    for (const char* key : {"Width1", "Height1"})
        m_options->WriteString(kSection, QLatin1String(key), width);
    bool shown = false;
    QRect geometry;
    QTimer::singleShot(0, m_form.get(), [&] {
        shown = m_form->isVisible();
        geometry = m_form->frameGeometry();
        m_form->close();
    });
    m_form->ShowFromLibrary(Picture(40, 30));
    QVERIFY(shown);
    QVERIFY(!geometry.isEmpty());
    if (defaults) {
        const QSize screen = Screen();
        QCOMPARE(geometry, QRect(screen.width() / 2 - 150, screen.height() / 2 - 150, 300, 300));
    }
}

QTEST_MAIN(tst_Nahled)
#include "tst_nahled.moc"
