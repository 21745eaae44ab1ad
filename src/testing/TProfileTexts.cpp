/*
 * Builds the sentence that tells how many expressions a profile offers. Zero gets a sentence of
 * its own; any other count is written as a number followed by the form of "výraz" that
 * CzechPluralOf picks for it.
 */
#include "testing/TProfileTexts.h"

#include "data/TCzechPlural.h"

QString ProfileCountText(int count)
{
    if (count == 0)
        return QStringLiteral("Tento profil nenabízí žádné výrazy ke zkoušení");
    QString word;
    switch (CzechPluralOf(count)) {
    case TCzechPlural::One:
        word = QStringLiteral(" výraz");
        break;
    case TCzechPlural::Few:
        word = QStringLiteral(" výrazy");
        break;
    case TCzechPlural::Many:
        word = QStringLiteral(" výrazů");
        break;
    }
    return QStringLiteral("Tento profil nabízí ") + QString::number(count) + word +
           QStringLiteral(" ke zkoušení");
}
