/*
 * Hashes and checks passwords with libsodium, which is loaded at run time through QLibrary rather
 * than linked. The loader's state lives in one function-local static, guarded by a second static
 * mutex. Sodium() loads the library on the first call after start-up or after UseLibrary, and
 * records either the two resolved functions or the reason they are unusable. A recorded failure is
 * thrown again on every later hash or check, with no new attempt until UseLibrary resets the
 * state.
 */
#include "data/TPasswords.h"

#include "data/TDataError.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <sodium.h>

namespace {

// The few functions of libsodium the passwords use, resolved from the library on first use.
struct TSodium
{
    QString fileName; // as UseLibrary set it
    bool tried = false;
    QString failure; // why the library is unusable, empty when it works
    decltype(&crypto_pwhash_str) hash = nullptr;
    decltype(&crypto_pwhash_str_verify) verify = nullptr;
};

QMutex& SodiumLock()
{
    static QMutex lock;
    return lock;
}

TSodium& SodiumState()
{
    static TSodium sodium;
    return sodium;
}

// Loads the library (the system's by its ABI version, or the file UseLibrary named) and initialises it.
void Load(TSodium& sodium)
{
    sodium.tried = true;
    // The library stays loaded after this object goes out of scope, as QLibrary's destructor does
    // not unload it; the resolved pointers stay valid.
    QLibrary library;
    bool loaded = false;
    if (sodium.fileName.isEmpty()) {
        // The versioned name is tried first, then the bare name if that fails.
        library.setFileNameAndVersion(QStringLiteral("sodium"), 23);
        loaded = library.load();
        if (!loaded) {
            library.setFileName(QStringLiteral("sodium"));
            loaded = library.load();
        }
    } else {
        library.setFileName(sodium.fileName);
        loaded = library.load();
    }
    const auto init =
        loaded ? reinterpret_cast<decltype(&sodium_init)>(library.resolve("sodium_init")) : nullptr;
    sodium.hash = loaded
                      ? reinterpret_cast<decltype(&crypto_pwhash_str)>(library.resolve("crypto_pwhash_str"))
                      : nullptr;
    sodium.verify = loaded ? reinterpret_cast<decltype(&crypto_pwhash_str_verify)>(
                                 library.resolve("crypto_pwhash_str_verify"))
                           : nullptr;
    if (!loaded)
        sodium.failure = library.errorString();
    else if (!init || !sodium.hash || !sodium.verify)
        sodium.failure = QStringLiteral("knihovna neobsahuje potřebné funkce");
    else if (init() < 0)
        sodium.failure = QStringLiteral("knihovnu se nepodařilo inicializovat");
    // On any failure both pointers are cleared, so a partly resolved library is never used.
    if (!sodium.failure.isEmpty()) {
        sodium.hash = nullptr;
        sodium.verify = nullptr;
    }
}

// The loaded library, or TDataError saying why passwords cannot be hashed or checked.
const TSodium& Sodium()
{
    QMutexLocker locker(&SodiumLock());
    TSodium& sodium = SodiumState();
    // Load sets tried before anything else, so a failed load is not repeated on each call.
    if (!sodium.tried)
        Load(sodium);
    if (!sodium.failure.isEmpty())
        throw TDataError(
            QStringLiteral("Hesla nelze ověřit ani uložit: knihovnu libsodium se nepodařilo načíst "
                           "(%1).\nPřeinstalujte program nebo doplňte balíček libsodium.")
                .arg(sodium.failure));
    return sodium;
}

} // namespace

namespace TPasswords {

QString StoredForm(const QString& password)
{
    // An empty password returns before Sodium(), so it is stored empty even when the library
    // cannot be loaded.
    if (password.isEmpty())
        return {};
    const TSodium& sodium = Sodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (sodium.hash(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TDataError(QStringLiteral("Na zašifrování hesla nestačí paměť."));
    // The buffer is zero-terminated ASCII text, so Latin-1 reads it unchanged.
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool Matches(const QString& stored, const QString& typed)
{
    // A plain stored value needs no library: an empty stored value matches only an empty typed
    // one.
    if (!IsHashed(stored))
        return stored == typed;
    const TSodium& sodium = Sodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return sodium.verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
           0;
}

void UseLibrary(const QString& fileName)
{
    QMutexLocker locker(&SodiumLock());
    TSodium& sodium = SodiumState();
    // Resetting to defaults clears tried, failure and the pointers, so the next Sodium() call
    // loads again from the new file name.
    sodium = TSodium();
    sodium.fileName = fileName;
}

} // namespace TPasswords
