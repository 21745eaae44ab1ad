// Times the printed word list of the big chapter (50,000 expressions on the large set, about a thousand pages)
// written as PDF: read through the data layer, laid out, drawn with the embedded font, the file put in place;
// then a test sheet of 100 expressions drawn from the same chapter. Peak memory is printed at the end.
// Usage: bench_print <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "export/TCsvDestination.h"
#include "library/TPrintDocuments.h"
#include "library/TPrintRecords.h"
#include "library/TPrintRenderer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <QFile>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QString kDate = QStringLiteral("15.12.2026");

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("unknown");
}

// Draws the document into the file as the print dialog does; the number of pages.
int WritePdf(const TPrintDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        pages = TPrintRenderer::Render(document, writer);
    }
    return TCsvDestination::Commit(file) ? pages : 0;
}

int Run(const TBenchData::TInfo& info, const QString& folder, TDataStore& store)
{
    const int runs = TBenchRun::Runs(info, 3);
    TBenchRun::Header("Word list and test sheet to PDF (read, laid out, drawn, file written)", info);
    TBookRow book;
    TBookTable::ReadBook(store, info.bigBook, book);
    QVector<TChapterEntry> big;
    for (const TChapterEntry& chapter : TContentLists::ChaptersOf(store, book.idUser, book.cislo))
        if (chapter.cislo == info.bigChapter)
            big << chapter;
    if (big.isEmpty()) {
        std::fprintf(stderr, "The big chapter is missing.\n");
        return 1;
    }

    qsizetype expressions = 0;
    const TBenchRun::TStats read = TBenchRun::Measure(runs, [&](int) {
        expressions = TPrintRecords::Chapters(store, book.idUser, big).value(0).expressions.size();
    });
    TBenchRun::Line(QStringLiteral("reading the big chapter: %1 expressions").arg(expressions), read);

    const QString list = folder + QStringLiteral("/seznam.pdf");
    int pages = 0;
    // The processor time of each run beside its wall time: on a machine shared with other work the wall time
    // also counts the waiting for a processor.
    std::vector<double> cpu;
    const TBenchRun::TStats wordList = TBenchRun::Measure(runs, [&](int) {
        const std::clock_t start = std::clock();
        const QVector<TPrintChapter> chapters = TPrintRecords::Chapters(store, book.idUser, big);
        pages = WritePdf(TPrintDocuments::WordList(book, chapters, TWordListColumns{}, kDate), list);
        cpu.push_back(double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
    });
    TBenchRun::Line(QStringLiteral("word list of the big chapter to PDF: %1 expressions, %2 pages, %3 kB")
                        .arg(expressions)
                        .arg(pages)
                        .arg(QFileInfo(list).size() / 1024),
                    wordList);
    const QString sheet = folder + QStringLiteral("/test.pdf");
    const TBenchRun::TStats test = TBenchRun::Measure(runs, [&](int run) {
        const QVector<TPrintChapter> chapters = TPrintRecords::Chapters(store, book.idUser, big);
        const QVector<TSheetItem> drawn =
            TPrintDocuments::DrawSheet(TPrintDocuments::SheetCandidates(chapters, false), 100, quint32(run + 1));
        pages = WritePdf(TPrintDocuments::TestSheet(book, {big.first().nazev}, drawn, false, run + 1, kDate), sheet);
    });
    TBenchRun::Line(QStringLiteral("test sheet of 100 from the big chapter to PDF: %1 pages").arg(pages), test);
    const TBenchRun::TStats cpuStats = TBenchRun::StatsOf(cpu);
    TBenchRun::Note(QStringLiteral("processor time of the word list (user and system): median %1 ms, min %2 ms, "
                                   "max %3 ms; load average %4")
                        .arg(cpuStats.median, 0, 'f', 1)
                        .arg(cpuStats.min, 0, 'f', 1)
                        .arg(cpuStats.max, 0, 'f', 1)
                        .arg(LoadAverage()));

    TBenchRun::Footer();
    return pages > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts and PDF need the GUI library, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TBenchData::TInfo info;
    QString folder;
    if (!TBenchRun::Prepare(argc, argv, info, folder))
        return 2;
    const std::unique_ptr<TDataStore> store = TBenchRun::OpenStore(folder, info);
    if (!store)
        return 1;
    return Run(info, folder, *store);
}
