// Memory of showing a large photo in the picture preview: a JPEG of about 20 megapixels (a phone's photo) is
// loaded into the preview window, and the peak of the program's resident memory is compared with what it used
// just before. The preview decodes such a picture scaled down to the screen, so the peak stays far below the
// size of the full picture (20 megapixels × 4 bytes = 80 MB), which a plain decode is shown needing beside it.
// Usage: bench_picture [megapixels]; the program ends with 1 when showing the photo takes more than 100 MB.
#include "media/TfrmNahled.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kBoundMb = 100.0;

// Counts the boxes; a benchmark has nobody to answer them.
class TCountingMessages : public TMessageService
{
public:
    int shown = 0;
    TMessageAnswer Show(const QString&, const QString&, TMessageIcon, TMessageButtons) override
    {
        ++shown;
        return TMessageAnswer::Ok;
    }
    std::optional<QString> AskPassword(const QString&, const QString&) override { return std::nullopt; }
};

// A field of the process's status in kB ("VmRSS", "VmHWM").
qint64 StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sets the peak back to what is resident now, so that the next peak belongs to what follows.
bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The peak above the resident memory before, in MB, of running work.
template <typename Work> double PeakOver(Work&& work)
{
    const qint64 before = StatusKb("VmRSS");
    ResetPeak();
    work();
    return double(StatusKb("VmHWM") - before) / 1024.0;
}

// The photo is made by another run of this program, so that making it leaves no peak here.
int MakePhoto(const QString& path, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, ((x ^ y) >> 2) & 0xFF);
    }
    return photo.save(path, "JPEG", 90) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--make") == 0)
        return MakePhoto(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
    QApplication app(argc, argv);
    const double megapixels = argc > 1 ? std::max(1.0, atof(argv[1])) : 20.0;
    // The shape of a phone's photo, 3:2.
    const int width = int(std::sqrt(megapixels * 1e6 * 1.5));
    const int height = int(megapixels * 1e6 / width);

    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    const QString small = folder.filePath(QStringLiteral("small.png"));
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--make"), photo, QString::number(width), QString::number(height)}) != 0) {
        std::fprintf(stderr, "the photo could not be made\n");
        return 2;
    }
    QImage(300, 200, QImage::Format_RGB32).save(small, "PNG");

    TIniFile options(folder.filePath(QStringLiteral("Options.ini")));
    TCountingMessages messages;
    TfrmNahled preview(options, QStringLiteral("bench"), messages);
    // The usual state: the window shown once with a small picture.
    preview.SetMode(0);
    preview.PlaceAndShow(preview.ReadPlacement(2));
    preview.LoadPicture(small);
    QApplication::processEvents();

    QSize shownSize;
    const double previewMb = PeakOver([&] {
        preview.LoadPicture(photo);
        QApplication::processEvents();
        shownSize = QImageReader(photo).size();
    });
    const double plainMb = PeakOver([&] {
        const QImage full(photo);
        shownSize = full.size();
    });
    preview.hide();

    QTextStream out(stdout);
    out << "photo: " << width << " x " << height << " (" << QString::number(megapixels, 'f', 1)
        << " megapixels), " << QFile(photo).size() / 1024 << " kB\n";
    out << "peak over usual, shown in the preview:  " << QString::number(previewMb, 'f', 1) << " MB\n";
    out << "peak over usual, plain full decode:     " << QString::number(plainMb, 'f', 1) << " MB\n";
    out << "bound: " << kBoundMb << " MB\n";
    if (messages.shown != 0) {
        out << "the preview refused the photo\n";
        return 1;
    }
    return previewMb <= kBoundMb ? 0 : 1;
}
