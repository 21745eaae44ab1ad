#pragma once

#include "teaching/TTeachingRecords.h"

#include <QAbstractListModel>
#include <QList>
#include <QVector>
#include <vector>

// The check list of expressions of the teaching settings (clbVyrazy): each item reads the answer, a space
// and the question in parentheses, with a check box. Tens of thousands of items fill in at once.
class TTeachingChoiceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Shows these expressions, all ticked.
    void SetChoices(QVector<TTeachingChoice> choices);
    void Clear();
    void SetAllChecked(bool checked);

    const TTeachingChoice* Choice(int row) const;
    bool IsChecked(int row) const;
    // Numbers of the ticked expressions, in list order.
    QList<int> CheckedNumbers() const;
    int CheckedCount() const { return m_checkedCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVector<TTeachingChoice> m_choices;
    std::vector<bool> m_checked;
    int m_checkedCount = 0;
};
