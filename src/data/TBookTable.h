#pragma once

#include <QString>
#include <QVector>

// One row of Knihy.
struct TBookRow
{
    int cislo = 0;
    QString nazevKniha;
    QString predmet;
    QString nazevOtazka;
    QString nazevOdpoved;
    bool textOtazka = false;
    bool zvukOtazka = false;
    bool obrazekOtazka = false;
    bool chybyDiakritika = false;
    bool chybyIy = false;
    bool chybyTecka = false;
    bool chybyPismena = false;
    bool chybyMezery = false;
    bool chybyPismenaZ = false;
    bool chybyMezeryZK = false;
    bool globalView = false;
    bool globalEdit = false;
    bool archivovana = false;
    int uzivatel = 0; // owner
    int idUser = 0;   // creator: whose chapter and expression tables hold the content
    bool prohodit = false;

    // A user sees a book they own or one shared for viewing; archived books only where the caller allows.
    bool VisibleTo(int user, bool includeArchived = false) const
    {
        return (uzivatel == user || globalView) && (includeArchived || !archivovana);
    }
    bool EditableBy(int user) const { return uzivatel == user || globalEdit; }
};

// The books a user sees in the book lists, in order of title, with the number of their expressions.
struct TBookList
{
    QVector<TBookRow> books;
    qint64 expressions = 0;

    // The position of the book with this number, or -1.
    int IndexOf(int cislo) const
    {
        for (int i = 0; i < books.size(); ++i)
            if (books[i].cislo == cislo)
                return i;
        return -1;
    }
};

// A row filter on an open dataset: an equality test on one field or the visibility rule.
struct TRowFilter
{
    enum class Kind { None, BookNumber, Owner, VisibleTo };
    Kind kind = Kind::None;
    int value = 0;

    bool Accepts(const TBookRow& row) const;
    bool operator==(const TRowFilter&) const = default;
};

class TDataStore;

// taKnihy: all books ordered by title, narrowed in place by a filter without a new statement.
class TBookTable
{
public:
    explicit TBookTable(TDataStore& store) : m_store(store) {}

    void Open();  // throws TDataError
    void Close();
    bool IsOpen() const { return m_open; }

    // The rows passing the filter (all rows when filtering is off), in order of title.
    const QVector<TBookRow>& Rows() const { return m_visible; }
    // The current row, or nullptr when there is none.
    const TBookRow* Current() const;
    int CurrentIndex() const { return m_current; }
    void SetCurrentIndex(int index);
    // Moves to the row with this book number among the filtered rows; false when it is not there.
    bool Locate(int cislo);

    const TRowFilter& Filter() const { return m_filter; }
    bool Filtered() const { return m_filtered; }
    void SetFilter(const TRowFilter& filter);
    void SetFiltered(bool on);

    // Reads one book by number straight from the table; false when there is no such book.
    static bool ReadBook(TDataStore& store, int cislo, TBookRow& row);

private:
    void ApplyFilter();

    TDataStore& m_store;
    bool m_open = false;
    QVector<TBookRow> m_all;
    QVector<TBookRow> m_visible;
    TRowFilter m_filter;
    bool m_filtered = false;
    int m_current = -1;
};
