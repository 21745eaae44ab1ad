#pragma once

#include "data/TBookLanguages.h"
#include "teaching/TTeachingRecords.h"

#include <QString>
#include <QVector>

// What the teaching settings hand to the teaching window: the list to walk and how to walk it. The window
// reads nothing else of the settings dialog.
struct TTeachingSettings
{
    QVector<TTeachingItem> items; // the teaching list, in Czech order of the answers
    int groupSize = 1;            // B
    int passes = 1;               // R
    int displayMs = 5000;         // how long the answer is shown: the display time T × 1000
    bool swapped = false;         // the question is Odpoved and the answer Text_otazka
    QString questionCaption;      // Label2 and Label3
    QString answerCaption;        // Label1 and Label4
    TBookLanguages languages;     // how the book's questions and answers are pronounced

    int Count() const { return int(items.size()); }
    // Whole seconds of the memorising step.
    int DisplaySeconds() const { return displayMs / 1000; }
    // The question and the expected answer of an item in this run's direction.
    const QString& Question(const TTeachingItem& item) const
    {
        return swapped ? item.odpoved : item.textOtazka;
    }
    const QString& Answer(const TTeachingItem& item) const
    {
        return swapped ? item.textOtazka : item.odpoved;
    }
    // The learned counter before the first answer: "0/" and N × R.
    QString LearnedStartText() const
    {
        return QStringLiteral("0/") + QString::number(qint64(Count()) * passes);
    }
};
