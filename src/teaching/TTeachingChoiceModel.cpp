/*
 * Keeps the expressions with a parallel vector of tick flags and a running count of ticked rows,
 * so CheckedCount needs no scan. SetChoices ticks every row; SetAllChecked and setData change
 * flags, keep the count in step and signal only the check state.
 */
#include "teaching/TTeachingChoiceModel.h"

void TTeachingChoiceModel::SetChoices(QVector<TTeachingChoice> choices)
{
    beginResetModel();
    m_choices = std::move(choices);
    // m_checked must stay as long as m_choices, since IsChecked, data and setData index it by row.
    m_checked.assign(m_choices.size(), true);
    m_checkedCount = int(m_choices.size());
    endResetModel();
}

void TTeachingChoiceModel::Clear()
{
    SetChoices({});
}

void TTeachingChoiceModel::SetAllChecked(bool checked)
{
    // With no rows, index(0) is invalid, so nothing is signalled.
    if (m_choices.isEmpty())
        return;
    m_checked.assign(m_choices.size(), checked);
    m_checkedCount = checked ? int(m_choices.size()) : 0;
    emit dataChanged(index(0), index(int(m_choices.size()) - 1), {Qt::CheckStateRole});
}

const TTeachingChoice* TTeachingChoiceModel::Choice(int row) const
{
    return row >= 0 && row < m_choices.size() ? &m_choices[row] : nullptr;
}

bool TTeachingChoiceModel::IsChecked(int row) const
{
    return row >= 0 && row < m_choices.size() && m_checked[size_t(row)];
}

QList<int> TTeachingChoiceModel::CheckedNumbers() const
{
    QList<int> numbers;
    // The count equals the number of ticked flags, so the list is allocated once at its final
    // size.
    numbers.reserve(m_checkedCount);
    for (qsizetype i = 0; i < m_choices.size(); ++i)
        if (m_checked[size_t(i)])
            numbers << m_choices[i].cislo;
    return numbers;
}

int TTeachingChoiceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant TTeachingChoiceModel::data(const QModelIndex& index, int role) const
{
    const TTeachingChoice* choice = Choice(index.row());
    if (!choice || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return choice->odpoved + QStringLiteral(" (") + choice->textOtazka + QLatin1Char(')');
    case Qt::CheckStateRole:
        return m_checked[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool TTeachingChoiceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !Choice(index.row()))
        return false;
    // Any value but Qt::Checked, Qt::PartiallyChecked included, unticks the row.
    const bool checked = value.toInt() == Qt::Checked;
    auto slot = m_checked.begin() + index.row();
    // Setting the same state again changes neither the count nor the view, yet still reports
    // success.
    if (*slot != checked) {
        *slot = checked;
        m_checkedCount += checked ? 1 : -1;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags TTeachingChoiceModel::flags(const QModelIndex& index) const
{
    if (!Choice(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
