#pragma once

#include "import/TImportTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

// How the text of a delimited file is encoded.
enum class TTextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1250 };

// How a delimited file is read. Detect guesses every value from the file's start; each can be changed.
struct TDelimitedOptions
{
    TTextEncoding encoding = TTextEncoding::Utf8;
    QChar separator = QLatin1Char(';');
    bool header = false;
    // Fields hold HTML: tags are removed and entities decoded (a "#html:true" line says so).
    bool html = false;
    // The file is this program's own export of expressions: a line naming the book, then for each chapter an
    // empty line, its name and a heading before its expressions.
    bool ownExport = false;
};

// Delimited text (";", tab, ",", "|") as spreadsheets and other vocabulary programs write it: fields in double
// quotes may hold the separator, line breaks and doubled quotes; lines "#key:value" at the top are settings.
namespace TDelimitedText {

// The values that fit the start of the file best.
TDelimitedOptions Detect(QByteArrayView start);
// The text of the bytes in the encoding given, its byte-order mark left out.
QString Decode(QByteArrayView bytes, TTextEncoding encoding);
// The records of the decoded text; at most maxRecords of them when maxRecords >= 0 (a preview), and then
// partial is set if there were more.
// complete is false for the start of a file: its last record may be cut off and is left out.
TImportTable Parse(const QString& text, const TDelimitedOptions& options, qsizetype maxRecords = -1,
                   bool complete = true);
// Reads bytes in full: Decode then Parse, or an error for a file that is not text.
TImportTable Read(QByteArrayView bytes, const TDelimitedOptions& options, qsizetype maxRecords = -1,
                  bool complete = true);
// HTML to plain text: tags removed (a line break tag becomes a space), entities decoded.
QString PlainText(const QString& html);
// The Czech name of an encoding, of a separator, as the dialog lists them.
QString EncodingName(TTextEncoding encoding);
QString SeparatorName(QChar separator);

} // namespace TDelimitedText
