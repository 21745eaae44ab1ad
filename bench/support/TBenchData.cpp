/*
 * Builds a benchmark library that is fixed by its seed, and records what it built. Generate first
 * lays out books, chapters, expressions and answers in memory from one seeded generator. It then
 * replays the answers through TSmartSchedule, so each expression's counters, level and due date
 * agree with its log. Next it writes everything into memorin.db through the raw SQLite handle of a
 * TDataStore in a single transaction, making the indexes last. Finally it writes bench.ini with
 * the size, seed, version, shared book and raw text size; ReadInfo accepts a folder only when that
 * file matches kVersion and the tables can be reached.
 */
#include "TBenchData.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "platform/TEnvironment.h"
#include "smart/TSmartSchedule.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDriver>
#include <algorithm>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace TBenchData {

namespace {

// A small, well-defined generator, so that a seed gives the same library with every compiler.
class TRng
{
public:
    explicit TRng(quint64 seed) : m_state(seed) {}
    // Each call adds a fixed constant to the state and scrambles the sum with three xor-shift and
    // multiply steps, so the sequence depends only on the seed and on unsigned 64-bit wraparound.
    quint64 Next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return int(Next() % quint64(n)); }
    // True for the given number of the 100 outcomes 0..99; Chance(10), for example, holds when
    // Below(100) gives 0 to 9. Any n passed to Below must be above zero.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    quint64 m_state;
};

// Czech vocabulary with every kind of diacritic, and its counterparts in a foreign language.
const std::array<const char*, 64> kCzech = {
    "žluťoučký", "kůň",     "úpěl",   "ďábelské", "ódy",     "příliš", "čaj",   "řeka",  "škola",   "šťastný",
    "ťukat",     "ňadro",   "ěšť",    "Čechy",    "Řím",     "Šumava", "Žatec", "ústa",  "úterý",   "ůvoz",
    "chata",     "chléb",   "hrad",   "cibule",   "dům",     "dívka",  "díra",  "lékař", "město",   "mýdlo",
    "noc",       "okno",    "pes",    "písek",    "řetěz",   "sůl",    "stůl",  "tužka", "učitel",  "večer",
    "vlak",      "zahrada", "zelený", "žába",     "ženich",  "Ábel",   "Éra",   "Íčko",  "Ýpsilon", "Úsvit",
    "ano",       "ne",      "jablko", "hruška",   "švestka", "třešeň", "ořech", "ch",    "c",       "h",
    "i",         "y",       "a",      "á"};
const std::array<const char*, 48> kForeign = {
    "horse",   "tea",    "river",   "school",  "happy", "to knock", "castle", "onion",  "house",     "girl",
    "hole",    "doctor", "town",    "soap",    "night", "window",   "dog",    "sand",   "chain",     "salt",
    "table",   "pencil", "teacher", "evening", "train", "garden",   "green",  "frog",   "groom",     "apple",
    "pear",    "plum",   "cherry",  "nut",     "Pferd", "Tee",      "Fluss",  "Schule", "glücklich", "Burg",
    "Zwiebel", "Haus",   "Mädchen", "Loch",    "Arzt",  "Stadt",    "Seife",  "Nacht"};
// Notes are attached to roughly one expression in ten.
const std::array<const char*, 6> kNotes = {"sloveso",         "podstatné jméno, rod ženský",
                                           "přídavné jméno",  "hovorově",
                                           "viz též lekce 3", "pozor na výslovnost"};

// One expression row as it will be written. The placement fields are set when expressions are
// dealt to chapters; count, right, lastDay, level and next are set while the sorted answers are
// replayed.
struct TExpression
{
    int creator = 0;
    int cislo = 0;
    int chapter = 0; // Kapitoly_<creator>.Cislo
    int book = 0;
    int count = 0;
    int right = 0;
    int lastDay = -1; // days before Today(), -1 when never answered
    int level = 0;
    // Stays empty until a schedule step sets it; rows with no answers get a drawn due date when
    // they are written.
    QDate next;
};

// One log row to write. The narrow fields limit day offsets to 65535 and users to 255, both above
// what the shapes use (730 days, 20 users).
struct TAnswer
{
    int expression; // index into the expression vector
    quint16 day;    // days before Today()
    quint8 user;
    quint8 right;
};

struct TBook
{
    int cislo = 0;
    int owner = 0;
    bool shared = false;
    bool editable = false;
    bool archived = false;
};

// Wraps the SQLite C API so that every failed call throws std::runtime_error, which lets the
// single catch in Generate end the whole write. It also tallies in raw how many bytes the bound
// values would take as separated text.
class TWriter
{
public:
    explicit TWriter(sqlite3* db) : m_db(db) {}
    void Exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied before sqlite3_free; "?" is used when
            // no message came back.
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text + " in " + sql.toStdString());
        }
    }
    sqlite3_stmt* Prepare(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql.toStdString());
        return statement;
    }
    // Each insert must finish in one step. Resetting and clearing the bindings lets the same
    // prepared statement take the next row.
    void Step(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    // Binds a text and counts it (with a separator) in the raw size.
    void Text(sqlite3_stmt* statement, int at, const QByteArray& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass
        // temporaries such as Phrase results that are gone before Step runs.
        sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        raw += text.size() + 1;
    }
    void Int(sqlite3_stmt* statement, int at, qint64 value)
    {
        sqlite3_bind_int64(statement, at, value);
        // Counts the decimal digits plus one separator: 123 adds 4 and -5 adds 3.
        raw += QByteArray::number(value).size() + 1;
    }
    qint64 raw = 0;

private:
    sqlite3* m_db;
};

QByteArray IsoDate(QDate date)
{
    // Dates are stored as ISO text, for example 2026-12-15.
    return date.toString(Qt::ISODate).toUtf8();
}

// Syllables of Czech-looking words, so that questions are mostly distinct, as real vocabulary is.
const std::array<const char*, 40> kSyllables = {
    "ko", "žá",  "ře", "dů", "ší", "ně",  "tě", "čo", "va", "lí", "mů", "rý",  "hra", "stu",
    "pě", "dlo", "ďa", "ťu", "ňo", "chý", "bé", "zá", "ro", "ná", "li", "ště", "ka",  "mí",
    "po", "su",  "vě", "cí", "Ú",  "Ča",  "Ře", "Ch", "Á",  "Ža", "Ši", "De"};

// The czech flag chooses the vocabulary list and whether the first syllable keeps its capital;
// both kinds of word draw from the same syllable table.
QByteArray Word(TRng& rng, bool czech)
{
    // One word in five from the vocabulary lists, the others made of two or three syllables.
    if (rng.Below(5) == 0)
        return czech ? kCzech[size_t(rng.Below(int(kCzech.size())))]
                     : kForeign[size_t(rng.Below(int(kForeign.size())))];
    QByteArray word;
    const int syllables = 2 + rng.Below(2);
    for (int i = 0; i < syllables; ++i) {
        QByteArray syllable = kSyllables[size_t(rng.Below(int(kSyllables.size())))];
        // Only the first syllable of a Czech word keeps its capital, so "Ča" stays as it is when
        // first and becomes "ča" later. Lowering goes through QString because the table holds
        // multibyte letters such as Ř, which QByteArray::toLower would leave unchanged.
        if (i > 0 || !czech)
            syllable = QString::fromUtf8(syllable).toLower().toUtf8();
        word += syllable;
    }
    return word;
}

QByteArray Phrase(TRng& rng, bool czech, int words)
{
    // Words are joined by single spaces; asking for 0 words gives an empty text.
    QByteArray text;
    for (int w = 0; w < words; ++w) {
        if (w)
            text += ' ';
        text += Word(rng, czech);
    }
    return text;
}

} // namespace

TShape ShapeOf(TSize size)
{
    TShape shape;
    if (size == TSize::Large) {
        shape.users = 20;
        shape.books = 200;
        shape.chaptersPerBook = 20;
        shape.expressions = 500'000;
        shape.bigChapterExpressions = 50'000;
        shape.heavyAnswers = 2'000'000;
        shape.otherAnswers = 3'000;
    } else {
        shape.users = 4;
        shape.books = 12;
        shape.chaptersPerBook = 3;
        shape.expressions = 400;
        shape.bigChapterExpressions = 60;
        shape.heavyAnswers = 600;
        shape.otherAnswers = 40;
    }
    return shape;
}

QString SizeName(TSize size)
{
    return size == TSize::Large ? QStringLiteral("large") : QStringLiteral("tiny");
}

bool ParseSize(const QString& text, TSize& size)
{
    if (text == QLatin1String("large"))
        size = TSize::Large;
    else if (text == QLatin1String("tiny"))
        size = TSize::Tiny;
    else
        return false;
    return true;
}

bool Generate(const QString& folder, TSize size, quint64 seed)
{
    const TShape shape = ShapeOf(size);
    const QDate today = Today();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/memorin.db");
    // Removes the main file together with its write-ahead and shared-memory files, so the new
    // library starts from nothing.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    // bench.ini is removed first so that a failed run leaves none behind, and ReadInfo then
    // rejects the folder.
    QFile::remove(folder + QStringLiteral("/bench.ini"));

    // All structural draws come from this one stream in a fixed order, so reordering the draws
    // below changes the library a seed produces.
    TRng rng(seed);
    // Books: book b belongs to user (b-1) % users + 1, who is also its creator. Every third book is shared
    // for viewing, every sixth also for editing, every twenty-fifth and the last are archived.
    std::vector<TBook> books(size_t(shape.books));
    for (int b = 1; b <= shape.books; ++b) {
        TBook& book = books[size_t(b - 1)];
        book.cislo = b;
        book.owner = (b - 1) % shape.users + 1;
        book.shared = b % 3 == 2;
        // b % 6 == 2 implies b % 3 == 2, so every editable book is also shared. In the tiny shape
        // books 2, 5, 8 and 11 are shared, 2 and 8 are editable, and 12 is archived.
        book.editable = b % 6 == 2;
        book.archived = b % 25 == 0 || b == shape.books;
    }
    // Chapters: numbered per creator in the order of their books.
    std::vector<int> chaptersOfUser(size_t(shape.users + 1), 0);
    std::vector<int> firstChapter(size_t(shape.books + 1), 0); // Cislo of the book's first chapter
    for (const TBook& book : books) {
        // Tiny example with 4 users and 3 chapters a book: user 1 owns books 1, 5 and 9, whose
        // first chapters are 1, 4 and 7, while user 2's book 2 starts again at 1.
        firstChapter[size_t(book.cislo)] = chaptersOfUser[size_t(book.owner)] + 1;
        chaptersOfUser[size_t(book.owner)] += shape.chaptersPerBook;
    }
    const int allChapters = shape.books * shape.chaptersPerBook;

    // Expressions: the big chapter first, the rest dealt round the other chapters as they were added over
    // time, so that one chapter's rows lie all over its table.
    std::vector<TExpression> expressions(size_t(shape.expressions));
    std::vector<int> nextCislo(size_t(shape.users + 1), 1);
    for (int i = 0; i < shape.expressions; ++i) {
        int global = 0; // book-major index of the chapter
        if (i >= shape.bigChapterExpressions)
            global = 1 + (i - shape.bigChapterExpressions) % (allChapters - 1);
        // global / chaptersPerBook picks the book in cislo order, and global % chaptersPerBook
        // picks the chapter within it.
        const TBook& book = books[size_t(global / shape.chaptersPerBook)];
        TExpression& e = expressions[size_t(i)];
        e.creator = book.owner;
        e.book = book.cislo;
        e.chapter = firstChapter[size_t(book.cislo)] + global % shape.chaptersPerBook;
        // Cislo counts per creator across all of their books, to match the per-user expression
        // tables; i = 60, for example, becomes cislo 61 of user 1, right after the 60 big-chapter
        // rows.
        e.cislo = nextCislo[size_t(book.owner)]++;
    }
    // What each user may answer: the expressions of their own books, and for the heavy user also of the
    // shared books of user 2.
    std::vector<std::vector<int>> answerable(size_t(shape.users + 1));
    int sharedBook = 0;
    for (int i = 0; i < shape.expressions; ++i) {
        const TExpression& e = expressions[size_t(i)];
        const TBook& book = books[size_t(e.book - 1)];
        // Expressions of archived books get no answers, so their counters stay at zero.
        if (book.archived)
            continue;
        answerable[size_t(e.creator)].push_back(i);
        if (e.creator == 2 && book.shared) {
            // User 1 may also answer user 2's shared books, so expressions of those books can
            // appear in two pools.
            answerable[1].push_back(i);
            // sharedBook is the first such book met in expression order and stays 0 if user 2 has
            // none; in the tiny shape it is book 2.
            if (!sharedBook)
                sharedBook = book.cislo;
        }
    }
    // Answers: three of four right; the heavy learner's spread over two years, the others' over the last
    // half year. Within a day they come in the order drawn.
    std::vector<TAnswer> answers;
    // Reserves the largest possible count, since users with empty pools add nothing. For Large
    // that is 2,000,000 + 3,000 × 19 = 2,057,000.
    answers.reserve(size_t(shape.heavyAnswers + shape.otherAnswers * (shape.users - 1)));
    for (int u = 1; u <= shape.users; ++u) {
        const std::vector<int>& pool = answerable[size_t(u)];
        // This also keeps Below from being called with zero.
        if (pool.empty())
            continue;
        const int n = u == 1 ? shape.heavyAnswers : shape.otherAnswers;
        // 183 days is about half a year, capped at shape.days.
        const int days = u == 1 ? shape.days : std::min(shape.days, 183);
        for (int a = 0; a < n; ++a) {
            TAnswer answer;
            answer.expression = pool[size_t(rng.Below(int(pool.size())))];
            // Day offsets lie in 0..days-1, so they always index the dates table built further
            // down.
            answer.day = quint16(rng.Below(days));
            answer.user = quint8(u);
            answer.right = rng.Below(4) != 0;
            answers.push_back(answer);
        }
    }
    // Oldest first, as the logs fill up.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const TAnswer& a, const TAnswer& b) { return a.day > b.day; });
    // Counters, last date, level and next date follow the answers in order, by the program's own schedule.
    for (const TAnswer& answer : answers) {
        // Replaying oldest first leaves lastDay at the newest answer's offset and feeds the
        // schedule in date order.
        TExpression& e = expressions[size_t(answer.expression)];
        ++e.count;
        e.right += answer.right;
        e.lastDay = answer.day;
        const QDate day = today.addDays(-answer.day);
        // When Advance gives no state, the level and due date keep their earlier values while
        // count and right still grow.
        if (const auto state = TSmartSchedule::Advance(e.level, answer.right != 0, day)) {
            e.level = state->Level;
            e.next = state->Next;
        }
    }

    TDataStore store(path);
    QString error;
    if (!store.Open(&error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    const QVariant handle = store.vlakno().driver()->handle();
    // The Qt SQLite driver hands out its connection as a QVariant holding a sqlite3 pointer. An
    // invalid variant leaves db null and ends generation.
    sqlite3* db = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!db) {
        std::fprintf(stderr, "no SQLite handle\n");
        return false;
    }
    TWriter w(db);
    try {
        // Durability is given up for the bulk load. Everything up to COMMIT is one transaction, so
        // an exception thrown before it leaves nothing committed.
        w.Exec(QStringLiteral("PRAGMA synchronous=OFF"));
        w.Exec(QStringLiteral("BEGIN"));
        // Tables bare first, their indexes after the bulk inserts.
        QStringList indexes;
        // Each schema call returns its CREATE TABLE first and its index statements after it; only
        // the first statement runs now.
        auto create = [&](const QStringList& statements) {
            w.Exec(statements.first());
            indexes += statements.mid(1);
        };
        create(TSchema::CreateUsers());
        create(TSchema::CreateBooks());
        // Each user has separate chapter, expression and answer-log tables, named by TSchema for
        // that user.
        for (int u = 1; u <= shape.users; ++u) {
            create(TSchema::CreateChapters(u));
            create(TSchema::CreateExpressions(u));
            create(TSchema::CreateAnswerLog(u));
        }

        sqlite3_stmt* user =
            w.Prepare(QStringLiteral("INSERT INTO Uzivatele (Cislo, Jmeno_user, Heslo) VALUES (?, ?, '')"));
        const std::array<const char*, 10> names = {"Eva",   "Jiří", "Šárka",  "Čeněk", "Žofie",
                                                   "Řehoř", "Ťápa", "Ondřej", "Ivana", "Dušan"};
        for (int u = 1; u <= shape.users; ++u) {
            w.Int(user, 1, u);
            // Names cycle once there are more than ten users, and the number keeps them distinct:
            // user 12 becomes "Jiří 12".
            QByteArray name = names[size_t((u - 1) % int(names.size()))];
            if (u > int(names.size()))
                name += ' ' + QByteArray::number(u);
            w.Text(user, 2, name);
            w.Step(user);
        }
        sqlite3_finalize(user);

        // Literal columns take no placeholder, so the bind numbers shift: bind 4 fills
        // Nazev_odpoved, bind 5 fills Zvuk_otazka, and binds 9 to 13 fill the sharing, archive and
        // owner columns.
        sqlite3_stmt* book = w.Prepare(QStringLiteral(
            "INSERT INTO Knihy (Cislo, Nazev_kniha, Predmet, Nazev_otazka, Nazev_odpoved, Text_otazka,"
            " Zvuk_otazka, Obrazek_otazka, Chyby_diakritika, Chyby_iy, Chyby_tecka, Chyby_pismena,"
            " Chyby_mezery, Chyby_pismenaZ, Chyby_mezeryZK, Global_view, Global_edit, Archivovana, Uzivatel,"
            " ID_user, Prohodit) VALUES (?, ?, ?, 'Česky', ?, 1, ?, ?, ?, ?, 1, 0, 1, 0, 0, ?, ?, ?, ?, ?, "
            "0)"));
        for (const TBook& b : books) {
            // Book 30, for example, is German, has both sound and picture (30 % 10 and 30 % 15 are
            // 0), and has Chyby_diakritika and Chyby_iy both 0.
            const bool german = b.cislo % 3 == 0;
            w.Int(book, 1, b.cislo);
            w.Text(book, 2,
                   (german ? "Němčina – díl " : "Angličtina – lekce ") + QByteArray::number(b.cislo));
            w.Text(book, 3, german ? "Německý jazyk" : "Anglický jazyk");
            w.Text(book, 4, german ? "Německy" : "Anglicky");
            w.Int(book, 5, b.cislo % 10 == 0);
            w.Int(book, 6, b.cislo % 15 == 0);
            w.Int(book, 7, b.cislo % 2);
            w.Int(book, 8, b.cislo % 3 == 1);
            w.Int(book, 9, b.shared);
            w.Int(book, 10, b.editable);
            w.Int(book, 11, b.archived);
            w.Int(book, 12, b.owner);
            // Uzivatel and ID_user both take the owner.
            w.Int(book, 13, b.owner);
            w.Step(book);
        }
        sqlite3_finalize(book);

        for (int u = 1; u <= shape.users; ++u) {
            sqlite3_stmt* chapter =
                w.Prepare(QStringLiteral("INSERT INTO %1 (Cislo, Nazev_kapitola, ID_kniha) VALUES (?, ?, ?)")
                              .arg(TSchema::Chapters(u)));
            for (const TBook& b : books) {
                if (b.owner != u)
                    continue;
                for (int c = 0; c < shape.chaptersPerBook; ++c) {
                    w.Int(chapter, 1, firstChapter[size_t(b.cislo)] + c);
                    // Chapter 1 of book 1 is the big chapter and gets its own name.
                    w.Text(chapter, 2,
                           b.cislo == 1 && c == 0 ? QByteArray("Velký slovník")
                                                  : "Lekce " + QByteArray::number(c + 1) + " – " +
                                                        kCzech[size_t(c % int(kCzech.size()))]);
                    w.Int(chapter, 3, b.cislo);
                    w.Step(chapter);
                }
            }
            sqlite3_finalize(chapter);
        }
        std::fprintf(stderr, "writing %d expressions\n", shape.expressions);

        // One statement per user table, indexed by user number, so each expression row goes to its
        // creator's table. Slot 0 stays null, which sqlite3_finalize accepts.
        std::vector<sqlite3_stmt*> expression(size_t(shape.users + 1), nullptr);
        for (int u = 1; u <= shape.users; ++u)
            expression[size_t(u)] = w.Prepare(
                QStringLiteral(
                    "INSERT INTO %1 (Cislo, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek,"
                    " ID_kapitola, ID_kniha, ID, Posledni_zkouseni, Pocet_zkouseni, Spravne,"
                    " Uspesnost, Uroven, Priste) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(TSchema::Expressions(u)));
        // A separate stream derived from the same seed draws all the text, so the texts are fixed
        // by the seed and drawn in row order.
        TRng texts(seed ^ 0x5bd1e995ULL);
        // Stored as Posledni_zkouseni for expressions that were never answered.
        const QByteArray never = IsoDate(QDate(1900, 1, 1));
        for (const TExpression& e : expressions) {
            sqlite3_stmt* s = expression[size_t(e.creator)];
            w.Int(s, 1, e.cislo);
            w.Text(s, 2, Phrase(texts, true, 1 + texts.Below(2)));
            w.Text(s, 3, Phrase(texts, false, 1 + texts.Below(2)));
            w.Text(s, 4, texts.Chance(10) ? QByteArray(kNotes[size_t(texts.Below(int(kNotes.size())))]) : "");
            w.Text(s, 5, texts.Chance(3) ? "zvuk_" + QByteArray::number(e.cislo) + ".mp3" : "");
            w.Text(s, 6, texts.Chance(2) ? "obrazek_" + QByteArray::number(e.cislo) + ".jpg" : "");
            w.Int(s, 7, e.chapter);
            w.Int(s, 8, e.book);
            // The same cislo#chapter#book text goes into the ID of the log rows; the first
            // expression after the big chapter, for example, gets "61#2#1".
            w.Text(s, 9,
                   QByteArray::number(e.cislo) + '#' + QByteArray::number(e.chapter) + '#' +
                       QByteArray::number(e.book));
            w.Text(s, 10, e.lastDay < 0 ? never : IsoDate(today.addDays(-e.lastDay)));
            w.Int(s, 11, e.count);
            w.Int(s, 12, e.right);
            // An integer percent, truncated: 2 right out of 3 gives 66, and no answers gives 0.
            w.Int(s, 13, e.count ? e.right * 100 / e.count : 0);
            w.Int(s, 14, e.level);
            // Never answered: due the day after it was added, some time in the last two years.
            w.Text(s, 15, IsoDate(e.count ? e.next : today.addDays(1 - texts.Below(shape.days))));
            w.Step(s);
        }
        for (sqlite3_stmt* s : expression)
            sqlite3_finalize(s);
        std::fprintf(stderr, "writing %lld answers\n", static_cast<long long>(answers.size()));

        std::vector<sqlite3_stmt*> log(size_t(shape.users + 1), nullptr);
        for (int u = 1; u <= shape.users; ++u)
            log[size_t(u)] =
                w.Prepare(QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum,"
                                         " Vedel, ID) VALUES (?, ?, ?, ?, ?, ?)")
                              .arg(TSchema::AnswerLog(u)));
        // Each day's ISO text is made once and shared by every answer on that day.
        std::vector<QByteArray> dates(size_t(shape.days));
        for (int d = 0; d < shape.days; ++d)
            dates[size_t(d)] = IsoDate(today.addDays(-d));
        for (const TAnswer& a : answers) {
            const TExpression& e = expressions[size_t(a.expression)];
            // Answers go to the answering user's log in the oldest-first order sorted above.
            sqlite3_stmt* s = log[a.user];
            w.Int(s, 1, e.cislo);
            w.Int(s, 2, e.chapter);
            w.Int(s, 3, e.book);
            w.Text(s, 4, dates[a.day]);
            w.Int(s, 5, a.right);
            w.Text(s, 6,
                   QByteArray::number(e.cislo) + '#' + QByteArray::number(e.chapter) + '#' +
                       QByteArray::number(e.book));
            w.Step(s);
        }
        for (sqlite3_stmt* s : log)
            sqlite3_finalize(s);
        std::fprintf(stderr, "making %lld indexes\n", static_cast<long long>(indexes.size()));
        // Indexes are built inside the transaction after all rows, in the order their tables were
        // created.
        for (const QString& index : indexes)
            w.Exec(index);
        w.Exec(QStringLiteral("COMMIT"));
        // ANALYZE runs after COMMIT to gather planner statistics over the full tables. The
        // checkpoint then folds the write-ahead log into memorin.db and truncates it.
        w.Exec(QStringLiteral("ANALYZE"));
        w.Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generation failed: %s\n", e.what());
        return false;
    }
    store.Close();

    QSettings ini(folder + QStringLiteral("/bench.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("size"), SizeName(size));
    // The seed is written as decimal text so that the full 64-bit value reads back through
    // toULongLong.
    ini.setValue(QStringLiteral("seed"), QString::number(seed));
    ini.setValue(QStringLiteral("version"), kVersion);
    ini.setValue(QStringLiteral("sharedBook"), sharedBook);
    // User 2 is the only creator whose shared books feed user 1's pool.
    ini.setValue(QStringLiteral("sharedCreator"), 2);
    ini.setValue(QStringLiteral("rawTextBytes"), w.raw);
    ini.sync();
    // A failed write of bench.ini fails generation even though memorin.db is already complete.
    return ini.status() == QSettings::NoError;
}

bool ReadInfo(const QString& folder, TInfo& info)
{
    const QString file = folder + QStringLiteral("/bench.ini");
    if (!QFile::exists(file))
        return false;
    // The folder's memorin.conf decides the engine, as at the program's start.
    const TEnvironment env = TEnvironment::FromSystem(folder);
    // A server named in memorin.conf that reports a problem rejects the folder; without a server,
    // memorin.db must exist.
    if (env.server && !env.serverProblem.isEmpty())
        return false;
    info.server = env.server;
    if (!info.server && !QFile::exists(folder + QStringLiteral("/memorin.db")))
        return false;
    QSettings ini(file, QSettings::IniFormat);
    // A different generator version or an unknown size name rejects the folder.
    if (ini.value(QStringLiteral("version")).toInt() != kVersion ||
        !ParseSize(ini.value(QStringLiteral("size")).toString(), info.size))
        return false;
    info.version = kVersion;
    info.seed = ini.value(QStringLiteral("seed")).toString().toULongLong();
    // The shape is recomputed from the size rather than read from the file. heavyUser, bigBook and
    // bigChapter keep their defaults of 1, which is where Generate places the big chapter.
    info.shape = ShapeOf(info.size);
    info.sharedBook = ini.value(QStringLiteral("sharedBook")).toInt();
    info.sharedCreator = ini.value(QStringLiteral("sharedCreator")).toInt();
    info.rawTextBytes = ini.value(QStringLiteral("rawTextBytes")).toLongLong();
    return true;
}

} // namespace TBenchData
