/*
 * Exercises the picture preview window TfrmNahled, and the completeness check of TPictureReader,
 * against a scratch folder that holds an ini file and a recorder of message boxes. Each test row
 * gets a fresh folder, options file and form from init. Most tests read what the form showed from
 * a zero-delay timer, because ShowFromLibrary and a set-1 PlaceAndShow return only after the form
 * closes. Window placements live in the "tester" section as numbered sets, one per caller, and
 * tests write or read those keys directly to prove which set a caller touches. Pictures are
 * generated in memory, so any decoded pixel can be compared with the one written.
 */
#include "TTestFolder.h"
#include "media/TPictureReader.h"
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

// All placement keys and all values the tests plant go in this section, which is the same section
// the form is built with in init.
const QString kSection = QStringLiteral("tester");

// Expected positions below are derived from the primary screen's size, so they hold only where the
// form is placed on that screen.
QSize Screen()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// Integer centre, rounding halves down: a 333 by 211 rectangle at (0, 0) gives (166, 105).
// Comparing centres rather than corners lets the round trip check ignore how the stored
// percentages round the corner.
QPoint Centre(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

// A picture whose pixels tell where in it they lie.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red and green carry x and y modulo 256, and blue counts the whole 256-pixel blocks passed,
    // 16 per x block plus one per y block; e.g. (300, 10) gives (44, 10, 16). Colours stay
    // distinct while both sides are under 4096, so a shifted or cropped copy cannot match by
    // chance.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    // Encodes into memory with Qt's writer for the named format; the tests either store these
    // bytes under a chosen file name or hand them to the decoders, so content and extension can
    // disagree on purpose.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF of 2 by 1 pixels in two frames: the first red, the second blue (colour 0 and colour 1).
QByteArray TwoFrameGif()
{
    // Built byte by byte so that the fixture has exactly two frames and its first frame differs
    // from the second; the tests rely on a reader showing the red first frame.
    QByteArray gif("GIF89a");
    gif.append("\x02\x00\x01\x00\x80\x00\x00", 7); // screen 2 x 1, a table of 2 colours
    gif.append("\xFF\x00\x00\x00\x00\xFF", 6);    // red, blue
    const auto frame = [&gif](const char* codes) {
        gif.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 0.1 s each
        gif.append("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
        gif.append("\x02\x02", 2); // LZW codes of 3 bits, one block of 2 bytes
        gif.append(codes, 2);
        gif.append('\x00');
    };
    frame("\x04\x0A"); // clear, 0, 0, end
    frame("\x4C\x0A"); // clear, 1, 1, end
    // The final byte is the trailer; chopping it off gives the truncated fixtures used in
    // wrongFormat and completeness.
    gif.append('\x3B');
    return gif;
}

} // namespace

// Lets TPreviewPlacement travel through QTest data columns and QFETCH, which store values as
// QVariant.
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
    void picturesOfEachFormat_data();
    void picturesOfEachFormat();
    void photoLargerThanScreenScaledDown();
    void completeness_data();
    void completeness();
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
    QString WriteFile(const QString& name, const QByteArray& content);

    // The scratch folder also provides the message recorder that both the form and the checks of
    // shown boxes use; the options file sits in that folder.
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TIniFile> m_options;
    std::unique_ptr<TfrmNahled> m_form;
};

// QtTest calls this before every row of every test function, so no placement, picture or recorded
// message carries over from one row into another.
void tst_Nahled::init()
{
    m_folder = std::make_unique<TTestFolder>();
    m_options = std::make_unique<TIniFile>(m_folder->Path(QStringLiteral("Options.ini")));
    m_form = std::make_unique<TfrmNahled>(*m_options, kSection, m_folder->Messages());
}

void tst_Nahled::cleanup()
{
    // Reverse order of construction: the form was built on a reference to m_options and on the
    // folder's message recorder, and the options file sits at a path inside the folder.
    m_form.reset();
    m_options.reset();
    m_folder.reset();
}

// Returns a gradient bitmap of the given size in the scratch folder, writing it only on the first
// request within a row; the name carries the size, e.g. picture_40x30.bmp, so different sizes
// never share a file.
QString tst_Nahled::Picture(int width, int height)
{
    const QString path = m_folder->Path(QStringLiteral("picture_%1x%2.bmp").arg(width).arg(height));
    if (!QFile::exists(path))
        Gradient(width, height).save(path, "BMP");
    return path;
}

// Writes raw bytes under any name, so that a wrong extension or a broken file can be planted; a
// failed write only warns, and the path is returned either way.
QString tst_Nahled::WriteFile(const QString& name, const QByteArray& content)
{
    const QString path = m_folder->Path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qWarning("%s could not be written", qPrintable(path));
    return path;
}

// Plants one placement set directly in the ini file. Each key is the field name followed by the
// set number, e.g. set 2 writes Left2, Top2, Width2, Height2 and Maximized2, the same kind of keys
// firstOpeningCentred reads back for set 1.
void tst_Nahled::WriteSet(int set, const TPreviewPlacement& p)
{
    const QString n = QString::number(set);
    m_options->WriteInteger(kSection, QStringLiteral("Left") + n, p.leftPercent);
    m_options->WriteInteger(kSection, QStringLiteral("Top") + n, p.topPercent);
    m_options->WriteInteger(kSection, QStringLiteral("Width") + n, p.width);
    m_options->WriteInteger(kSection, QStringLiteral("Height") + n, p.height);
    m_options->WriteBool(kSection, QStringLiteral("Maximized") + n, p.maximized);
}

// Both branches load the same 40 by 30 picture and end with the form hidden; the checks at the end
// require that, and mode 0, after either way of closing.
void tst_Nahled::Open(int set, const TPreviewPlacement& placement, const std::function<void()>& whileShown)
{
    TfrmNahled& form = *m_form;
    // Set 1 is the modal caller. The zero-delay timer is queued before PlaceAndShow, so it fires
    // inside the loop PlaceAndShow runs, and ran being true afterwards shows that the callback
    // happened while the form was up and that closing the form ended the loop.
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
        // Set 2 shows the form without blocking, so the test waits until the window is exposed
        // before loading the picture and running the callback, then hides the form as that caller
        // does.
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

// Nothing is stored yet, so the form takes its default: a 300 by 300 frame centred on the screen,
// e.g. at (810, 390) on a 1920 by 1080 screen. Opening from the library is modal, uses set 1 and
// saves that default back as 50 percent left and top, leaving set 2 unwritten.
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
    // Maps set 1 to 2 and set 2 to 1; the sentinel planted there, maximised and with values no row
    // uses, must survive both openings unchanged.
    const int other = 3 - set;
    const TPreviewPlacement sentinel{11, 22, 333, 444, true};
    WriteSet(other, sentinel);
    WriteSet(set, start);

    QRect first;
    // The first opening checks that the stored size was applied, then moves the window; closing
    // must save the new position.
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
    // The position is stored as a percentage of the screen, so the centre may come back off by up
    // to one percent plus a pixel, e.g. 20 pixels across a 1920 pixel wide screen.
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

// Three openings in a row: maximising in the first must be saved, the second must open maximised,
// and restoring it there must be saved too, so the third opens unmaximised.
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
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QStringLiteral("obrazek.bmp") << QByteArray();
    QTest::newRow("text with a bmp name")
        << QStringLiteral("obrazek.bmp") << QByteArray("BM but not a bitmap at all\n").repeated(20);
    const QByteArray png = Encoded(Gradient(20, 10), "PNG");
    const QByteArray jpeg = Encoded(Gradient(64, 48), "JPEG");
    const QByteArray bmp = Encoded(Gradient(20, 10), "BMP");
    QTest::newRow("png with a bmp name") << QStringLiteral("obrazek.bmp") << png;
    QTest::newRow("png with a jpg name") << QStringLiteral("obrazek.jpg") << png;
    QTest::newRow("empty png") << QStringLiteral("obrazek.png") << QByteArray();
    QTest::newRow("garbage with a jpg name")
        << QStringLiteral("foto.jpg") << QByteArray("\xFF\xD8 not really a photo\n").repeated(40);
    // Cut off in the middle: the decoders would fill the rest with grey and say nothing.
    QTest::newRow("truncated jpeg") << QStringLiteral("foto.jpg") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("jpeg without its last bytes") << QStringLiteral("foto.jpeg") << jpeg.chopped(2);
    QTest::newRow("truncated png") << QStringLiteral("obrazek.png") << png.left(png.size() - 20);
    QTest::newRow("truncated gif") << QStringLiteral("animace.gif") << TwoFrameGif().chopped(1);
    QTest::newRow("truncated bmp") << QStringLiteral("obrazek.bmp") << bmp.left(bmp.size() / 2);
    QTest::newRow("a picture of a kind not offered") << QStringLiteral("obrazek.ppm") << Encoded(Gradient(8, 8), "PPM");
}

void tst_Nahled::wrongFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = WriteFile(name, content);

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
    // The refused file still opens the window, but the earlier picture is gone: the label has no
    // pixmap and is shrunk to 1 by 1.
    QVERIFY(pictureEmpty);
    QCOMPARE(pictureSize, QSize(1, 1));
    const auto& boxes = m_folder->Messages().Shown();
    // Exactly one warning box is shown, naming the file's full path; its text asks for BMP
    // whatever the file's own extension was.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("Špatný formát souboru"));
    QCOMPARE(boxes[0].text,
             QStringLiteral("Soubor ") + path +
                 QStringLiteral(" má špatný formát.\nObrázek výrazu by měl být ve formátu BMP.\n"
                                "Jiný soubor s obrázkem lze výrazu přiřadit pomocí formuláře "
                                "Upravit výraz."));
    QCOMPARE(boxes[0].icon, TMessageIcon::Warning);
}

void tst_Nahled::picturesOfEachFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("exact"); // lossless: every pixel as written
    const QImage source = Gradient(120, 80);
    QTest::newRow("bmp") << QStringLiteral("a.bmp") << Encoded(source, "BMP") << source.size() << true;
    QTest::newRow("png") << QStringLiteral("a.png") << Encoded(source, "PNG") << source.size() << true;
    QTest::newRow("jpg") << QStringLiteral("a.jpg") << Encoded(source, "JPEG") << source.size() << false;
    QTest::newRow("JPEG in capitals") << QStringLiteral("B.JPEG") << Encoded(source, "JPEG") << source.size()
                                      << false;
    QTest::newRow("gif, its first frame") << QStringLiteral("a.gif") << TwoFrameGif() << QSize(2, 1) << true;
}

void tst_Nahled::picturesOfEachFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(bool, exact);
    const QString path = WriteFile(name, content);
    QImage expected;
    // The reference comes from Qt's own decoder of the same bytes, which yields the first frame of
    // a GIF; converting to RGB32 lets the QImage comparison ignore the stored pixel format.
    QVERIFY(expected.loadFromData(content));
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (name.endsWith(QLatin1String(".gif")))
        QCOMPARE(expected.pixel(0, 0), qRgb(255, 0, 0)); // the fixture's first frame is red

    QImage shown;
    QPoint at;
    QTimer::singleShot(0, m_form.get(), [&] {
        const QLabel* picture = m_form->findChild<QLabel*>(QStringLiteral("imgObrazek"));
        shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        at = picture->pos();
        m_form->close();
    });
    m_form->ShowFromLibrary(path);

    QVERIFY(m_folder->Messages().Shown().isEmpty());
    QCOMPARE(shown.size(), size);
    if (exact) {
        QCOMPARE(shown, expected);
    } else {
        // A JPEG is lossy: the colours are near the written ones.
        for (const QPoint p : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
            const QRgb a = shown.pixel(p), b = expected.pixel(p);
            QVERIFY(qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8);
        }
    }
    // The label is centred in the form's client area, e.g. a 120 by 80 picture in a 300 by 300
    // area sits at (90, 110).
    QCOMPARE(at, QPoint((m_form->width() - size.width()) / 2, (m_form->height() - size.height()) / 2));
}

void tst_Nahled::photoLargerThanScreenScaledDown()
{
    // A photo twice the screen's size in each direction, in the shape 3:2 of a camera.
    const QSize screen = Screen();
    // The height is the width times 4/3, which for double the screen width gives a 3:2 shape; e.g.
    // 1920 gives 3840 by 2560.
    const QSize photoSize(screen.width() * 2, screen.width() * 4 / 3);
    QImage photo(photoSize, QImage::Format_RGB32);
    photo.fill(qRgb(40, 120, 200));
    const QString path = WriteFile(QStringLiteral("foto.jpg"), Encoded(photo, "JPEG"));

    QSize shown;
    QRgb colour = 0;
    QTimer::singleShot(0, m_form.get(), [&] {
        const QLabel* picture = m_form->findChild<QLabel*>(QStringLiteral("imgObrazek"));
        shown = picture->size();
        colour = picture->pixmap().toImage().pixel(shown.width() / 2, shown.height() / 2);
        m_form->close();
    });
    m_form->ShowFromLibrary(path);

    QVERIFY(m_folder->Messages().Shown().isEmpty());
    // Within the screen, as large as it fits, the shape kept.
    QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    // At least one side fills the screen exactly, so the photo was scaled as large as fits.
    QVERIFY(shown.width() == screen.width() || shown.height() == screen.height());
    // Cross-multiplied aspect check that allows one pixel of height: on a 1920 by 1080 screen the
    // fit is 1620 by 1080, and 1620 times 2560 equals 1080 times 3840.
    QVERIFY(qAbs(shown.width() * photoSize.height() - shown.height() * photoSize.width()) <= photoSize.width());
    QVERIFY(qAbs(qBlue(colour) - 200) <= 8 && qAbs(qGreen(colour) - 120) <= 8);
}

void tst_Nahled::completeness_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    const QByteArray jpeg = Encoded(Gradient(64, 48), "JPEG");
    const QByteArray png = Encoded(Gradient(20, 10), "PNG");
    QTest::newRow("jpeg whole") << QByteArray("jpeg") << jpeg << true;
    QTest::newRow("jpeg with bytes after its end") << QByteArray("jpeg") << jpeg + QByteArray(100, '\0') << true;
    QTest::newRow("jpeg cut in its data") << QByteArray("jpeg") << jpeg.chopped(10) << false;
    QTest::newRow("jpeg cut in its header") << QByteArray("jpeg") << jpeg.left(30) << false;
    // The end marker of a thumbnail inside a header segment does not end the photo.
    QByteArray withThumbnail = jpeg.left(2);
    // The first two JPEG bytes are the start-of-image marker. After them comes an APP1 segment
    // whose two length bytes, high byte first, count themselves, so 10 bytes of payload give a
    // length of 12. The payload holds a whole start and end marker pair, so only a reader that
    // skips segments by their length sees that the photo goes on.
    const QByteArray thumbnail = QByteArray("Exif\0\0\xFF\xD8\xFF\xD9", 10);
    withThumbnail += QByteArray("\xFF\xE1", 2) + char(0) + char(thumbnail.size() + 2) + thumbnail;
    QTest::newRow("jpeg with a thumbnail, cut") << QByteArray("jpeg") << withThumbnail + jpeg.mid(2).chopped(10)
                                                << false;
    QTest::newRow("jpeg with a thumbnail, whole") << QByteArray("jpeg") << withThumbnail + jpeg.mid(2) << true;
    QTest::newRow("png whole") << QByteArray("png") << png << true;
    // Chopping 12 bytes removes exactly the IEND chunk: a 4 byte length, a 4 byte type and a 4
    // byte CRC, with no data.
    QTest::newRow("png without IEND") << QByteArray("png") << png.chopped(12) << false;
    // The 8 signature bytes followed by a chunk header whose declared length far exceeds what
    // remains of the file.
    QTest::newRow("png with a chunk longer than the file")
        << QByteArray("png") << png.left(8) + QByteArray("\x7F\xFF\xFF\xFFIHDR", 8) << false;
    QTest::newRow("gif whole") << QByteArray("gif") << TwoFrameGif() << true;
    QTest::newRow("gif without its trailer") << QByteArray("gif") << TwoFrameGif().chopped(1) << false;
    QTest::newRow("nothing") << QByteArray("jpeg") << QByteArray() << false;
    // A format name the reader does not handle counts as incomplete, even for a whole PNG.
    QTest::newRow("unknown format") << QByteArray("tiff") << png << false;
}

void tst_Nahled::completeness()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QCOMPARE(TPictureReader::Complete(format, bytes), complete);
}

// A 700 by 500 bitmap is larger than the 300 by 300 default window, so it is shown at natural
// size, centred and overflowing on every side. In a 300 by 300 client the label sits at (-200,
// -100); after resizing to 500 by 400 it moves to (-100, -50), so the centring follows resizes.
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
    // The window's grab equals the source cut at the negated label offset, e.g. a 300 by 300
    // region starting at (200, 100).
    QCOMPARE(shown, source.copy(-atOpen.x(), -atOpen.y(), client.width(), client.height()));
    // After closing, the label is back at 1 by 1, the same state as after a refused file.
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
        // The form is sent only the release of the key, with no press before it.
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
    // Left and Top get one value, Width and Height the other.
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

// Creates the application object that the widgets need, then runs every private slot above in
// declaration order.
QTEST_MAIN(tst_Nahled)
#include "tst_nahled.moc"
