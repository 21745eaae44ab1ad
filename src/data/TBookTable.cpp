/*
 * Loads every row of Knihy into memory, sorted by title in Czech collation, with the book number
 * breaking ties. It keeps a filtered copy of these rows and a current position in that copy.
 * SetFilter and SetFiltered rebuild the visible rows from the full list without a new statement,
 * and ApplyFilter tries to keep the current book. ReadBook reads one fresh row and bypasses this
 * cache.
 */
#include "data/TBookTable.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Columns are found by name in the record, so the column order of SELECT * does not matter.
TBookRow ReadRow(const QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    auto text = [&](const char* f) { return q.value(r.indexOf(QLatin1String(f))).toString(); };
    auto flag = [&](const char* f) { return q.value(r.indexOf(QLatin1String(f))).toInt() != 0; };
    auto number = [&](const char* f) { return q.value(r.indexOf(QLatin1String(f))).toInt(); };
    TBookRow b;
    b.cislo = number("Cislo");
    b.nazevKniha = text("Nazev_kniha");
    b.predmet = text("Predmet");
    b.nazevOtazka = text("Nazev_otazka");
    b.nazevOdpoved = text("Nazev_odpoved");
    b.textOtazka = flag("Text_otazka");
    b.zvukOtazka = flag("Zvuk_otazka");
    b.obrazekOtazka = flag("Obrazek_otazka");
    b.chybyDiakritika = flag("Chyby_diakritika");
    b.chybyIy = flag("Chyby_iy");
    b.chybyTecka = flag("Chyby_tecka");
    b.chybyPismena = flag("Chyby_pismena");
    b.chybyMezery = flag("Chyby_mezery");
    b.chybyPismenaZ = flag("Chyby_pismenaZ");
    b.chybyMezeryZK = flag("Chyby_mezeryZK");
    b.globalView = flag("Global_view");
    b.globalEdit = flag("Global_edit");
    b.archivovana = flag("Archivovana");
    b.uzivatel = number("Uzivatel");
    b.idUser = number("ID_user");
    b.prohodit = flag("Prohodit");
    return b;
}

} // namespace

bool TRowFilter::Accepts(const TBookRow& row) const
{
    // BookNumber and Owner compare one field with value. VisibleTo applies the row's rule without
    // archived books, so archived rows never pass it.
    switch (kind) {
    case Kind::None: return true;
    case Kind::BookNumber: return row.cislo == value;
    case Kind::Owner: return row.uzivatel == value;
    case Kind::VisibleTo: return row.VisibleTo(value);
    }
    // Reached only for a kind value outside the enum.
    return true;
}

void TBookTable::Open()
{
    QSqlQuery q = m_store.Exec(QStringLiteral("SELECT * FROM %1").arg(TSchema::Books()));
    QVector<TBookRow> rows;
    while (q.next())
        rows.push_back(ReadRow(q));
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Equal titles fall back to the book number: books 7 and 3 with the same title come out as 3,
    // then 7.
    std::stable_sort(rows.begin(), rows.end(), [&](const TBookRow& a, const TBookRow& b) {
        const int c = collator.compare(a.nazevKniha, b.nazevKniha);
        return c != 0 ? c < 0 : a.cislo < b.cislo;
    });
    // Filtering is off until SetFiltered(true), so after Open all the sorted rows are visible.
    m_all = std::move(rows);
    m_open = true;
    ApplyFilter();
}

void TBookTable::Close()
{
    m_open = false;
    m_all.clear();
    m_visible.clear();
    m_current = -1;
}

const TBookRow* TBookTable::Current() const
{
    return m_current >= 0 && m_current < m_visible.size() ? &m_visible[m_current] : nullptr;
}

void TBookTable::SetCurrentIndex(int index)
{
    // An out-of-range index is clamped: with 5 rows, 9 becomes 4 and -2 becomes 0. An empty list
    // gives -1.
    m_current = m_visible.isEmpty() ? -1 : std::clamp(index, 0, int(m_visible.size()) - 1);
}

bool TBookTable::Locate(int cislo)
{
    // Searches only the visible rows. A book hidden by the filter is not found, and the current
    // row then stays where it was.
    for (int i = 0; i < m_visible.size(); ++i) {
        if (m_visible[i].cislo == cislo) {
            m_current = i;
            return true;
        }
    }
    return false;
}

void TBookTable::SetFilter(const TRowFilter& filter)
{
    m_filter = filter;
    ApplyFilter();
}

void TBookTable::SetFiltered(bool on)
{
    m_filtered = on;
    ApplyFilter();
}

void TBookTable::ApplyFilter()
{
    // The current book's number is taken before m_visible is cleared, because Current points into
    // that vector.
    const TBookRow* current = Current();
    const int keep = current ? current->cislo : 0;
    m_visible.clear();
    for (const TBookRow& row : m_all)
        if (!m_filtered || m_filter.Accepts(row))
            m_visible.push_back(row);
    // The first row becomes current. Locate then moves to the kept book if that book still passes
    // the filter. Number 0 stands for no current book.
    m_current = m_visible.isEmpty() ? -1 : 0;
    if (keep)
        Locate(keep);
}

bool TBookTable::ReadBook(TDataStore& store, int cislo, TBookRow& row)
{
    // Reads through the store directly, so an open table's rows and current position are left
    // untouched.
    QSqlQuery q = store.Exec(QStringLiteral("SELECT * FROM %1 WHERE Cislo=?").arg(TSchema::Books()), {cislo});
    if (!q.next())
        return false;
    row = ReadRow(q);
    return true;
}
