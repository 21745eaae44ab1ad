// Times opening a large database and filling the book list: 20 users, 200 books of 2,500 expressions.
// Usage: bench_booklist [folder]   (the database is made there once and reused on later runs)

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>

namespace {

constexpr int kUsers = 20;
constexpr int kBooks = 200;
constexpr int kChaptersPerBook = 10;
constexpr int kExpressionsPerChapter = 250;

void Fill(TDataStore& store)
{
    store.CreateUsersTable();
    store.CreateBooksTable();
    TUserAccounts accounts(store);
    for (int u = 1; u <= kUsers; ++u)
        accounts.Add(QStringLiteral("Uživatel %1").arg(u), QString());
    store.Transaction([&] {
        for (int b = 1; b <= kBooks; ++b) {
            const int owner = (b - 1) % kUsers + 1;
            QSqlQuery book = store.Exec(
                QStringLiteral("INSERT INTO Knihy (Nazev_kniha, Predmet, Nazev_otazka, Nazev_odpoved, Text_otazka,"
                               " Global_view, Global_edit, Archivovana, Uzivatel, ID_user) VALUES (?, '', 'Otázka',"
                               " 'Odpověď', 1, ?, 0, 0, ?, ?)"),
                {QStringLiteral("Kniha %1").arg(b, 3, 10, QLatin1Char('0')), b % 2, owner, owner});
            const int bookNo = book.lastInsertId().toInt();
            for (int c = 0; c < kChaptersPerBook; ++c) {
                QSqlQuery chapter =
                    store.Exec(QStringLiteral("INSERT INTO %1 (Nazev_kapitola, ID_kniha) VALUES (?, ?)")
                                   .arg(TSchema::Chapters(owner)),
                               {QStringLiteral("Lekce %1").arg(c + 1), bookNo});
                const int chapterNo = chapter.lastInsertId().toInt();
                QSqlQuery insert(store.vlakno());
                insert.prepare(QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha,"
                                              " Posledni_zkouseni, Uroven, Priste) VALUES (?, ?, ?, ?, ?, 0, ?)")
                                   .arg(TSchema::Expressions(owner)));
                for (int e = 0; e < kExpressionsPerChapter; ++e) {
                    insert.addBindValue(QStringLiteral("otázka %1").arg(e));
                    insert.addBindValue(QStringLiteral("odpověď %1").arg(e));
                    insert.addBindValue(chapterNo);
                    insert.addBindValue(bookNo);
                    insert.addBindValue(QDate(1900, 1, 1));
                    insert.addBindValue(QDate(2026, 12, 16));
                    insert.exec();
                }
            }
        }
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/memorin-bench");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/memorin.db");
    if (!QFileInfo::exists(path)) {
        TDataStore store(path);
        store.Open();
        QElapsedTimer fill;
        fill.start();
        Fill(store);
        std::printf("filled %d expressions in %lld ms\n", kBooks * kChaptersPerBook * kExpressionsPerChapter,
                    static_cast<long long>(fill.elapsed()));
    }

    QElapsedTimer open;
    open.start();
    TDataStore store(path);
    store.Open();
    store.taKnihy().Open();
    std::printf("open + taKnihy: %.2f ms\n", open.nsecsElapsed() / 1e6);

    for (int user : {1, 2}) {
        double best = 1e9;
        qint64 total = 0;
        for (int run = 0; run < 10; ++run) {
            QElapsedTimer t;
            t.start();
            total = store.FillBookList(user).expressions;
            best = std::min(best, t.nsecsElapsed() / 1e6);
        }
        std::printf("FillBookList(user %d): %lld expressions, best of 10: %.2f ms\n", user,
                    static_cast<long long>(total), best);
    }
    return 0;
}
