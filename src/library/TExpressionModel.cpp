/*
 * Serves one chapter's expressions to a Qt table view, reading them from the creator's expression
 * table in pages of kPageRows rows rather than all at once. Load counts the chapter and reads page
 * 0. data and Row turn a row number into a page through Page, which returns a cached page or calls
 * ReadPages, and drops the least recently used page once kCachedPages are held. ReadPages resumes
 * after the recorded end (question text and Cislo) of a nearby earlier page where it can, and
 * otherwise skips rows with OFFSET; on a server it reads several pages in one statement. RowOf
 * finds an expression's row in the cached pages or by counting in the database.
 */
#include "library/TExpressionModel.h"

#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TRowReader.h"
#include "data/TSchema.h"
#include "data/TTextForms.h"

#include <algorithm>

namespace {

// Copies one result row into a TExpressionRow by column position, so the indexes must follow the
// SELECT list in ReadPages; column 10 keeps a NULL level as an empty QVariant.
TExpressionRow RowFrom(const TRowReader& q)
{
    TExpressionRow row;
    row.cislo = q.Int(0);
    row.idKapitola = q.Int(1);
    row.posledniZkouseni = q.Date(2);
    row.pocetZkouseni = q.Int(3);
    row.spravne = q.Int(4);
    row.poznamka = q.Text(5);
    row.textOtazka = q.Text(6);
    row.zvuk = q.Text(7);
    row.obrazek = q.Text(8);
    row.odpoved = q.Text(9);
    row.uroven = q.IsNull(10) ? QVariant() : QVariant(q.Int(10));
    row.priste = q.Date(11);
    return row;
}

// The first column of the first row; 0 without a row.
int IntOf(TDataStore& store, const QString& sql, const QVariantList& values)
{
    TRowReader q(store, sql);
    q.Run(values);
    return q.Next() ? q.Int(0) : 0;
}

} // namespace

void TExpressionModel::Load(TDataStore& store, int creator, int chapter)
{
    // The reset wraps every field change, so the view asks for rowCount only once the new chapter
    // is in place; m_lastPage is set to -1 so Page cannot hand out a pointer into the cleared
    // hash.
    beginResetModel();
    m_pages.clear();
    m_lastPage = -1;
    m_pageEnds.clear();
    m_store = &store;
    m_creator = creator;
    m_chapter = chapter;
    m_count = 0;
    try {
        const QString table = TSchema::Expressions(creator);
        const int count =
            IntOf(store, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_kapitola=?").arg(table), {chapter});
        // A question without any text (not even an empty one) has no place in a range of the index: such a
        // chapter is read by position only.
        m_byPosition = count > 0 && IntOf(store,
                                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_kapitola=?"
                                                         " AND Text_otazka IS NULL")
                                              .arg(table),
                                          {chapter}) > 0;
        // A new chapter restarts read-ahead: with m_lastRead at 0, the next server read of page 1
        // doubles m_readAhead to 2.
        m_readAhead = 1;
        m_lastRead = -1;
        if (count > 0) {
            // Page 0 is read inside the try, so a failing first read throws out of Load instead of
            // showing empty rows; m_count is set only afterwards, so a failure leaves it at 0.
            m_pages.insert(0, {ReadPages(0, 1), ++m_useCounter});
            m_lastRead = 0;
        }
        m_count = count;
    } catch (...) {
        m_store = nullptr;
        m_pages.clear();
        m_lastPage = -1;
        m_pageEnds.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void TExpressionModel::Clear()
{
    beginResetModel();
    m_store = nullptr;
    m_count = 0;
    m_pages.clear();
    m_lastPage = -1;
    m_pageEnds.clear();
    endResetModel();
}

// Sorts by the dialect's Czech form of Text_otazka, with Cislo breaking ties, so the order is
// total and a page end (text, Cislo) marks exactly one place in it.
QString TExpressionModel::Order() const
{
    const QString question = m_store->Dialect().InCzech(QStringLiteral("Text_otazka"));
    return QStringLiteral(" ORDER BY %1, Cislo").arg(question);
}

// Example with kPageRows 256: page 5 with page 3's end recorded selects the rows after that end
// and skips (5 - 3 - 1) * 256 = 256 of them, which is page 4; with no recorded end it skips 5 *
// 256 = 1280 rows from the start.
QVector<TExpressionRow> TExpressionModel::ReadPages(int page, int count) const
{
    const TSqlDialect& d = m_store->Dialect();
    const QString question = d.InCzech(QStringLiteral("Text_otazka"));
    QString sql = QStringLiteral("SELECT Cislo, ID_kapitola, Posledni_zkouseni, Pocet_zkouseni, Spravne,"
                                 " Poznamka, Text_otazka, Zvuk, Obrazek, Odpoved, Uroven, Priste FROM %1"
                                 " WHERE ID_kapitola=?")
                      .arg(TSchema::Expressions(m_creator));
    QVariantList values{m_chapter};
    // From the end of the nearest page before it that was read, the rest by position.
    int from = -1;
    // Looks back at most 16 pages for a recorded end; a chapter read by position always skips from
    // the first row.
    if (!m_byPosition)
        for (int p = page - 1; p >= 0 && p >= page - 16; --p)
            if (m_pageEnds.contains(p)) {
                from = p;
                break;
            }
    int skip = page * kPageRows;
    if (from >= 0) {
        const TPageEnd& end = m_pageEnds[from];
        // Keeps the rows after the recorded end on the same two keys as Order: texts at or above
        // the end's text, minus those equal to it with a Cislo up to the end's.
        sql += QStringLiteral(" AND %1 >= ? AND NOT (%1 = ? AND Cislo <= ?)").arg(question);
        values << end.textOtazka << end.textOtazka << end.cislo;
        skip = (page - from - 1) * kPageRows;
    }
    sql += Order();
    const int wanted = count * kPageRows;
    // On a server the limit and offset are written into the text; otherwise they are bound, so the
    // statement text is the same for every page.
    if (m_store->UsesServer()) {
        sql += QStringLiteral(" LIMIT %1").arg(wanted);
        if (skip > 0)
            sql += QStringLiteral(" OFFSET %1").arg(skip);
    } else {
        // One text of the statement for every page, kept prepared by the store.
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        values << wanted << skip;
    }
    QVector<TExpressionRow> rows;
    rows.reserve(wanted);
    TRowReader q(*m_store, sql);
    q.Run(values);
    while (q.Next())
        rows.push_back(RowFrom(q));
    q.Finish();
    // An end is recorded only for a page that came back full, so a later read never resumes from a
    // short page. Example: count 2 with 300 rows returned records page + 0 (row 255) only.
    for (int i = 0; i < count && (i + 1) * kPageRows <= rows.size(); ++i) {
        const TExpressionRow& last = rows[(i + 1) * kPageRows - 1];
        m_pageEnds.insert(page + i, {last.textOtazka, last.cislo});
    }
    return rows;
}

// Returns the cached page or reads it, possibly together with the pages after it; nullptr when
// there is no store or the read fails.
const TExpressionModel::TPage* TExpressionModel::Page(int page) const
{
    // The grid asks for every column of a row, and for rows of one page after another.
    if (page == m_lastPage && m_lastPageRows)
        return m_lastPageRows;
    m_lastPage = -1; // the pages may move below
    auto found = m_pages.find(page);
    if (found != m_pages.end()) {
        found->used = ++m_useCounter;
        m_lastPage = page;
        m_lastPageRows = &*found;
        return m_lastPageRows;
    }
    if (!m_store)
        return nullptr;
    // On a server every statement costs a round trip and a plan of its own: a list read in order reads ahead,
    // the more pages at once the longer it goes on in order (the file reads a page at a time).
    int count = 1;
    if (m_store->UsesServer()) {
        // Read-ahead grows only while each request follows the last page read: 1, 2, 4, 8, then 16
        // pages per statement, and any jump or page 0 starts again at 1. Example: after Load, page
        // 1 reads pages 1–2, and page 3 then reads pages 3–6.
        m_readAhead = page > 0 && page == m_lastRead + 1 ? std::min(m_readAhead * 2, kMostAhead) : 1;
        count = m_readAhead;
    }
    QVector<TExpressionRow> rows;
    try {
        rows = ReadPages(page, count);
    } catch (const TDataError&) {
        // Logged by the store; the rows stay empty on screen rather than the grid failing.
        return nullptr;
    }
    // Counts the pages asked for, even when fewer rows came back, so the next request in order
    // still counts as following on.
    m_lastRead = page + count - 1;
    // Stores the first page even when empty, and each later page only if rows reach it; before
    // each insert, once kCachedPages are held, a linear scan finds the page with the lowest use
    // stamp and drops it.
    for (int i = 0; i < count && (i == 0 || i * kPageRows < rows.size()); ++i) {
        if (m_pages.size() >= kCachedPages) {
            auto oldest = m_pages.begin();
            for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
                if (it->used < oldest->used)
                    oldest = it;
            m_pages.erase(oldest);
        }
        // Both bounds are clamped to the rows read, so a short or empty result gives a short or
        // empty page instead of reading past the vector.
        const qsizetype first = std::min<qsizetype>(i * kPageRows, rows.size());
        const qsizetype end = std::min<qsizetype>(first + kPageRows, rows.size());
        m_pages.insert(page + i, {rows.mid(first, end - first), ++m_useCounter});
    }
    // Found after all insertions: the table may have moved its entries while it grew.
    m_lastPageRows = &*m_pages.find(page);
    m_lastPage = page;
    return m_lastPageRows;
}

// Example: row 600 is page 2, index 88 (600 = 2 * 256 + 88); a page holding fewer rows than the
// index gives nullptr.
const TExpressionRow* TExpressionModel::Row(int row) const
{
    if (row < 0 || row >= m_count)
        return nullptr;
    const TPage* page = Page(row / kPageRows);
    const int at = row % kPageRows;
    return page && at < page->rows.size() ? &page->rows[at] : nullptr;
}

// Searches the cached pages first, where a row's number is its page key times kPageRows plus its
// index, and asks the database only on a miss.
int TExpressionModel::RowOf(int cislo) const
{
    if (!m_store)
        return -1;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it)
        for (int i = 0; i < it->rows.size(); ++i)
            if (it->rows[i].cislo == cislo)
                return it.key() * kPageRows + i;
    try {
        const QString table = TSchema::Expressions(m_creator);
        if (m_byPosition) {
            // No range of the index to count in: the numbers in list order, without the other columns.
            TRowReader q(*m_store,
                         QStringLiteral("SELECT Cislo FROM %1 WHERE ID_kapitola=?").arg(table) + Order());
            q.Run({m_chapter});
            // Walks the chapter's numbers in list order and stops after m_count rows, the count
            // taken by Load.
            for (int i = 0; i < m_count && q.Next(); ++i)
                if (q.Int(0) == cislo)
                    return i;
            return -1;
        }
        // Fetches the expression's own question, so its place can be counted on the same keys as
        // Order.
        QString question;
        {
            TRowReader q(
                *m_store,
                QStringLiteral("SELECT Text_otazka FROM %1 WHERE Cislo=? AND ID_kapitola=?").arg(table));
            q.Run({cislo, m_chapter});
            if (!q.Next())
                return -1;
            question = q.Text(0);
        }
        const QString czech = m_store->Dialect().InCzech(QStringLiteral("Text_otazka"));
        // The rows before it in the list: earlier questions, and equal ones with lower numbers.
        const int before = IntOf(*m_store,
                                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_kapitola=? AND %2 <= ?"
                                                " AND NOT (%2 = ? AND Cislo >= ?)")
                                     .arg(table, czech),
                                 {m_chapter, question, question, cislo});
        // The number of rows before it is its row number; a count at or past m_count lies beyond
        // the rows counted by Load.
        return before < m_count ? before : -1;
    } catch (const TDataError&) {
        return -1;
    }
}

void TExpressionModel::SetTitles(const QString& question, const QString& answer)
{
    // Equal titles emit nothing, so the header is not repainted.
    if (question == m_questionTitle && answer == m_answerTitle)
        return;
    m_questionTitle = question;
    m_answerTitle = answer;
    // The range from Text_otazka to Odpoved covers both renamed columns.
    emit headerDataChanged(Qt::Horizontal, Text_otazka, Odpoved);
}

int TExpressionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int TExpressionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TExpressionModel::data(const QModelIndex& index, int role) const
{
    // Every role first fetches the row, which may read a page; a row that cannot be had gives an
    // empty QVariant for every role.
    const TExpressionRow* row = Row(index.row());
    if (!row)
        return {};
    if (role == Qt::TextAlignmentRole && (index.column() == ZvukL || index.column() == ObrazekL))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QString ano = QStringLiteral("ano");
    const QString ne = QStringLiteral("ne");
    switch (index.column()) {
    case Cislo:
        return row->cislo;
    case ID_kapitola:
        return row->idKapitola;
    case Posledni_zkouseni:
        return TTextForms::DateText(row->posledniZkouseni);
    case Pocet_zkouseni:
        return row->pocetZkouseni;
    case Spravne:
        return row->spravne;
    case Poznamka:
        return row->poznamka;
    case Text_otazka:
        return row->textOtazka;
    case Zvuk:
        return row->zvuk;
    case Obrazek:
        return row->obrazek;
    case Odpoved:
        return row->odpoved;
    case ZvukL:
        // The two computed columns show one of two words, chosen by whether the file name is
        // empty.
        return row->zvuk.isEmpty() ? ne : ano;
    case ObrazekL:
        return row->obrazek.isEmpty() ? ne : ano;
    case Uroven:
        return row->uroven;
    case Priste:
        return TTextForms::DateText(row->priste);
    default:
        return {};
    }
}

QVariant TExpressionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Czech words also for the columns the grid keeps hidden, which assistive technology may still list.
    switch (section) {
    case Cislo:
        return QStringLiteral("Číslo výrazu");
    case ID_kapitola:
        return QStringLiteral("Číslo kapitoly");
    case Posledni_zkouseni:
        return QStringLiteral("Poslední zkoušení");
    case Pocet_zkouseni:
        return QStringLiteral("Počet zkoušení");
    case Spravne:
        return QStringLiteral("Správně");
    case Poznamka:
        return QStringLiteral("Poznámka");
    case Text_otazka:
        // The question and answer titles come from SetTitles; the other headers are fixed.
        return m_questionTitle;
    case Zvuk:
        return QStringLiteral("Soubor zvuku");
    case Obrazek:
        return QStringLiteral("Soubor obrázku");
    case Odpoved:
        return m_answerTitle;
    case ZvukL:
        return QStringLiteral("Zvuk");
    case ObrazekL:
        return QStringLiteral("Obrázek");
    case Uroven:
        return QStringLiteral("Úroveň");
    case Priste:
        return QStringLiteral("Příště");
    default:
        return {};
    }
}
