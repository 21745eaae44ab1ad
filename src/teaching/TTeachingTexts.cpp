/*
 * Builds the count sentence of the teaching settings, picking the Czech verb and noun forms from
 * CzechPluralOf.
 */
#include "teaching/TTeachingTexts.h"

#include "data/TCzechPlural.h"

QString TeachingCountText(int count)
{
    const QString n = QString::number(count);
    switch (CzechPluralOf(count)) {
    case TCzechPlural::One:
        return QStringLiteral("K výuce je vybrán ") + n + QStringLiteral(" výraz");
    case TCzechPlural::Few:
        return QStringLiteral("K výuce jsou vybrány ") + n + QStringLiteral(" výrazy");
    case TCzechPlural::Many:
        break;
    }
    // Many, and any value no case matched, take the "výrazů" form.
    return QStringLiteral("K výuce je vybráno ") + n + QStringLiteral(" výrazů");
}
