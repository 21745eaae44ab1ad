#include "library/TExpressionCsv.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "export/TCsvField.h"
#include "export/TExportProgress.h"
#include "stats/TWindows1250Writer.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

struct TLine
{
    QString otazka;
    QString odpoved;
    QString poznamka;
    bool zvuk;
    bool obrazek;
};

// The expressions of a chapter in the order of their questions, then answers (Czech collation).
std::vector<TLine> ReadChapter(TDataStore& store, int creator, int chapter)
{
    QSqlQuery q = store.Exec(QStringLiteral("SELECT Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek FROM %1"
                                            " WHERE ID_kapitola=?")
                                 .arg(TSchema::Expressions(creator)),
                             {chapter});
    std::vector<TLine> lines;
    while (q.next())
        lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         !q.value(3).toString().isEmpty(), !q.value(4).toString().isEmpty()});
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::vector<QCollatorSortKey> questions;
    std::vector<QCollatorSortKey> answers;
    questions.reserve(lines.size());
    answers.reserve(lines.size());
    for (const TLine& line : lines) {
        questions.push_back(collator.sortKey(line.otazka));
        answers.push_back(collator.sortKey(line.odpoved));
    }
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = questions[a].compare(questions[b]);
        return c != 0 ? c < 0 : answers[a].compare(answers[b]) < 0;
    });
    std::vector<TLine> sorted;
    sorted.reserve(lines.size());
    for (size_t i : order)
        sorted.push_back(std::move(lines[i]));
    return sorted;
}

} // namespace

bool TExpressionCsv::Write(TWindows1250Writer& out, const TBookRow& book, const QVector<TChapterEntry>& chapters,
                           TExportProgress& progress)
{
    if (!out.Write(CsvField(QStringLiteral("Výrazy z knihy ") + book.nazevKniha) + QStringLiteral(";\r\n")))
        return false;
    const QString heading = CsvField(book.nazevOtazka) + QLatin1Char(';') + CsvField(book.nazevOdpoved) +
                            QStringLiteral(";Poznámka;Zvuk;Obrázek;\r\n");
    const QString yes = QStringLiteral("ano;");
    const QString no = QStringLiteral("ne;");
    for (const TChapterEntry& chapter : chapters) {
        progress.Cover();
        if (!out.Write(QStringLiteral("\r\n") + CsvField(chapter.nazev) + QStringLiteral("\r\n") + heading))
            return false;
        const std::vector<TLine> lines = ReadChapter(m_store, book.idUser, chapter.cislo);
        progress.Uncover();
        progress.Restart(static_cast<qint64>(lines.size()));
        progress.SetSection(QStringLiteral("Export kapitoly ") + chapter.nazev);
        for (const TLine& line : lines) {
            if (!out.Write(CsvField(line.otazka) + QLatin1Char(';') + CsvField(line.odpoved) + QLatin1Char(';') +
                           CsvField(line.poznamka) + QLatin1Char(';') + (line.zvuk ? yes : no) +
                           (line.obrazek ? yes : no) + QStringLiteral(";\r\n")))
                return false;
            progress.Step();
        }
    }
    return !out.HasError();
}
