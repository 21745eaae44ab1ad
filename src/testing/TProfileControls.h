#pragma once

#include "data/TProfileFiles.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TChapterPicker;
class TDateRuleGroup;
class TRangeEdits;

// The controls from which the test settings wizard and the profile editor both write a test profile: the
// chosen chapters, the two ranges and their join (rbA: both must hold), the date rule, the answer column and
// the notes.
struct TProfileControls
{
    const TChapterPicker* chapters = nullptr;
    const TRangeEdits* count = nullptr;
    const TRangeEdits* success = nullptr;
    const QRadioButton* both = nullptr;
    const TDateRuleGroup* dates = nullptr;
    const QComboBox* answer = nullptr;
    const QCheckBox* notes = nullptr;

    // The profile of the book as the controls show it; unlimited: the count range has no upper bound.
    TTestProfile Profile(int book, bool unlimited) const;
};
