/*
 * Tests TPasswords. StoredForm turns a password into a salted argon2id string, and Matches checks
 * a typed password against either such a hash or a stored plain text. UseLibrary swaps the hashing
 * library while the process runs. Making or checking a hash needs that library and throws
 * TDataError without it, while empty input and plain-text comparison work either way. The
 * UseLibrary setting lasts until the next call, so missingLibraryRefuses puts it back at its end.
 */
#include "data/TDataError.h"
#include "data/TPasswords.h"

#include <QTest>

class tst_Passwords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedFormIsSaltedHash();
    void matches_data();
    void matches();
    void missingLibraryRefuses();
};

void tst_Passwords::storedFormIsSaltedHash()
{
    // An empty password is stored as empty, with no hash made.
    QCOMPARE(TPasswords::StoredForm(QString()), QString());
    const QString a = TPasswords::StoredForm(QStringLiteral("tajné"));
    const QString b = TPasswords::StoredForm(QStringLiteral("tajné"));
    QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(TPasswords::IsHashed(a));
    QVERIFY(a != b); // a fresh salt every time
    QVERIFY(!a.contains(QStringLiteral("tajné")));
}

void tst_Passwords::matches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");
    const QString hash = TPasswords::StoredForm(QStringLiteral("Heslo1"));
    QTest::newRow("hash, same") << hash << QStringLiteral("Heslo1") << true;
    QTest::newRow("hash, case differs") << hash << QStringLiteral("heslo1") << false;
    QTest::newRow("hash, empty typed") << hash << QString() << false;
    // A stored value without the hash prefix is compared as plain text and must match exactly, so
    // letter case and a trailing space both count.
    QTest::newRow("clear, same") << QStringLiteral("Heslo1") << QStringLiteral("Heslo1") << true;
    QTest::newRow("clear, case differs") << QStringLiteral("Heslo1") << QStringLiteral("HESLO1") << false;
    QTest::newRow("clear, trailing space") << QStringLiteral("Heslo1") << QStringLiteral("Heslo1 ") << false;
    QTest::newRow("hash, non-latin") << TPasswords::StoredForm(QStringLiteral("пароль🔑"))
                                     << QStringLiteral("пароль🔑") << true;
}

void tst_Passwords::matches()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, match);
    QCOMPARE(TPasswords::Matches(stored, typed), match);
}

void tst_Passwords::missingLibraryRefuses()
{
    const QString hash = TPasswords::StoredForm(QStringLiteral("Heslo1"));
    // A path that cannot be loaded makes every later call that needs the library fail, until
    // UseLibrary is called again.
    TPasswords::UseLibrary(QStringLiteral("/nonexistent/libsodium.so.23"));
    // Nothing that needs the library succeeds, and a hash is never taken as matching.
    QVERIFY_THROWS_EXCEPTION(TDataError, TPasswords::Matches(hash, QStringLiteral("Heslo1")));
    QVERIFY_THROWS_EXCEPTION(TDataError, TPasswords::Matches(hash, QStringLiteral("jiné")));
    QVERIFY_THROWS_EXCEPTION(TDataError, TPasswords::StoredForm(QStringLiteral("Heslo1")));
    // What needs no library still works.
    QCOMPARE(TPasswords::StoredForm(QString()), QString());
    QVERIFY(TPasswords::Matches(QStringLiteral("Heslo1"), QStringLiteral("Heslo1")));
    QVERIFY(!TPasswords::Matches(QStringLiteral("Heslo1"), QStringLiteral("heslo1")));
    // Back on the system's library, the same hash is checked again.
    TPasswords::UseLibrary(QString());
    // The hash made before the switch still matches, so the failures above came from the library
    // alone.
    QVERIFY(TPasswords::Matches(hash, QStringLiteral("Heslo1")));
}

QTEST_GUILESS_MAIN(tst_Passwords)
#include "tst_passwords.moc"
