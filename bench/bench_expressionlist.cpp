// Times reading the expressions of one chapter into the main window's list model.
// Usage: bench_expressionlist [count]   (default 50,000 expressions in one chapter)

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "library/TExpressionModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50000;
    QTemporaryDir dir;
    TDataStore store(dir.filePath(QStringLiteral("memorin.db")));
    store.Open();
    store.CreateUsersTable();
    store.CreateBooksTable();
    const int user = TUserAccounts(store).Add(QStringLiteral("Eva"), QString());
    store.Transaction([&] {
        QSqlQuery insert(store.vlakno());
        insert.prepare(QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha, Posledni_zkouseni,"
                                      " Uroven, Priste) VALUES (?, ?, 1, 1, ?, 0, ?)")
                           .arg(TSchema::Expressions(user)));
        for (int i = 0; i < count; ++i) {
            // Questions in no particular order, with diacritics, as real vocabulary is.
            insert.addBindValue(QStringLiteral("otázka č. %1 žluťoučký").arg((i * 7919) % count));
            insert.addBindValue(QStringLiteral("odpověď %1").arg(i));
            insert.addBindValue(QDate(1900, 1, 1));
            insert.addBindValue(QDate(2026, 12, 16));
            insert.exec();
        }
    });

    TExpressionModel model;
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        model.Load(store, user, 1);
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("chapter of %d expressions: load and order, best of 5: %.1f ms (%d rows)\n", count, best,
                model.rowCount());
    return 0;
}
