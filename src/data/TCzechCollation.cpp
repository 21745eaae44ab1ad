#include "data/TCzechCollation.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <memory>
#include <sqlite3.h>

namespace {

// One collator per connection: a connection is used by one thread at a time, the collator is not shared.
class TComparer
{
public:
    TComparer() : m_collator(QLocale(QLocale::Czech, QLocale::CzechRepublic)) {}

    int Compare(QByteArrayView a, QByteArrayView b)
    {
        // Equal bytes are equal texts: a chapter's repeated questions cost no decoding.
        if (a == b)
            return 0;
        QStringView left = Decode(a, m_left);
        QStringView right = Decode(b, m_right);
        return m_collator.compare(left, right);
    }

private:
    // UTF-8 gives at most one UTF-16 unit per byte, so the buffer never needs more than the byte count.
    QStringView Decode(QByteArrayView text, QVarLengthArray<QChar, 256>& buffer)
    {
        buffer.resize(text.size());
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar* end = decoder.appendToBuffer(buffer.data(), text);
        return QStringView(buffer.data(), end - buffer.data());
    }

    QCollator m_collator;
    QVarLengthArray<QChar, 256> m_left;
    QVarLengthArray<QChar, 256> m_right;
};

int CompareTexts(void* comparer, int lengthA, const void* a, int lengthB, const void* b)
{
    return static_cast<TComparer*>(comparer)->Compare(QByteArrayView(static_cast<const char*>(a), lengthA),
                                                      QByteArrayView(static_cast<const char*>(b), lengthB));
}

void DestroyComparer(void* comparer)
{
    delete static_cast<TComparer*>(comparer);
}

} // namespace

namespace TCzechCollation {

bool Register(sqlite3* db)
{
    if (!db)
        return false;
    // The engine takes the comparer over only when it accepts the collation.
    auto comparer = std::make_unique<TComparer>();
    if (sqlite3_create_collation_v2(db, kName, SQLITE_UTF8, comparer.get(), CompareTexts, DestroyComparer) !=
        SQLITE_OK)
        return false;
    comparer.release();
    return true;
}

bool Register(QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    // Qt's driver hands out the engine's connection; it is linked against the same engine library as we are.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return Register(*static_cast<sqlite3* const*>(handle.constData()));
}

int Compare(QByteArrayView a, QByteArrayView b)
{
    static thread_local TComparer comparer;
    return comparer.Compare(a, b);
}

} // namespace TCzechCollation
