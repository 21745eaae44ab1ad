#include "library/TExpressionModel.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TTextForms.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

void TExpressionModel::Load(TDataStore& store, int creator, int chapter)
{
    QVector<TExpressionRow> rows;
    try {
        QSqlQuery q =
            store.Exec(QStringLiteral("SELECT Cislo, ID_kapitola, Posledni_zkouseni, Pocet_zkouseni, Spravne,"
                                      " Poznamka, Text_otazka, Zvuk, Obrazek, Odpoved, Uroven, Priste FROM %1"
                                      " WHERE ID_kapitola=?")
                           .arg(TSchema::Expressions(creator)),
                       {chapter});
        while (q.next()) {
            TExpressionRow row;
            row.cislo = q.value(0).toInt();
            row.idKapitola = q.value(1).toInt();
            row.posledniZkouseni = q.value(2).toDate();
            row.pocetZkouseni = q.value(3).toInt();
            row.spravne = q.value(4).toInt();
            row.poznamka = q.value(5).toString();
            row.textOtazka = q.value(6).toString();
            row.zvuk = q.value(7).toString();
            row.obrazek = q.value(8).toString();
            row.odpoved = q.value(9).toString();
            row.uroven = q.value(10).isNull() ? QVariant() : QVariant(q.value(10).toInt());
            row.priste = q.value(11).toDate();
            rows.push_back(std::move(row));
        }
    } catch (...) {
        Clear();
        throw;
    }

    // Czech order of the questions; sort keys keep a chapter of tens of thousands of rows quick.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const TExpressionRow& row : rows)
        keys.push_back(collator.sortKey(row.textOtazka));
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : rows[a].cislo < rows[b].cislo;
    });
    QVector<TExpressionRow> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.push_back(std::move(rows[i]));

    beginResetModel();
    m_rows = std::move(sorted);
    endResetModel();
}

void TExpressionModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

const TExpressionRow* TExpressionModel::Row(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int TExpressionModel::RowOf(int cislo) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].cislo == cislo)
            return i;
    return -1;
}

void TExpressionModel::SetTitles(const QString& question, const QString& answer)
{
    if (question == m_questionTitle && answer == m_answerTitle)
        return;
    m_questionTitle = question;
    m_answerTitle = answer;
    emit headerDataChanged(Qt::Horizontal, Text_otazka, Odpoved);
}

int TExpressionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TExpressionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TExpressionModel::data(const QModelIndex& index, int role) const
{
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
    case Cislo: return row->cislo;
    case ID_kapitola: return row->idKapitola;
    case Posledni_zkouseni: return TTextForms::DateText(row->posledniZkouseni);
    case Pocet_zkouseni: return row->pocetZkouseni;
    case Spravne: return row->spravne;
    case Poznamka: return row->poznamka;
    case Text_otazka: return row->textOtazka;
    case Zvuk: return row->zvuk;
    case Obrazek: return row->obrazek;
    case Odpoved: return row->odpoved;
    case ZvukL: return row->zvuk.isEmpty() ? ne : ano;
    case ObrazekL: return row->obrazek.isEmpty() ? ne : ano;
    case Uroven:
        return row->uroven;
    case Priste:
        return TTextForms::DateText(row->priste);
    default: return {};
    }
}

QVariant TExpressionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Cislo: return QStringLiteral("Cislo");
    case ID_kapitola: return QStringLiteral("ID_kapitola");
    case Posledni_zkouseni: return QStringLiteral("Posledni_zkouseni");
    case Pocet_zkouseni: return QStringLiteral("Pocet_zkouseni");
    case Spravne: return QStringLiteral("Spravne");
    case Poznamka: return QStringLiteral("Poznamka");
    case Text_otazka: return m_questionTitle;
    case Zvuk: return QStringLiteral("Zvuk");
    case Obrazek: return QStringLiteral("Obrazek");
    case Odpoved: return m_answerTitle;
    case ZvukL: return QStringLiteral("Zvuk");
    case ObrazekL: return QStringLiteral("Obrázek");
    case Uroven:
        return QStringLiteral("Úroveň");
    case Priste:
        return QStringLiteral("Příště");
    default: return {};
    }
}
