#pragma once

#include <QObject>

class QLineEdit;
class TUpDown;

// An "od" / "do" pair of number edits with up-downs (test count or success range). Leaving an edit keeps its
// whole number only when it lies within the up-down's range and keeps the pair in order; anything else goes
// back silently to the value the edit had when it was entered. The arrows never move "od" above "do" nor
// "do" below "od" unless crossing is allowed (a test count without an upper bound).
class TRangeEdits : public QObject
{
    Q_OBJECT

public:
    TRangeEdits(QLineEdit* fromEdit, TUpDown* fromUpDown, QLineEdit* toEdit, TUpDown* toUpDown,
                QObject* parent = nullptr);

    // Both up-downs get the range; the values are set afresh.
    void SetRange(int minimum, int maximum);
    void SetValues(int from, int to);
    int From() const;
    int To() const;
    void SetCrossingAllowed(bool allowed) { m_crossing = allowed; }
    // Lowers "od" to "do" when it is above it.
    void LowerFromToTo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(bool from, int delta);
    void Leave(bool from);
    void Write(bool from, int value);

    QLineEdit* m_fromEdit;
    TUpDown* m_fromUpDown;
    QLineEdit* m_toEdit;
    TUpDown* m_toUpDown;
    int m_rememberedFrom = 0;
    int m_rememberedTo = 0;
    bool m_crossing = false;
};
