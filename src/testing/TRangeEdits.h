#pragma once

#include <QObject>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TUpDown;

// An "od" / "do" pair of number edits with up-downs (test count or success range). Leaving an edit keeps its
// whole number only when it lies within the up-down's range and keeps the pair in order; anything else goes
// back silently to the value the edit had when it was entered. The arrows never move "od" above "do" nor
// "do" below "od" unless crossing is allowed (a test count without an upper bound).
class TRangeEdits : public QObject
{
    Q_OBJECT

public:
    // Makes the pair in the parent: the number edits (of the given width) with their up-downs, and the labels
    // "od" and "do" with the edits as their buddies.
    TRangeEdits(const char* fromName, const char* fromUpDownName, const char* toName,
                const char* toUpDownName, int editWidth, QWidget* parent);

    QLineEdit* FromEdit() const { return m_fromEdit; }
    TUpDown* FromUpDown() const { return m_fromUpDown; }
    QLineEdit* ToEdit() const { return m_toEdit; }
    TUpDown* ToUpDown() const { return m_toUpDown; }
    QLabel* ToLabel() const { return m_toLabel; }
    // "od [from] do [to]" in a row, for the dialog to place and to add to.
    QHBoxLayout* Row() const;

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

    QWidget* m_parent;
    QLineEdit* m_fromEdit;
    TUpDown* m_fromUpDown;
    QLineEdit* m_toEdit;
    TUpDown* m_toUpDown;
    QLabel* m_fromLabel;
    QLabel* m_toLabel;
    int m_rememberedFrom = 0;
    int m_rememberedTo = 0;
    bool m_crossing = false;
};
