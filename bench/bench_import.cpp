// Times the import of a word list against the sqlite3 program's .import of the same file into a plain table
// of the same columns (wall time of the whole process on both sides): 100,000 rows read, checked and stored
// as new expressions of a new book in one transaction. Also the preview of a 100 MB file (only its start is
// read) and the peak memory. Usage: bench_import <folder made by bench_generate> [rows]; the tiny set imports
// 2,000 rows and previews a 10 MB file unless rows is given.
#include "TBenchRun.h"
#include "data/TBookTable.h"
#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "import/TDelimitedText.h"
#include "library/TExpressionImport.h"
#include "library/TLibraryRecords.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// rows lines "question;answer;note" of varied words, with a heading line.
void WriteList(const QString& path, qint64 rows)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block = QByteArrayLiteral("Otázka;Odpověď;Poznámka\n");
    for (qint64 i = 0; i < rows; ++i) {
        block += "slovo " + QByteArray::number(i * 7919 % 1000003) + " žluťoučký;word " + QByteArray::number(i) +
                 ";poznámka k výrazu číslo " + QByteArray::number(i) + "\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
}

// The whole import as the dialog runs it, without the window: read, detect, plan, store.
qint64 Import(TDataStore& store, const TBookRow& book, const QString& path, int chapter)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const TDelimitedOptions options = TDelimitedText::Detect(QByteArrayView(bytes).first(std::min<qsizetype>(
        bytes.size(), 1 << 20)));
    TImportTable table = TDelimitedText::Read(bytes, options);
    TImportSettings settings;
    settings.columns = TExpressionImport::GuessColumns(table.columns, false);
    settings.chapter = chapter;
    QVector<TPlannedExpression> planned = TExpressionImport::Plan(
        table, settings, book, TExpressionRecords::QuestionAnswerPairs(store, book.idUser, book.cislo), {});
    table = {};
    TExpressionImport::Store(store, book, planned, settings, QDate::currentDate());
    qint64 stored = 0;
    for (const TPlannedExpression& p : planned)
        stored += p.skip.isEmpty() ? 1 : 0;
    return stored;
}

// The preview of the dialog: the start of the file read, detected and planned for the first 20 rows.
int Preview(const QString& path, const TBookRow& book)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray start = file.read(1 << 20);
    const TDelimitedOptions options = TDelimitedText::Detect(start);
    const TImportTable table = TDelimitedText::Read(start, options, 20, file.atEnd());
    TImportSettings settings;
    settings.columns = TExpressionImport::GuessColumns(table.columns, false);
    settings.chapter = 1;
    return int(TExpressionImport::Plan(table, settings, book, {}, {}).size());
}

} // namespace

static int Run(const TBenchData::TInfo& info, const QString& folder, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int runs = TBenchRun::Runs(info, 3);
    const QString given = QCoreApplication::arguments().value(2);
    const bool quick = info.size == TBenchData::TSize::Tiny && given.isEmpty();
    const qint64 rows = given.isEmpty() ? (quick ? 2000 : 100000) : given.toLongLong();
    TBenchRun::Header("Import of a word list (both sides: the whole process or call)", info);
    const QString list = folder + QStringLiteral("/import.csv");
    WriteList(list, rows);

    // Each run imports into a book of its own, made beforehand (not timed).
    std::vector<std::pair<TBookRow, int>> targets;
    for (int i = 0; i < runs; ++i) {
        const int number = store.Insert(
            QStringLiteral("INSERT INTO Knihy (Nazev_kniha, Predmet, Nazev_otazka, Nazev_odpoved, Text_otazka, "
                           "Zvuk_otazka, Obrazek_otazka, Uzivatel, ID_user) VALUES (?, '', 'Otázka', 'Odpověď', "
                           "?, ?, ?, ?, ?)"),
            {QStringLiteral("Import %1").arg(i), true, false, false, info.heavyUser, info.heavyUser});
        TBookRow book;
        TBookTable::ReadBook(store, number, book);
        targets.emplace_back(book, TLibraryRecords::InsertChapter(store, info.heavyUser, number,
                                                                  QStringLiteral("Import")));
    }
    qint64 stored = 0;
    const TBenchRun::TStats ours = TBenchRun::Measure(runs, [&](int run) {
        stored = Import(store, targets[size_t(run)].first, list, targets[size_t(run)].second);
    });
    TBenchRun::TStats plain;
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!info.server && !sqlite3.isEmpty()) {
        plain = TBenchRun::Measure(runs, [&](int run) {
            QProcess p;
            p.start(sqlite3, {folder + QStringLiteral("/memorin.db"), QStringLiteral("-cmd"),
                              QStringLiteral(".mode csv"), QStringLiteral("-cmd"), QStringLiteral(".separator ;"),
                              QStringLiteral("CREATE TABLE import_%1 (Text_otazka VARCHAR(255), Odpoved "
                                             "VARCHAR(255), Poznamka VARCHAR(255))")
                                  .arg(run),
                              QStringLiteral(".import %1 import_%2").arg(list).arg(run)});
            p.waitForFinished(-1);
        });
        // The plain tables were only for the measure: the library stays the program's own (other benchmarks
        // and the server loader read every table of it).
        for (int run = 0; run < runs; ++run) {
            QProcess p;
            p.start(sqlite3, {folder + QStringLiteral("/memorin.db"),
                              QStringLiteral("DROP TABLE IF EXISTS import_%1").arg(run)});
            p.waitForFinished(-1);
        }
    }
    (void)cli;
    TBenchRun::Line(QStringLiteral("import of %1 rows (%2 kB), %3 stored").arg(rows).arg(QFile(list).size() / 1024)
                        .arg(stored),
                    ours, plain);

    // The preview of a file of 100 MB (10 MB on the tiny set): only its start is read.
    const QString big = folder + QStringLiteral("/import-big.csv");
    WriteList(big, quick ? 150000 : 1500000);
    int previewRows = 0;
    const TBenchRun::TStats preview =
        TBenchRun::Measure(runs * 3, [&](int) { previewRows = Preview(big, targets.front().first); });
    TBenchRun::Line(QStringLiteral("preview of a %1 MB file: %2 rows planned").arg(QFile(big).size() >> 20).arg(
                        previewRows),
                    preview);
    QFile::remove(big);
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
