// Times filling the teaching settings' check list of expressions, and building the teaching list from it.
// Usage: bench_teachingchoices [count] [chapters]   (default 20,000 expressions in 4 chapters)

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "teaching/TTeachingChoiceModel.h"
#include "teaching/TTeachingRecords.h"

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
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
    const int chapters = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 4;
    QTemporaryDir dir;
    TDataStore store(dir.filePath(QStringLiteral("memorin.db")));
    store.Open();
    store.CreateUsersTable();
    store.CreateBooksTable();
    const int user = TUserAccounts(store).Add(QStringLiteral("Eva"), QString());
    store.Transaction([&] {
        QSqlQuery insert(store.vlakno());
        insert.prepare(
            QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha, Posledni_zkouseni)"
                           " VALUES (?, ?, ?, 1, ?)")
                .arg(TSchema::Expressions(user)));
        for (int i = 0; i < count; ++i) {
            // Answers in no particular order, with diacritics, as real vocabulary is.
            insert.addBindValue(QStringLiteral("otázka %1").arg(i));
            insert.addBindValue(QStringLiteral("odpověď č. %1 žluťoučký").arg((i * 7919) % count));
            insert.addBindValue(1 + i % chapters);
            insert.addBindValue(QDate(1900, 1, 1));
            insert.exec();
        }
    });
    QList<int> chapterNumbers;
    for (int c = 1; c <= chapters; ++c)
        chapterNumbers << c;

    TTeachingChoiceModel model;
    double bestFill = 1e9;
    double bestList = 1e9;
    qsizetype listed = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        model.SetChoices(TTeachingRecords::Choices(store, user, chapterNumbers));
        bestFill = std::min(bestFill, t.nsecsElapsed() / 1e6);
        t.restart();
        listed = TTeachingRecords::Items(store, user, model.CheckedNumbers()).size();
        bestList = std::min(bestList, t.nsecsElapsed() / 1e6);
    }
    std::printf(
        "%d expressions in %d chapters, best of 5: check list %.1f ms (%d rows), teaching list %.1f ms "
        "(%lld rows)\n",
        count, chapters, bestFill, model.rowCount(), bestList, static_cast<long long>(listed));
    return 0;
}
