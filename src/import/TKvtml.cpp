/*
 * Reads KVTML vocabulary files, which are XML with a kvtml root, into a TKvtmlDocument, and turns
 * such a document into an import table. TReader walks the XML once with QXmlStreamReader. It
 * passes the root's identifiers, entries and lessons children to their own methods, and each of
 * these loops over NextChild at its own depth. Lesson paths gathered from nested containers are
 * attached to the entries at the end. An XML error, nesting that is too deep or an entity
 * declaration or reference leaves a document holding only an error message. ToTable picks two
 * identifiers as question and answer and fills five columns.
 */
#include "import/TKvtml.h"

#include <QHash>
#include <QXmlStreamReader>

namespace TKvtml {
namespace {

// NextChild checks this nesting limit. Children of the root are depth 1, so containers under
// lessons can nest about 61 levels before reading fails.
constexpr int kMaxDepth = 64;

class TReader
{
public:
    // toByteArray copies the bytes, so the reader does not depend on the caller's buffer.
    explicit TReader(QByteArrayView bytes) : m_xml(bytes.toByteArray()) {}

    TKvtmlDocument Run()
    {
        // Fail tells a refused or broken file apart from one that simply holds no element.
        if (!NextElement()) {
            if (!Fail())
                m_doc.error = QStringLiteral("Soubor neobsahuje žádný prvek XML, nejde o soubor KVTML.");
            return std::move(m_doc);
        }
        // The root must be named kvtml; in the message its name is cut to 60 characters.
        if (m_xml.name() != QLatin1String("kvtml")) {
            m_doc.error = QStringLiteral("Soubor je sice XML, ale ne ve formátu KVTML (jeho hlavní prvek je "
                                         "„%1“).")
                              .arg(m_xml.name().toString().left(60));
            return std::move(m_doc);
        }
        // Children of the root other than the three known ones are skipped together with their
        // whole subtree.
        while (NextChild(1)) {
            const auto name = m_xml.name();
            if (name == QLatin1String("identifiers"))
                ReadIdentifiers();
            else if (name == QLatin1String("entries"))
                ReadEntries();
            else if (name == QLatin1String("lessons"))
                ReadLessons(QString(), 2);
            else
                m_xml.skipCurrentElement();
        }
        // After an error the stream reader reports atEnd, so every NextChild loop stops at once
        // and the error becomes the message here.
        if (Fail())
            return std::move(m_doc);
        // Lessons are attached only after everything is read, so the lessons part may come before
        // or after the entries; an entry in no lesson gets an empty string.
        for (TKvtmlEntry& entry : m_doc.entries)
            entry.lesson = m_lessonOf.value(entry.id);
        return std::move(m_doc);
    }

private:
    // Moves to the next start element at any depth; false at the end or on an error.
    bool NextElement()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            // A DTD that declares entities is refused before any element is read; a DTD without
            // declarations is passed over.
            if (token == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty()) {
                m_refused = true;
                return false;
            }
            if (token == QXmlStreamReader::EntityReference) {
                m_refused = true;
                return false;
            }
            // Text, comments and processing instructions before the root are skipped.
            if (token == QXmlStreamReader::StartElement)
                return true;
        }
        return false;
    }
    // The next child element of the current one; false at its end.
    bool NextChild(int depth)
    {
        if (depth > kMaxDepth) {
            m_xml.raiseError(QStringLiteral("too deep"));
            return false;
        }
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            // Consumes tokens until a child starts or the current element ends, skipping text and
            // comments between children, so a NextChild loop visits exactly the children of the
            // element just entered.
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::EntityReference) {
                m_refused = true;
                m_xml.raiseError(QStringLiteral("entity"));
                return false;
            }
        }
        return false;
    }
    QString Text()
    {
        // Joins the text of the element and of any nested elements, and leaves the reader at the
        // element's end so the caller's loop goes on with the next sibling.
        return m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A missing or non-numeric id attribute gives 0.
    int Id() { return m_xml.attributes().value(QLatin1String("id")).toInt(); }

    void ReadIdentifiers()
    {
        while (NextChild(2)) {
            if (m_xml.name() != QLatin1String("identifier")) {
                m_xml.skipCurrentElement();
                continue;
            }
            TKvtmlIdentifier identifier{Id(), {}};
            QString locale;
            while (NextChild(3)) {
                if (m_xml.name() == QLatin1String("name"))
                    identifier.name = Text().trimmed();
                else if (m_xml.name() == QLatin1String("locale"))
                    locale = Text().trimmed();
                else
                    m_xml.skipCurrentElement();
            }
            // With neither a name nor a locale, identifier 0 gets the name "Jazyk 1".
            if (identifier.name.isEmpty())
                identifier.name = locale.isEmpty() ? QStringLiteral("Jazyk %1").arg(identifier.id + 1) : locale;
            m_doc.identifiers << identifier;
        }
    }

    void ReadEntries()
    {
        while (NextChild(2)) {
            if (m_xml.name() != QLatin1String("entry")) {
                m_xml.skipCurrentElement();
                continue;
            }
            TKvtmlEntry entry;
            entry.id = Id();
            // The line of the entry's start tag, used to point at the record in messages.
            entry.line = int(m_xml.lineNumber());
            while (NextChild(3)) {
                if (m_xml.name() != QLatin1String("translation")) {
                    m_xml.skipCurrentElement();
                    continue;
                }
                const int id = Id();
                TKvtmlTranslation translation;
                // Text and comment are kept as written, while sound and image paths are trimmed;
                // unknown elements are skipped.
                while (NextChild(4)) {
                    const auto name = m_xml.name();
                    if (name == QLatin1String("text"))
                        translation.text = Text();
                    else if (name == QLatin1String("comment"))
                        translation.comment = Text();
                    else if (name == QLatin1String("sound"))
                        translation.sound = Text().trimmed();
                    else if (name == QLatin1String("image"))
                        translation.image = Text().trimmed();
                    else
                        m_xml.skipCurrentElement();
                }
                // Translations are keyed by identifier id, which is how ToTable finds the question
                // and the answer.
                entry.translations.insert(id, translation);
            }
            m_doc.entries << entry;
        }
    }

    void ReadLessons(const QString& parent, int depth)
    {
        while (NextChild(depth)) {
            const auto name = m_xml.name();
            if (name == QLatin1String("container")) {
                ReadContainer(parent, depth + 1);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    void ReadContainer(const QString& parent, int depth)
    {
        QString name;
        QVector<int> entries;
        // A container's entries are kept until its end, where its name is surely known.
        while (NextChild(depth)) {
            const auto element = m_xml.name();
            if (element == QLatin1String("name")) {
                name = Text().simplified();
            } else if (element == QLatin1String("entry")) {
                entries << Id();
                m_xml.skipCurrentElement();
            } else if (element == QLatin1String("container")) {
                // A nested container is given the path built from the name read so far.
                const QString here = Path(parent, name);
                ReadContainer(here, depth + 1);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        const QString path = Path(parent, name);
        // The first path stored for an entry wins. A nested container finishes before its parent,
        // so an entry listed in both gets the inner, longer path.
        for (int id : entries)
            if (!m_lessonOf.contains(id))
                m_lessonOf.insert(id, path);
    }

    static QString Path(const QString& parent, const QString& name)
    {
        // Example: the parent "Slovesa" with an unnamed child gives "Slovesa / Lekce".
        const QString own = name.isEmpty() ? QStringLiteral("Lekce") : name;
        return parent.isEmpty() ? own : parent + QStringLiteral(" / ") + own;
    }

    // Sets the error of a failed read; true when there was one.
    bool Fail()
    {
        // A refusal takes precedence over an XML error, and either way the document is emptied so
        // that no half-read entries come with the message.
        if (m_refused) {
            m_doc = {};
            m_doc.error = QStringLiteral("Soubor KVTML deklaruje vlastní entity XML. Takový soubor se "
                                         "z bezpečnostních důvodů nečte.");
            return true;
        }
        if (m_xml.hasError()) {
            m_doc = {};
            m_doc.error = QStringLiteral("Soubor nelze přečíst jako KVTML: chyba XML na řádku %1.")
                              .arg(m_xml.lineNumber());
            return true;
        }
        return false;
    }

    QXmlStreamReader m_xml;
    TKvtmlDocument m_doc;
    QHash<int, QString> m_lessonOf;
    bool m_refused = false;
};

} // namespace

bool LooksLikeXml(QByteArrayView start)
{
    // A UTF-8 byte-order mark and leading whitespace are skipped before the test.
    qsizetype i = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < start.size() && (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n'))
        ++i;
    // Only these two starts count, compared byte for byte and with exact case.
    return start.sliced(i).startsWith("<?xml") || start.sliced(i).startsWith("<kvtml");
}

TKvtmlDocument Read(QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        TKvtmlDocument doc;
        doc.error = QStringLiteral("Soubor je prázdný, není v něm nic k importu.");
        return doc;
    }
    TKvtmlDocument doc = TReader(bytes).Run();
    if (doc.error.isEmpty() && doc.entries.isEmpty())
        doc.error = QStringLiteral("V souboru KVTML nejsou žádné výrazy.");
    return doc;
}

TImportTable ToTable(const TKvtmlDocument& document, int question, int answer)
{
    TImportTable table;
    // The error is copied so that a failed document shows its message through the table.
    table.error = document.error;
    table.columns = {QStringLiteral("Otázka"), QStringLiteral("Odpověď"), QStringLiteral("Poznámka"),
                     QStringLiteral("Zvuk"), QStringLiteral("Obrázek")};
    for (const TKvtmlEntry& entry : document.entries) {
        // value() gives an empty translation for a missing id, so an entry that lacks one side
        // gets empty fields.
        const TKvtmlTranslation q = entry.translations.value(question);
        const TKvtmlTranslation a = entry.translations.value(answer);
        // The comment is taken from the answer first, and sound and image from the question first,
        // each falling back to the other side when empty.
        const auto either = [](const QString& first, const QString& second) {
            return first.isEmpty() ? second : first;
        };
        table.records << TImportRecord{entry.line,
                                       {q.text, a.text, either(a.comment, q.comment), either(q.sound, a.sound),
                                        either(q.image, a.image)},
                                       entry.lesson,
                                       {}};
    }
    return table;
}

} // namespace TKvtml
