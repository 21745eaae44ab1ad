/*
 * Turns the records of an imported table into expressions of a book in two passes. Plan checks
 * each record against the expression editor's rules and either fills a TPlannedExpression or sets
 * a Czech reason in skip. Store then copies the media that the plans name into the media folder
 * and inserts every unskipped plan in one transaction, creating the chapters that records name but
 * the book lacks. GuessColumns proposes the column mapping that settings.columns carries into
 * Plan, and Summary reports the outcome from the same plans.
 */
#include "library/TExpressionImport.h"

#include "data/TContentLists.h"
#include "data/TCzechPlural.h"
#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "library/TLibraryRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>

namespace TExpressionImport {
namespace {

// The order must match TImportField, because FieldName indexes this array by the field's value.
const char* const kFieldNames[kImportFieldCount] = {"Otázka", "Odpověď", "Poznámka", "Zvuk", "Obrázek",
                                                   "Kapitola"};

QString FieldName(TImportField field) { return QString::fromUtf8(kFieldNames[int(field)]); }

// A field as the editor's single-line edit would hold it: line breaks and tabs become spaces, and the spaces
// around the text are left out.
QString SingleLine(QString text)
{
    // For example, " a\tb\n" becomes "a b".
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text.trimmed();
}

// The file a media field names inside the source folder; empty with why set when it must not be read.
QString MediaSource(const QString& field, const TImportSettings& settings, QString* why)
{
    const QString& sourceFolder = settings.sourceFolder;
    QString path = field;
    // Backslashes are turned into slashes first, so a Windows-style relative path such as
    // "img\cat.png" splits into folder and file.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path counts as absolute if it starts with a slash, if Qt calls it absolute, if it has a
    // drive letter ("C:...") or if it is a URL. Such a path, a ".." part, or nothing left after
    // splitting (for example "//") is refused, so only files under the source folder are read.
    const bool absolute = path.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(path) ||
                          (path.size() > 1 && path[1] == QLatin1Char(':')) || path.contains(QLatin1String("://"));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (absolute || parts.contains(QLatin1String("..")) || parts.isEmpty()) {
        *why = QStringLiteral("cesta „%1“ vede mimo složku importovaného souboru").arg(field.left(80));
        return {};
    }
    const QString full = QDir(sourceFolder).filePath(parts.join(QLatin1Char('/')));
    if (!QFileInfo(full).isFile()) {
        *why = QStringLiteral("soubor „%1“ nebyl nalezen").arg(field.left(80));
        return {};
    }
    // isDatabaseFile may be an empty function, so it is tested before it is called.
    if (settings.isDatabaseFile && settings.isDatabaseFile(full)) {
        *why = QStringLiteral("soubor „%1“ je databáze programu Memorin").arg(field.left(80));
        return {};
    }
    return full;
}

QString ChapterKey(int chapter, const QString& name, const QString& question, const QString& answer)
{
    // With a known chapter number, the key is the same PairKey that fills existing, so it matches
    // expressions already in the book. A chapter known only by name (number 0, to be created) gets
    // a "*"-prefixed key by name, so its records collide with each other but never with stored
    // pairs.
    return chapter > 0 ? TExpressionRecords::PairKey(chapter, question, answer)
                       : QStringLiteral("*") + name + QLatin1Char('\n') + question + QLatin1Char('\n') + answer;
}

// A name in the folder that no file has yet (name, name-2, name-3, ...), not one of taken either.
QString FreeName(const QString& folder, const QString& fileName, const QSet<QString>& taken)
{
    // completeBaseName keeps all but the last suffix: "a.tar.gz" retries as "a.tar-2.gz". A
    // "cat.png" already present becomes "cat-2.png", then "cat-3.png".
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(candidate) || taken.contains(candidate); ++n)
        candidate = QDir(folder).filePath(base + QLatin1Char('-') + QString::number(n) + suffix);
    return candidate;
}

// Thrown from inside the transaction when progress answers false, and caught in Store to return
// false instead of rethrowing.
struct TStopped
{
};

} // namespace

std::array<int, kImportFieldCount> GuessColumns(const QStringList& captions, bool ownExport)
{
    std::array<int, kImportFieldCount> columns{-1, -1, -1, -1, -1, -1};
    static const QStringList names[kImportFieldCount] = {
        {QStringLiteral("otázka"), QStringLiteral("question"), QStringLiteral("front"), QStringLiteral("term")},
        {QStringLiteral("odpověď"), QStringLiteral("answer"), QStringLiteral("back"),
         QStringLiteral("definition")},
        {QStringLiteral("poznámka"), QStringLiteral("note"), QStringLiteral("notes"), QStringLiteral("comment")},
        {QStringLiteral("zvuk"), QStringLiteral("sound"), QStringLiteral("audio")},
        {QStringLiteral("obrázek"), QStringLiteral("image"), QStringLiteral("picture")},
        {QStringLiteral("kapitola"), QStringLiteral("chapter"), QStringLiteral("lesson")}};
    // Captions match case-insensitively after trimming, and for each field the first matching
    // column wins: "Term" and "Definition" give question 0 and answer 1.
    for (int f = 0; f < kImportFieldCount; ++f)
        for (int c = 0; c < captions.size(); ++c)
            if (names[f].contains(captions[c].trimmed().toLower())) {
                columns[f] = c;
                break;
            }
    // A file from the program's own export always gets this fixed mapping, whatever the captions
    // matched.
    if (ownExport) {
        // The export writes "ano" or "ne" for a sound and a picture, not the files.
        return {0, 1, 2, -1, -1, -1};
    }
    // When neither question nor answer is found by name, the first two columns are taken, and the
    // third becomes the note unless a note column was named. Captions "a", "b", "c" give {0, 1, 2,
    // -1, -1, -1}.
    if (columns[0] < 0 && columns[1] < 0) {
        columns[0] = captions.size() > 0 ? 0 : -1;
        columns[1] = captions.size() > 1 ? 1 : -1;
        columns[2] = captions.size() > 2 && columns[2] < 0 ? 2 : columns[2];
    }
    return columns;
}

QVector<TPlannedExpression> Plan(const TImportTable& table, const TImportSettings& settings, const TBookRow& book,
                                 const QSet<QString>& existing, const QHash<QString, int>& chapters)
{
    QVector<TPlannedExpression> planned;
    planned.reserve(table.records.size());
    QSet<QString> seen;
    const qsizetype width = table.columns.size();
    for (const TImportRecord& record : table.records) {
        TPlannedExpression p;
        p.line = record.line;
        // Every record gets a plan, even a skipped one, so Summary can report it by line.
        planned << p;
        TPlannedExpression& row = planned.last();
        if (!record.problem.isEmpty()) {
            row.skip = record.problem;
            continue;
        }
        const auto field = [&](TImportField f) {
            const int column = settings.columns[int(f)];
            // A column missing from this record, for example a short line, reads as an empty
            // field.
            return column >= 0 && column < record.fields.size() ? SingleLine(record.fields[column]) : QString();
        };
        qsizetype used = record.fields.size();
        // Trailing blank fields are ignored before comparing with the header width. With 3
        // columns, "a;b;c;;" counts as 3 fields and passes, but "a;b;c;d" is skipped.
        while (used > 0 && record.fields[used - 1].trimmed().isEmpty())
            --used;
        if (width > 0 && used > width) {
            row.skip = QStringLiteral("řádek má %1 polí, soubor jen %2 sloupců").arg(used).arg(width);
            continue;
        }
        TExpressionTexts texts{field(TImportField::Otazka), field(TImportField::Odpoved),
                               field(TImportField::Poznamka), field(TImportField::Zvuk),
                               field(TImportField::Obrazek)};
        QString chapterName = field(TImportField::Kapitola);
        // When no column is mapped to the chapter, the record's own chapter value is used.
        if (settings.columns[int(TImportField::Kapitola)] < 0)
            chapterName = SingleLine(record.chapter);
        // A book without text questions keeps no question text, as its editor hides the field.
        if (!book.textOtazka)
            texts.textOtazka.clear();

        // The first five pointers follow TImportField order, so the length check below can index
        // them with int(f).
        QString* const all[] = {&texts.textOtazka, &texts.odpoved, &texts.poznamka, &texts.zvuk, &texts.obrazek,
                                &chapterName};
        bool quote = false;
        // Double quotes are either replaced with apostrophes in every field or cause the record to
        // be skipped, before any other check.
        for (QString* text : all)
            if (text->contains(QLatin1Char('"'))) {
                if (settings.apostrophe)
                    text->replace(QLatin1Char('"'), QLatin1Char('\''));
                else
                    quote = true;
            }
        if (quote) {
            row.texts = texts;
            row.skip = QStringLiteral("obsahuje znak uvozovky (\")");
            continue;
        }
        // The order of these checks decides which reason is shown when several apply.
        if (texts.odpoved.isEmpty()) {
            row.texts = texts;
            row.skip = book.textOtazka && texts.textOtazka.isEmpty() ? QStringLiteral("prázdná otázka i odpověď")
                                                                     : QStringLiteral("chybí odpověď");
            continue;
        }
        if (book.textOtazka && texts.textOtazka.isEmpty()) {
            row.texts = texts;
            row.skip = QStringLiteral("chybí otázka");
            continue;
        }
        if (!book.textOtazka && texts.zvuk.isEmpty() && texts.obrazek.isEmpty()) {
            row.texts = texts;
            row.skip = QStringLiteral("chybí otázka (kniha nemá textové otázky a není zadán zvuk ani obrázek)");
            continue;
        }
        bool tooLong = false;
        for (TImportField f : {TImportField::Otazka, TImportField::Odpoved, TImportField::Poznamka,
                               TImportField::Kapitola}) {
            const QString& text = f == TImportField::Kapitola ? chapterName : *all[int(f)];
            if (text.size() > kMaxLength) {
                row.texts = texts;
                row.skip = QStringLiteral("pole %1 je delší než %2 znaků").arg(FieldName(f)).arg(kMaxLength);
                tooLong = true;
                break;
            }
        }
        if (tooLong)
            continue;
        // why is shared by both media fields, so a refused sound leaves the picture unchecked.
        QString why;
        // A file found is shown where its copy will lie; a refused one as the file names it.
        if (!texts.zvuk.isEmpty()) {
            row.sound = MediaSource(texts.zvuk, settings, &why);
            if (why.isEmpty())
                texts.zvuk = QDir(settings.mediaFolder).filePath(QFileInfo(row.sound).fileName());
        }
        if (why.isEmpty() && !texts.obrazek.isEmpty()) {
            row.picture = MediaSource(texts.obrazek, settings, &why);
            if (why.isEmpty())
                texts.obrazek = QDir(settings.mediaFolder).filePath(QFileInfo(row.picture).fileName());
        }
        if (!why.isEmpty()) {
            row.texts = texts;
            row.skip = why;
            continue;
        }
        // The length is checked on the path inside the media folder that is stored, not on the
        // path the file gave.
        if (texts.zvuk.size() > kMaxLength - 8 || texts.obrazek.size() > kMaxLength - 8) {
            row.texts = texts;
            row.skip = QStringLiteral("cesta k souboru je delší než %1 znaků").arg(kMaxLength);
            continue;
        }
        // A named chapter that is not yet in the book resolves to 0 here and is created by Store.
        // A record with no chapter name, when no chapter was chosen, is skipped.
        int chapter = settings.chapter;
        if (!chapterName.isEmpty())
            chapter = chapters.value(chapterName, 0);
        else if (chapter <= 0) {
            row.texts = texts;
            row.skip = QStringLiteral("není určena kapitola");
            continue;
        }
        const QString key = ChapterKey(chapter, chapterName, texts.textOtazka, texts.odpoved);
        if (!settings.duplicates) {
            if (existing.contains(key)) {
                row.texts = texts;
                row.skip = QStringLiteral("výraz se stejnou otázkou a odpovědí už v kapitole je");
                continue;
            }
            if (seen.contains(key)) {
                row.texts = texts;
                row.skip = QStringLiteral("stejná otázka a odpověď už jsou na dřívějším řádku souboru");
                continue;
            }
        }
        // Keys are recorded even when duplicates are allowed, although only the check above reads
        // them.
        seen.insert(key);
        row.chapterName = chapterName;
        row.texts = texts;
    }
    return planned;
}

bool Store(TDataStore& store, const TBookRow& book, QVector<TPlannedExpression>& planned,
           const TImportSettings& settings, QDate today, const std::function<bool(int percent)>& progress)
{
    QStringList copied;
    const auto removeCopies = [&] {
        for (const QString& file : copied)
            QFile::remove(file);
    };
    // Only stored plans count, and their number is the denominator of the progress percentage.
    qsizetype total = 0;
    for (const TPlannedExpression& p : planned)
        if (p.skip.isEmpty())
            ++total;
    try {
        // The files first: a row refers only to a file that is there.
        QHash<QString, QString> copyOf;
        QSet<QString> taken;
        const auto copy = [&](const QString& source) {
            // copyOf makes a file that several records name be copied once, with all of those
            // records sharing the copy.
            if (const auto it = copyOf.constFind(source); it != copyOf.cend())
                return it.value();
            if (!QDir().mkpath(settings.mediaFolder))
                throw TDataError(
                    QStringLiteral("Složku %1 nelze vytvořit.").arg(settings.mediaFolder));
            const QString target = FreeName(settings.mediaFolder, QFileInfo(source).fileName(), taken);
            if (!QFile::copy(source, target))
                throw TDataError(
                    QStringLiteral("Soubor %1 nelze zkopírovat do složky %2.")
                        .arg(source, settings.mediaFolder)
                        );
            copied << target;
            // The target is reserved before a later FreeName call can choose the same name.
            taken.insert(target);
            copyOf.insert(source, target);
            return target;
        };
        for (TPlannedExpression& p : planned) {
            if (!p.skip.isEmpty())
                continue;
            if (!p.sound.isEmpty())
                p.texts.zvuk = copy(p.sound);
            if (!p.picture.isEmpty())
                p.texts.obrazek = copy(p.picture);
        }
        store.Transaction([&] {
            QHash<QString, int> chapters;
            // The chapters are reread inside the transaction. For duplicate names, the first
            // chapter listed keeps the name.
            for (const TChapterEntry& c : TContentLists::ChaptersOf(store, book.idUser, book.cislo))
                if (!chapters.contains(c.nazev))
                    chapters.insert(c.nazev, c.cislo);
            QVector<TExpressionRecords::TNewExpression> rows;
            rows.reserve(total);
            for (const TPlannedExpression& p : planned) {
                if (!p.skip.isEmpty())
                    continue;
                int chapter = settings.chapter;
                if (!p.chapterName.isEmpty()) {
                    chapter = chapters.value(p.chapterName, 0);
                    if (chapter <= 0) {
                        chapter = TLibraryRecords::InsertChapter(store, book.idUser, book.cislo, p.chapterName);
                        // A returned number of 0 or less is treated as failure, which aborts the
                        // whole transaction.
                        if (chapter <= 0)
                            throw TDataError(QStringLiteral("Číslo nové kapitoly se nepodařilo zjistit."));
                        chapters.insert(p.chapterName, chapter);
                    }
                }
                rows << TExpressionRecords::TNewExpression{chapter, p.texts};
            }
            const auto step = [&](qsizetype done) {
                // For example, 50 of 200 rows done gives 25, and no rows gives 100. Without a
                // progress function, the insertion always continues.
                return !progress || progress(total > 0 ? int(done * 100 / total) : 100);
            };
            if (!TExpressionRecords::InsertExpressions(store, book.idUser, book.cislo, rows, today, step))
                throw TStopped{};
        });
    } catch (const TStopped&) {
        removeCopies();
        return false;
    } catch (...) {
        removeCopies();
        throw;
    }
    return true;
}

QString Summary(const QVector<TPlannedExpression>& planned)
{
    qint64 added = 0;
    QStringList skipped;
    qint64 skippedCount = 0;
    for (const TPlannedExpression& p : planned) {
        if (p.skip.isEmpty()) {
            ++added;
            continue;
        }
        ++skippedCount;
        // At most 30 reasons are listed. With 45 skipped records, 30 lines follow and then "… a 15
        // dalších".
        if (skipped.size() < 30)
            skipped << QStringLiteral("řádek %1: %2").arg(p.line).arg(p.skip);
    }
    QString text;
    // The verb and noun forms follow the plural category that CzechPluralOf gives for the count
    // added.
    switch (CzechPluralOf(added)) {
    case TCzechPlural::One:
        text = QStringLiteral("Importován %1 výraz").arg(added);
        break;
    case TCzechPlural::Few:
        text = QStringLiteral("Importovány %1 výrazy").arg(added);
        break;
    case TCzechPlural::Many:
        text = QStringLiteral("Importováno %1 výrazů").arg(added);
        break;
    }
    if (skippedCount == 0)
        return text + QLatin1Char('.');
    text += QStringLiteral("; %1 vynecháno:\n").arg(skippedCount) + skipped.join(QLatin1Char('\n'));
    if (skippedCount > skipped.size())
        text += QStringLiteral("\n… a %1 dalších").arg(skippedCount - skipped.size());
    return text;
}

} // namespace TExpressionImport
