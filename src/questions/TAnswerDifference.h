#pragma once

#include "questions/TAnswerChecker.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Where a typed answer differs from the correct one, and which tolerances a correct verdict needed: shown to
// the learner after the verdict; it changes no verdict and is never stored.
struct TAnswerDifference
{
    QVector<bool> typedMarks; // per character of the typed answer: it has no counterpart in the correct one
    QVector<bool> expectedMarks; // per character of the correct answer: it was left out or typed differently
    QStringList tolerances; // Czech names of the tolerances the verdict needed, in the book editor's order

    bool HasMarks() const { return typedMarks.contains(true) || expectedMarks.contains(true); }
    // "uznáno: velikost písmen, diakritika"; empty when no tolerance was needed.
    QString ToleranceText() const;

    // Aligns the two texts character by character (letter case counts) and, for a correct verdict, finds the
    // smallest set of the book's tolerances that still accepts the answer.
    static TAnswerDifference Compare(const QString& typed, const QString& expected,
                                     const TAnswerTolerances& tolerances, bool correct);
};
