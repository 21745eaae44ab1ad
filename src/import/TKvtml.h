#pragma once

#include "import/TImportTable.h"

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVector>

// One language of a KVTML file.
struct TKvtmlIdentifier
{
    int id = 0;
    QString name;
};

// What one translation of an entry holds.
struct TKvtmlTranslation
{
    QString text;
    QString comment;
    QString sound;
    QString image;
};

struct TKvtmlEntry
{
    int id = 0;
    int line = 0;
    QMap<int, TKvtmlTranslation> translations;
    QString lesson; // "Lekce / Podlekce"; empty when the entry is in no lesson
};

struct TKvtmlDocument
{
    QVector<TKvtmlIdentifier> identifiers;
    QVector<TKvtmlEntry> entries;
    QString error; // a Czech message when the file is not a KVTML file that can be read
};

// KVTML 2.0, the XML vocabulary format of KDE's learning programs. Read with the stream reader: only the
// predefined entities are known; a file that declares entities of its own is refused, and no DTD or other
// outside file is ever fetched.
namespace TKvtml {

// True when the start of a file looks like XML (after a byte-order mark and white space).
bool LooksLikeXml(QByteArrayView start);
TKvtmlDocument Read(QByteArrayView bytes);
// The entries as records of the columns Otázka, Odpověď, Poznámka, Zvuk, Obrázek: the question is the
// translation of the identifier question, the answer that of answer; the note is the answer's comment (else
// the question's), the sound and picture those of the question (else of the answer).
TImportTable ToTable(const TKvtmlDocument& document, int question, int answer);

} // namespace TKvtml
