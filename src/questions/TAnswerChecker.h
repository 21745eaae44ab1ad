#pragma once

#include <QString>

// The six tolerance flags of a book (fields of Knihy); a missing or null field counts as off.
struct TAnswerTolerances
{
    bool Chyby_diakritika = false; // step 1: letters with diacritics count as their base letters
    bool Chyby_iy = false;         // step 2: y and i count as the same letter
    bool Chyby_tecka = false;      // step 3: one final punctuation mark is ignored
    bool Chyby_pismena = false;    // step 4: letter case (A-Z only) is ignored
    bool Chyby_pismenaZ = false;   // step 4, with Chyby_pismena only: the first character keeps its case
    bool Chyby_mezery = false;     // step 5: every space character is ignored
};

// The outcome of one check.
struct TAnswerVerdict
{
    bool Correct = false;         // the normalised texts are equal, character for character
    bool DiffersVerbatim = false; // the texts differed before any step: the caller shows the typed answer
};

// Decides whether a typed answer counts as correct; pure, without state, allocation-free for
// answers of ordinary length.
class TAnswerChecker
{
public:
    static TAnswerVerdict Check(QString typed, QString stored, const TAnswerTolerances& tolerances);

    // The text that the six steps make of one answer; what Check compares, for tests and diagnostics.
    static QString Normalised(const QString& text, const TAnswerTolerances& tolerances);
};
