#include "library/TExpressionCsv.h"

#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "export/TCsvField.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QSqlError>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr qsizetype kBlock = 32 * 1024;

struct TLine
{
    QString otazka;
    QString odpoved;
    QString poznamka;
    bool zvuk;
    bool obrazek;
};

// Reads the expressions of one chapter after another with one prepared statement, into buffers that are kept
// from chapter to chapter: a long export then allocates little and runs the statement's plan once.
class TChapterReader
{
public:
    TChapterReader(TDataStore& store, int creator)
        : m_query(store.vlakno()), m_collator(QLocale(QLocale::Czech, QLocale::CzechRepublic))
    {
        m_query.setForwardOnly(!store.UsesServer()); // see TDataStore::Exec
        store.RunStatement(QStringLiteral("SELECT Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek FROM %1"
                                          " WHERE ID_kapitola=?")
                               .arg(TSchema::Expressions(creator)),
                           m_query, true, {0});
    }

    // The expressions of the chapter in the order of their questions, then answers (Czech collation).
    const std::vector<const TLine*>& Read(int chapter)
    {
        m_query.bindValue(0, chapter);
        if (!m_query.exec())
            throw TDataError(m_query.lastError().text());
        m_lines.clear();
        while (m_query.next())
            m_lines.push_back({m_query.value(0).toString(), m_query.value(1).toString(),
                               m_query.value(2).toString(), !m_query.value(3).toString().isEmpty(),
                               !m_query.value(4).toString().isEmpty()});
        m_query.finish();
        // Sort keys of the questions; the answers are compared only where questions are equal.
        m_keys.clear();
        for (const TLine& line : m_lines)
            m_keys.push_back(m_collator.sortKey(line.otazka));
        m_order.resize(m_lines.size());
        std::iota(m_order.begin(), m_order.end(), size_t{0});
        std::stable_sort(m_order.begin(), m_order.end(), [this](size_t a, size_t b) {
            const int c = m_keys[a].compare(m_keys[b]);
            return c != 0 ? c < 0 : m_collator.compare(m_lines[a].odpoved, m_lines[b].odpoved) < 0;
        });
        m_sorted.clear();
        for (size_t i : m_order)
            m_sorted.push_back(&m_lines[i]);
        return m_sorted;
    }

private:
    QSqlQuery m_query;
    QCollator m_collator;
    std::vector<TLine> m_lines;
    std::vector<QCollatorSortKey> m_keys;
    std::vector<size_t> m_order;
    std::vector<const TLine*> m_sorted;
};

} // namespace

bool TExpressionCsv::Write(TWindows1250Writer& out, const TBookRow& book,
                           const QVector<TChapterEntry>& chapters, TExportProgress& progress)
{
    if (!out.Write(CsvField(QStringLiteral("Výrazy z knihy ") + book.nazevKniha) + QStringLiteral(";\r\n")))
        return false;
    const QString heading = CsvField(book.nazevOtazka) + QLatin1Char(';') + CsvField(book.nazevOdpoved) +
                            QStringLiteral(";Poznámka;Zvuk;Obrázek;\r\n");
    TChapterReader reader(m_store, book.idUser);
    // Lines are collected and written in blocks: far fewer writes for a long chapter.
    QString block;
    block.reserve(kBlock + 1024);
    const QString yes = QStringLiteral("ano;");
    const QString no = QStringLiteral("ne;");
    for (const TChapterEntry& chapter : chapters) {
        progress.Cover();
        if (!out.Write(QStringLiteral("\r\n") + CsvField(chapter.nazev) + QStringLiteral("\r\n") + heading))
            return false;
        const std::vector<const TLine*>& lines = reader.Read(chapter.cislo);
        progress.Uncover();
        progress.Restart(static_cast<qint64>(lines.size()));
        progress.SetSection(QStringLiteral("Export kapitoly ") + chapter.nazev);
        block.clear();
        for (const TLine* each : lines) {
            const TLine& line = *each;
            block += CsvField(line.otazka);
            block += QLatin1Char(';');
            block += CsvField(line.odpoved);
            block += QLatin1Char(';');
            block += CsvField(line.poznamka);
            block += QLatin1Char(';');
            block += line.zvuk ? yes : no;
            block += line.obrazek ? yes : no;
            block += QStringLiteral(";\r\n");
            if (block.size() >= kBlock) {
                if (!out.Write(block))
                    return false;
                block.clear();
            }
            progress.Step();
        }
        if (!out.Write(block))
            return false;
    }
    return !out.HasError();
}
