#include "library/TExpressionCsv.h"

#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TRowReader.h"
#include "data/TSchema.h"
#include "export/TCsvField.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"

namespace {

constexpr qsizetype kBlock = 32 * 1024;

// Reads the expressions of one chapter after another with one prepared statement, in the order of their
// questions, then answers (Czech collation), then numbers: the engine gives them in that order through the
// list's index, so a chapter streams from the table into the file without being held or sorted here.
class TChapterReader
{
public:
    TChapterReader(TDataStore& store, int creator)
        : m_count(store, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_kapitola=?")
                             .arg(TSchema::Expressions(creator))),
          m_query(store, QStringLiteral("SELECT Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek FROM %1"
                                        " WHERE ID_kapitola=? ORDER BY %2, %3, Cislo")
                             .arg(TSchema::Expressions(creator),
                                  store.Dialect().InCzech(QStringLiteral("Text_otazka")),
                                  store.Dialect().InCzech(QStringLiteral("Odpoved"))))
    {
    }

    // The number of the chapter's expressions.
    qint64 Count(int chapter)
    {
        m_count.Run({chapter});
        const qint64 count = m_count.Next() ? m_count.Int64(0) : 0;
        m_count.Finish();
        return count;
    }

    // Starts the chapter's rows; Next moves to each in turn.
    void Start(int chapter) { m_query.Run({chapter}); }
    bool Next() { return m_query.Next(); }
    QString Text(int column) const { return m_query.Text(column); }
    bool IsEmpty(int column) const { return m_query.IsEmpty(column); }
    void Finish() { m_query.Finish(); }

private:
    TRowReader m_count;
    TRowReader m_query;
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
        const qint64 count = reader.Count(chapter.cislo);
        progress.Uncover();
        progress.Restart(count);
        progress.SetSection(QStringLiteral("Export kapitoly ") + chapter.nazev);
        block.clear();
        // The rows are read while the file is written: the statement is finished whatever happens.
        struct TFinish
        {
            TChapterReader& reader;
            ~TFinish() { reader.Finish(); }
        } finish{reader};
        reader.Start(chapter.cislo);
        while (reader.Next()) {
            block += CsvField(reader.Text(0));
            block += QLatin1Char(';');
            block += CsvField(reader.Text(1));
            block += QLatin1Char(';');
            block += CsvField(reader.Text(2));
            block += QLatin1Char(';');
            block += reader.IsEmpty(3) ? no : yes;
            block += reader.IsEmpty(4) ? no : yes;
            block += QStringLiteral(";\r\n");
            if (block.size() >= kBlock) {
                if (!out.Write(block))
                    return false;
                block.clear();
            }
            progress.Step();
            if (progress.Cancelled())
                return false;
        }
        if (!out.Write(block))
            return false;
    }
    return !out.HasError();
}
