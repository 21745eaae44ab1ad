#include "data/TPasswords.h"

#include "data/TDataError.h"

#include <sodium.h>

namespace {

void EnsureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw TDataError(QStringLiteral("libsodium could not be initialised"));
}

} // namespace

namespace TPasswords {

QString StoredForm(const QString& password)
{
    if (password.isEmpty())
        return {};
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TDataError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool Matches(const QString& stored, const QString& typed)
{
    if (!IsHashed(stored))
        return stored == typed;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace TPasswords
