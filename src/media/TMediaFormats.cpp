/*
 * Tells picture and sound files apart by their lowercased extension and builds the file dialog
 * filters from the same suffix lists, so the checks and the dialogs accept exactly the same kinds.
 */
#include "media/TMediaFormats.h"

#include <QFileInfo>

namespace {

QString Suffix(const QString& path)
{
    // The suffix is the text after the last dot, lowercased: "Photo.JPG" gives "jpg". A name with
    // no dot gives an empty suffix, which neither list contains.
    return QFileInfo(path).suffix().toLower();
}

// "*.BMP *.bmp" for each suffix: the dialogs of some platforms match case-sensitively.
QString Patterns(const QStringList& suffixes)
{
    QStringList patterns;
    for (const QString& suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix.toUpper() << QStringLiteral("*.") + suffix;
    return patterns.join(QLatin1Char(' '));
}

struct TEntry
{
    QString caption;
    QStringList suffixes;
};

// Each entry becomes "caption (patterns)", for example "Obrázky PNG (*.PNG *.png)". The entries
// are joined by ";;", the separator Qt's file dialogs split filters on, and the combined entry
// comes last.
QString Filter(const std::initializer_list<TEntry>& entries, const QString& allCaption, const QStringList& all)
{
    QStringList filter;
    for (const TEntry& entry : entries)
        filter << QStringLiteral("%1 (%2)").arg(entry.caption, Patterns(entry.suffixes));
    filter << QStringLiteral("%1 (%2)").arg(allCaption, Patterns(all));
    return filter.join(QStringLiteral(";;"));
}

} // namespace

namespace TMediaFormats {

const QStringList& PictureSuffixes()
{
    // A function-local static is built once, on the first call, and every later call returns the
    // same list.
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg"),
                                      QStringLiteral("jpeg"), QStringLiteral("gif")};
    return suffixes;
}

const QStringList& SoundSuffixes()
{
    static const QStringList suffixes{QStringLiteral("mp3"),  QStringLiteral("wav"),  QStringLiteral("ogg"),
                                      QStringLiteral("oga"),  QStringLiteral("opus"), QStringLiteral("flac"),
                                      QStringLiteral("m4a"),  QStringLiteral("aac")};
    return suffixes;
}

bool IsPictureFile(const QString& path)
{
    return PictureSuffixes().contains(Suffix(path));
}

bool IsSoundFile(const QString& path)
{
    return SoundSuffixes().contains(Suffix(path));
}

QByteArray PictureFormat(const QString& path)
{
    const QString suffix = Suffix(path);
    // Both "jpg" and "jpeg" map to "jpeg", the format name Qt's image reader uses. Every other
    // listed suffix is its own format name.
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    if (PictureSuffixes().contains(suffix))
        return suffix.toLatin1();
    return {};
}

QString PictureDialogFilter()
{
    // The "all pictures" entry takes its patterns from PictureSuffixes, so a suffix added there
    // appears in it without listing it here.
    return Filter({{QStringLiteral("Bitmapové obrázky"), {QStringLiteral("bmp")}},
                   {QStringLiteral("Obrázky PNG"), {QStringLiteral("png")}},
                   {QStringLiteral("Fotografie JPEG"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
                   {QStringLiteral("Obrázky GIF"), {QStringLiteral("gif")}}},
                  QStringLiteral("Všechny obrázky"), PictureSuffixes());
}

QString SoundDialogFilter()
{
    return Filter({{QStringLiteral("Hudební soubory MP3"), {QStringLiteral("mp3")}},
                   {QStringLiteral("Zvuky WAV"), {QStringLiteral("wav")}},
                   {QStringLiteral("Zvuky Ogg (Vorbis, Opus)"),
                    {QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus")}},
                   {QStringLiteral("Zvuky FLAC"), {QStringLiteral("flac")}},
                   {QStringLiteral("Zvuky M4A a AAC"), {QStringLiteral("m4a"), QStringLiteral("aac")}}},
                  QStringLiteral("Všechny zvuky"), SoundSuffixes());
}

} // namespace TMediaFormats
