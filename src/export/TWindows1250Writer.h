#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Writes the text of a CSV export: Windows-1250, lines ended by CR LF, no byte-order mark.
// A character that Windows-1250 cannot hold is written as "?" and counted, so that the caller can tell the
// user after the export (ReplacementNote); the export itself goes on.
class TWindows1250Writer
{
public:
    // The device must be open for writing, in binary mode (without QIODevice::Text); it is not owned.
    explicit TWindows1250Writer(QIODevice& device);

    // Writes exactly the text; false once any write has failed.
    bool Write(const QString& text);
    // Writes the text and CR LF.
    bool WriteLine(const QString& text = {});

    bool HasError() const { return m_failed; }
    QString ErrorString() const { return m_error; }

    // Characters written as "?" so far (a surrogate pair counts as one character).
    qsizetype Replaced() const { return m_replaced; }
    // The distinct replaced characters, up to ten, in order of first appearance, separated by spaces.
    QString ReplacedCharacters() const;
    // A Czech note for the user about the replaced characters; empty when none was replaced.
    QString ReplacementNote() const;

private:
    void NoteReplaced(const QString& text);

    QIODevice& m_device;
    bool m_failed = false;
    QString m_error;
    qsizetype m_replaced = 0;
    QStringList m_replacedCharacters;
};
