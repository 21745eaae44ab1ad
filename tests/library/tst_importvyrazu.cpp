/*
 * Checks the import of question-and-answer expressions from delimited text into a book, both
 * through the import functions directly and through the dialog opened from the main window.
 * ImportBytes runs the same chain the dialog uses: Detect, Read, Plan against the book's existing
 * question-answer pairs and chapter names, Store with a fixed day, then Summary of the plan. The
 * direct tests compare stored rows with the expression editor's insert, read the program's own
 * export back in, list skipped records with their reasons, copy sounds and pictures, and show that
 * a stopped Store leaves nothing behind. The GUI tests drive TGuiTestApp to check detection, the
 * preview, messages, tab order, accessible names, the refusal of the database file and a disabled
 * button for a book the user may not edit. Every test builds its own TTestFolder, so no state
 * carries from one test to the next.
 */
#include "TLibraryTestKit.h"
#include "data/TContentLists.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250.h"
#include "export/TWindows1250Writer.h"
#include "import/TDelimitedText.h"
#include "import/TKvtml.h"
#include "library/TExpressionCsv.h"
#include "library/TExpressionImport.h"
#include "library/TfrmImportPrubeh.h"
#include "library/TfrmImportVyrazu.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

using LibraryTestKit::Count;
using LibraryTestKit::SignInEditing;
using LibraryTestKit::WithDialog;

namespace {

// One fixed day is passed to every Store and to the editor's insert, so date columns written by
// both paths match and the row comparisons do not depend on when the tests run.
const QDate kToday(2026, 3, 31);

// Shorthand for looking up a child control of type T by its object name through TGuiTestApp.
template <typename T> T* Get(QWidget* window, const char* name) { return TGuiTestApp::Control<T>(window, name); }

// Looks the book up in the list of books the user sees, so the import gets the same TBookRow
// (owner, number) that the dialog would work with.
TBookRow BookOf(TDataStore& store, int user, int book)
{
    for (const TBookRow& b : TContentLists::BooksSeenBy(store, user))
        if (b.cislo == book)
            return b;
    // qFatal ends the whole run, not just this test, so the function never reaches its end without
    // returning a value.
    qFatal("book %d not found", book);
}

// Every column of the expressions of a chapter but Cislo, by question, as "column=value" texts.
QStringList StoredRows(TDataStore& store, int creator, int chapter)
{
    // Rows are ordered by Cislo, so the list follows insertion order; columns 0, 7 and 8 (Cislo,
    // ID_kapitola, ID_kniha) feed the key check and are not compared directly.
    QSqlQuery q = store.Exec(QStringLiteral("SELECT Cislo, ID, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, "
                                            "ID_kapitola, ID_kniha, Posledni_zkouseni, Pocet_zkouseni, Spravne, "
                                            "Uspesnost, Uroven, Priste FROM Vyrazy_%1 WHERE ID_kapitola=? "
                                            "ORDER BY Cislo")
                                 .arg(creator),
                             {chapter});
    // Each expression becomes one "|"-joined text: the key verdict first, then the values of
    // columns 2 to 14.
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // The key is checked against the row's own numbers, then left out (the numbers differ by row).
        const QString key = QStringLiteral("%1#%2#%3")
                                .arg(q.value(0).toInt())
                                .arg(q.value(7).toInt())
                                .arg(q.value(8).toInt());
        // A wrong ID is kept in the text so that a failed compare shows it. For example,
        // expression 7 in chapter 3 of book 2 must hold "7#3#2".
        cells << (q.value(1).toString() == key ? QStringLiteral("key ok") : QStringLiteral("key ") +
                                                                                  q.value(1).toString());
        // Columns 2 to 14 are the question, answer, note, sound, picture, chapter, book, and the
        // testing counters and dates, so the compare covers every value both paths fill.
        for (int c = 2; c < 15; ++c)
            cells << q.value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A progress sink that ignores every call, so the CSV export can be written without any window.
struct TNoProgress : TExportProgress
{
    void Cover() override {}
    void Uncover() override {}
    void SetSection(const QString&) override {}
    void Restart(qint64) override {}
    void Step() override {}
    void Complete() override {}
};

// Reads the bytes as the dialog does with what it detects, plans and stores them into the book.
QString ImportBytes(TDataStore& store, const TBookRow& book, const QByteArray& bytes, TImportSettings settings,
                    bool* stored = nullptr)
{
    // Options are detected from the bytes alone, the way the dialog does when a file is chosen;
    // the settings' columns are not taken from this step.
    const TDelimitedOptions options = TDelimitedText::Detect(bytes);
    const TImportTable table = TDelimitedText::Read(bytes, options);
    // A read error is returned in place of the summary, so a test that compares summaries sees the
    // error text; nothing is planned or stored, and *stored is left untouched.
    if (!table.error.isEmpty())
        return table.error;
    // Maps the book's chapter names to their numbers so that a chapter column in the file can
    // reuse existing chapters; for a repeated name, QHash::insert keeps the later chapter.
    QHash<QString, int> chapters;
    for (const TChapterEntry& c : TContentLists::ChaptersOf(store, book.idUser, book.cislo))
        chapters.insert(c.nazev, c.cislo);
    // The existing question-answer pairs of the book are how Plan finds rows that a chapter
    // already holds.
    QVector<TPlannedExpression> planned = TExpressionImport::Plan(
        table, settings, book, TExpressionRecords::QuestionAnswerPairs(store, book.idUser, book.cislo), chapters);
    // Without a callback, Store is not stopped; its result reaches the caller only through stored.
    const bool done = TExpressionImport::Store(store, book, planned, settings, kToday);
    if (stored)
        *stored = done;
    // The summary is built from the planned list after Store, not read back from the database.
    return TExpressionImport::Summary(planned);
}

} // namespace

// Each slot builds its own folder, users and books and reads the results straight from SQL.
class tst_ImportVyrazu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An imported expression is the row the expression editor's insert makes, column by column.
    void SameRowAsTheEditor()
    {
        // A fresh folder gives a new store with no users, books or expressions.
        TTestFolder f;
        TDataStore& store = f.Store();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        const int byEditor = f.AddChapter(eva, book, QStringLiteral("Editor"));
        const int byImport = f.AddChapter(eva, book, QStringLiteral("Import"));
        // Diacritics and an apostrophe in the note check that neither path treats these characters
        // differently.
        const TExpressionTexts texts{QStringLiteral("žluťoučký kůň"), QStringLiteral("yellow horse"),
                                     QStringLiteral("pozn. 'a'"), QString(), QString()};
        // The editor's insert makes the reference row, in its own chapter so it can be told apart
        // from the imported one.
        TExpressionRecords::InsertExpression(store, eva, book, byEditor, texts, kToday);

        TImportSettings settings;
        // Field i is read from file column columns[i], and -1 leaves the field empty; here
        // question, answer and note come from the first three fields.
        settings.columns = {0, 1, 2, -1, -1, -1};
        settings.chapter = byImport;
        // The question is wrapped in spaces and a tab, the answer has a trailing space, and the
        // quoted note spans a line break. The rows can only match the editor's if the import trims
        // the fields and turns that break into the single space the editor text has.
        QCOMPARE(ImportBytes(store, BookOf(store, eva, book),
                             QStringLiteral("  žluťoučký kůň\t;yellow horse ;\"pozn.\n'a'\"\n").toUtf8(), settings),
                 QStringLiteral("Importován 1 výraz."));
        QStringList editor = StoredRows(store, eva, byEditor);
        QStringList imported = StoredRows(store, eva, byImport);
        QCOMPARE(editor.size(), 1);
        // The two chapter numbers differ, so both are replaced by the same marker; the ID has
        // already become "key ok" in StoredRows.
        editor[0].replace(QStringLiteral("|%1|").arg(byEditor), QStringLiteral("|chapter|"));
        imported[0].replace(QStringLiteral("|%1|").arg(byImport), QStringLiteral("|chapter|"));
        QCOMPARE(imported, editor);
        // Equal rows could still both carry a wrong key, so the key of the editor row is checked
        // on its own.
        QVERIFY(editor[0].startsWith(QStringLiteral("key ok|")));
    }

    // The program's own export reads back into an empty book as the same expressions in the same chapters.
    void RoundTripOfTheExport()
    {
        TTestFolder f;
        TDataStore& store = f.Store();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int source = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        // A separator inside a chapter name and inside a note checks that the export quotes it and
        // the import reads it back as one field.
        const int zvirata = f.AddChapter(eva, source, QStringLiteral("Zvířata; domácí"));
        const int barvy = f.AddChapter(eva, source, QStringLiteral("Barvy"));
        f.AddExpression(eva, source, zvirata, QStringLiteral("pes"), QStringLiteral("dog"),
                        QStringLiteral("věrný; domácí"));
        f.AddExpression(eva, source, zvirata, QStringLiteral("kočka"), QStringLiteral("cat"));
        // The same question with a different answer is not a duplicate, so all three rows must
        // come back.
        f.AddExpression(eva, source, zvirata, QStringLiteral("kočka"), QStringLiteral("kitty"));
        f.AddExpression(eva, source, barvy, QStringLiteral("modrá"), QStringLiteral("blue"),
                        QStringLiteral("jako nebe"));
        // The extra rows bring the total to 304, so the round trip covers many rows rather than a
        // handful.
        for (int i = 0; i < 300; ++i)
            f.AddExpression(eva, source, barvy, QStringLiteral("odstín %1").arg(i), QStringLiteral("shade %1").arg(i));

        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            TWindows1250Writer writer(buffer);
            TNoProgress progress;
            const TBookRow book = BookOf(store, eva, source);
            QVERIFY(TExpressionCsv(store).Write(writer, book, TContentLists::ChaptersOf(store, eva, source),
                                                progress));
        }
        // The target book has no chapters, so the import must create them from the chapter names
        // in the file.
        const int target = f.AddBook({.title = QStringLiteral("Prázdná"), .owner = eva});
        const TBookRow targetBook = BookOf(store, eva, target);
        TImportSettings settings;
        // The columns are guessed rather than set by hand, so the round trip also depends on the
        // guess matching the export's layout.
        settings.columns = TExpressionImport::GuessColumns({}, true);
        QCOMPARE(ImportBytes(store, targetBook, bytes, settings), QStringLiteral("Importováno 304 výrazů."));

        // Rows are compared by chapter name, question, answer and note, then sorted, so chapter
        // numbers and insertion order do not matter.
        const auto contents = [&](int book) {
            QSqlQuery q = store.Exec(QStringLiteral("SELECT k.Nazev_kapitola, v.Text_otazka, v.Odpoved, v.Poznamka "
                                                    "FROM Vyrazy_%1 v JOIN Kapitoly_%1 k ON k.Cislo=v.ID_kapitola "
                                                    "WHERE v.ID_kniha=?")
                                         .arg(eva),
                                     {book});
            QStringList rows;
            while (q.next())
                rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()}
                            .join(QLatin1Char('|'));
            rows.sort();
            return rows;
        };
        QCOMPARE(contents(target), contents(source));
        // Without this count, two empty results would also compare equal.
        QCOMPARE(contents(target).size(), 304);
    }

    // Each record that the editor would refuse, or that is there already, is skipped with its line and why.
    void SkippedRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<bool>("apostrophe");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("stored");

        // 256 characters is one over the 255 limit; the 255-character copy on the next line must
        // still be accepted.
        const QString longText(256, QLatin1Char('x'));
        QTest::newRow("empty question and answer, empty answer, empty question")
            << QStringLiteral(";\nq;\n;a\nok;fine\n") << false << false
            << QStringLiteral("Importován 1 výraz; 3 vynecháno:\nřádek 1: prázdná otázka i odpověď\nřádek 2: "
                              "chybí odpověď\nřádek 3: chybí otázka")
            << QStringList{QStringLiteral("ok|fine")};
        QTest::newRow("duplicates of the chapter and of the file")
            << QStringLiteral("pes;dog\nkočka;cat\nkočka;cat\nKočka;cat\n") << false << false
            << QStringLiteral("Importovány 2 výrazy; 2 vynecháno:\nřádek 1: výraz se stejnou otázkou a odpovědí "
                              "už v kapitole je\nřádek 3: stejná otázka a odpověď už jsou na dřívějším řádku souboru")
            << QStringList{QStringLiteral("kočka|cat"), QStringLiteral("Kočka|cat")};
        // With duplicates allowed, both rows are stored even though pes;dog is already in the
        // chapter; the stored list leaves that older row out.
        QTest::newRow("duplicates wanted") << QStringLiteral("pes;dog\npes;dog\n") << true << false
                                           << QStringLiteral("Importovány 2 výrazy.")
                                           << QStringList{QStringLiteral("pes|dog"), QStringLiteral("pes|dog")};
        QTest::newRow("too long")
            << (QStringLiteral("a;") + longText + QStringLiteral("\nb;") + longText.left(255) + QLatin1Char('\n'))
            << false << false
            << QStringLiteral("Importován 1 výraz; 1 vynecháno:\nřádek 1: pole Odpověď je delší než 255 znaků")
            << QStringList{QStringLiteral("b|") + longText.left(255)};
        // The doubled quotes inside the quoted field read as a double quote, which is refused
        // unless apostrophe is set. With it set, each double quote is stored as an apostrophe.
        QTest::newRow("double quote refused") << QStringLiteral("\"say \"\"hi\"\"\";ahoj\n") << false << false
                                              << QStringLiteral("Importováno 0 výrazů; 1 vynecháno:\nřádek 1: "
                                                                "obsahuje znak uvozovky (\")")
                                              << QStringList{};
        QTest::newRow("double quote as apostrophe") << QStringLiteral("\"say \"\"hi\"\"\";ahoj\n") << false << true
                                                    << QStringLiteral("Importován 1 výraz.")
                                                    << QStringList{QStringLiteral("say 'hi'|ahoj")};
        QTest::newRow("more fields than columns")
            << QStringLiteral("Otázka;Odpověď\na;b;c\nd;e;;\n") << false << false
            << QStringLiteral("Importován 1 výraz; 1 vynecháno:\nřádek 2: řádek má 3 polí, soubor jen 2 sloupců")
            << QStringList{QStringLiteral("d|e")};
        QTest::newRow("unterminated quote")
            << QStringLiteral("a;b\nc;\"d\ne;f\n") << false << false
            << QStringLiteral("Importován 1 výraz; 1 vynecháno:\nřádek 2: neukončené uvozovky (pole pokračuje až "
                              "do konce souboru)")
            << QStringList{QStringLiteral("a|b")};
    }
    // Each data row runs on a new book whose only chapter already holds pes;dog.
    void SkippedRecords()
    {
        QFETCH(QString, text);
        TTestFolder f;
        TDataStore& store = f.Store();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        const int chapter = f.AddChapter(eva, book, QStringLiteral("Lekce"));
        // The number of pes is kept so the check query can leave that row out and list only
        // imported rows.
        const int pes = f.AddExpression(eva, book, chapter, QStringLiteral("pes"), QStringLiteral("dog"));
        TImportSettings settings;
        // Columns stay at their default, which the expected rows show reads the question from the
        // first field and the answer from the second.
        settings.chapter = chapter;
        QFETCH(bool, duplicates);
        settings.duplicates = duplicates;
        QFETCH(bool, apostrophe);
        settings.apostrophe = apostrophe;
        QFETCH(QString, summary);
        QCOMPARE(ImportBytes(store, BookOf(store, eva, book), text.toUtf8(), settings), summary);
        QStringList rows;
        // Rows are listed in Cislo order, so the stored list also checks the order of the imported
        // records.
        QSqlQuery q = store.Exec(
            QStringLiteral("SELECT Text_otazka, Odpoved FROM Vyrazy_%1 WHERE Cislo<>? ORDER BY Cislo").arg(eva), {pes});
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        QFETCH(QStringList, stored);
        QCOMPARE(rows, stored);
    }

    // Sounds and pictures are copied from inside the file's folder only, into the user's folder; a name that
    // is there already gets a number.
    void Media()
    {
        MEMORIN_SKIP_ON_SERVER("the files of the program folder are the same on both engines");
        TTestFolder f;
        TDataStore& store = f.Store();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        const int chapter = f.AddChapter(eva, book, QStringLiteral("Lekce"));
        // "seznam" stands for the folder of the imported file and UserSounds/Eva for the user's
        // media folder. Each file holds its own path as content, so any copy can be traced back to
        // its source.
        QDir().mkpath(f.Path(QStringLiteral("seznam/zvuky")));
        QDir().mkpath(f.Path(QStringLiteral("UserSounds/Eva")));
        // UserSounds/Eva/pes.wav already exists, so the copy of seznam/zvuky/pes.wav must get
        // another name.
        for (const QString& name : {QStringLiteral("seznam/zvuky/pes.wav"), QStringLiteral("seznam/pes.png"),
                                    QStringLiteral("tajne.wav"), QStringLiteral("UserSounds/Eva/pes.wav")}) {
            QFile file(f.Path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        TImportSettings settings;
        // Besides question and answer, field 3 (sound) reads file column 2 and field 4 (picture)
        // reads file column 3.
        settings.columns = {0, 1, -1, 2, 3, -1};
        settings.chapter = chapter;
        settings.sourceFolder = f.Path(QStringLiteral("seznam"));
        settings.mediaFolder = f.Path(QStringLiteral("UserSounds/Eva"));
        // The lines give a relative path, the same path with a backslash, a path climbing out with
        // "..", an absolute path outside the folder, and a picture that does not exist.
        const QString text = QStringLiteral("pes;dog;zvuky/pes.wav;pes.png\n"
                                            "kočka;cat;zvuky\\pes.wav;\n"
                                            "a;b;../tajne.wav;\n"
                                            "c;d;%1;\n"
                                            "e;f;;chybi.png\n")
                                 .arg(f.Path(QStringLiteral("tajne.wav")));
        // A bad or missing media path skips the whole record, not just its file, so only two
        // expressions are stored.
        QCOMPARE(ImportBytes(store, BookOf(store, eva, book), text.toUtf8(), settings),
                 QStringLiteral("Importovány 2 výrazy; 3 vynecháno:\nřádek 3: cesta „../tajne.wav“ vede mimo složku "
                                "importovaného souboru\nřádek 4: cesta „%1“ vede mimo složku importovaného souboru\n"
                                "řádek 5: soubor „chybi.png“ nebyl nalezen")
                     .arg(f.Path(QStringLiteral("tajne.wav"))));
        QSqlQuery q = store.Exec(QStringLiteral("SELECT Zvuk, Obrazek FROM Vyrazy_%1 ORDER BY Cislo").arg(eva));
        QVERIFY(q.next());
        // pes.wav was there already: the copy is pes-2.wav; the second row uses the same copy.
        QCOMPARE(q.value(0).toString(), f.Path(QStringLiteral("UserSounds/Eva/pes-2.wav")));
        // No pes.png existed in the media folder, so the picture keeps its name.
        QCOMPARE(q.value(1).toString(), f.Path(QStringLiteral("UserSounds/Eva/pes.png")));
        QVERIFY(q.next());
        // The backslash path leads to the same source file and reuses the first copy instead of
        // making a second one.
        QCOMPARE(q.value(0).toString(), f.Path(QStringLiteral("UserSounds/Eva/pes-2.wav")));
        QFile copy(f.Path(QStringLiteral("UserSounds/Eva/pes-2.wav")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The content shows the copy came from seznam/zvuky/pes.wav and did not overwrite or reuse
        // the older pes.wav.
        QCOMPARE(copy.readAll(), QByteArray("seznam/zvuky/pes.wav"));
        // Three files in all: the older pes.wav, pes-2.wav and pes.png. tajne.wav was never copied
        // in.
        QCOMPARE(QDir(f.Path(QStringLiteral("UserSounds/Eva"))).entryList(QDir::Files).size(), 3);
    }

    // Stopping the import adds nothing: no expression, no chapter, no copied file.
    void StoppedAddsNothing()
    {
        TTestFolder f;
        TDataStore& store = f.Store();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        // A header with a chapter column and 1000 rows spread over chapters L0, L1 and L2 by i %
        // 3.
        QString text = QStringLiteral("Kapitola;Otázka;Odpověď\n");
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("L%1;q%2;a%2\n").arg(i % 3).arg(i);
        const QByteArray bytes = text.toUtf8();
        const TImportTable table = TDelimitedText::Read(bytes, TDelimitedText::Detect(bytes));
        TImportSettings settings;
        // The columns are guessed from the header names with the flag off, which must put the
        // chapter field on the first column.
        settings.columns = TExpressionImport::GuessColumns(table.columns, false);
        QCOMPARE(settings.columns[int(TImportField::Kapitola)], 0);
        const TBookRow row = BookOf(store, eva, book);
        // No existing pairs and no chapter names are given, matching the empty book, so the plan
        // must create all three chapters.
        QVector<TPlannedExpression> planned = TExpressionImport::Plan(table, settings, row, {}, {});
        int calls = 0;
        // The callback returns true on its first call and false on its second, which stops Store;
        // Store then reports false.
        QVERIFY(!TExpressionImport::Store(store, row, planned, settings, kToday, [&](int) { return ++calls < 2; }));
        QCOMPARE(calls, 2);
        // After the stop, neither rows nor chapters remain, so chapter creation is undone together
        // with the expressions.
        QCOMPARE(Count(store, QStringLiteral("SELECT COUNT(*) FROM Vyrazy_%1").arg(eva)), 0);
        QCOMPARE(Count(store, QStringLiteral("SELECT COUNT(*) FROM Kapitoly_%1").arg(eva)), 0);
        // The same plan stored to its end: three chapters made, every row in its own.
        QVERIFY(TExpressionImport::Store(store, row, planned, settings, kToday));
        QCOMPARE(Count(store, QStringLiteral("SELECT COUNT(*) FROM Kapitoly_%1").arg(eva)), 3);
        // For i from 0 to 999, i % 3 == 1 holds for 1, 4, …, 997, which is 333 rows.
        QCOMPARE(Count(store,
                       QStringLiteral("SELECT COUNT(*) FROM Vyrazy_%1 v JOIN Kapitoly_%1 k ON k.Cislo=v.ID_kapitola "
                                      "WHERE k.Nazev_kapitola='L1'")
                           .arg(eva)),
                 333);
    }

    // The main window's button opens the dialog on the current book; the dialog detects the file, shows the
    // first rows as they will be stored and imports them into the chosen chapter.
    void FromTheMainWindow()
    {
        TGuiTestApp t;
        TTestFolder& f = t.Folder();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        const int chapter = f.AddChapter(eva, book, QStringLiteral("Slovíčka"));
        f.AddExpression(eva, book, chapter, QStringLiteral("q3"), QStringLiteral("a3"));
        // Two directive lines set the separator to tab and turn HTML on before the header. Answers
        // carry <b> tags and notes an &amp; entity; q3/a3 already exists in the chapter.
        QString text = QStringLiteral("#separator:tab\n#html:true\nQuestion\tAnswer\tNotes\n");
        for (int i = 1; i <= 600; ++i)
            text += QStringLiteral("q%1\t<b>a%1</b>\tn&amp;%1\n").arg(i);
        QFile file(f.Path(QStringLiteral("slova.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QVERIFY(t.Start());
        // Signs Eva in with editing rights, which the import button needs.
        TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
        auto* sbImport = Get<QToolButton>(main, "sbImport");
        QVERIFY(sbImport && sbImport->isEnabled());
        // The mnemonic ampersand is removed before the caption is compared.
        QCOMPARE(QString(sbImport->text()).remove(QLatin1Char('&')), QStringLiteral("Import výrazů"));
        QCOMPARE(sbImport->shortcut(), QKeySequence(Qt::ALT | Qt::Key_I));
        // Named by its caption, the hint its description.
        QCOMPARE(sbImport->accessibleDescription(),
                 QStringLiteral("Naimportujte si výrazy ze souboru CSV, textového souboru nebo souboru KVTML"));
        // The main window's total is read before the import, so the check afterwards counts only
        // what the import added.
        const qint64 before = main->TotalExpressions();

        QStringList preview;
        QStringList detected;
        // The queued path answers the next file dialog, so clicking sbProchazet picks slova.txt
        // without a real dialog.
        t.Folder().FileDialogs().Queue(f.Path(QStringLiteral("slova.txt")));
        QVERIFY(WithDialog(sbImport, [&](QDialog* d) {
            Get<QToolButton>(d, "sbProchazet")->click();
            for (const char* name : {"cbFormat", "cbKodovani", "cbOddelovac", "cbOtazka", "cbOdpoved", "cbPoznamka",
                                     "cbZvuk", "cbKapitola"})
                detected << Get<QComboBox>(d, name)->currentText();
            // The header and HTML check boxes are recorded as two digits; the expected "11" means
            // both were set from the file's directives.
            detected << QString::number(Get<QCheckBox>(d, "chZahlavi")->isChecked()) +
                            QString::number(Get<QCheckBox>(d, "chHtml")->isChecked());
            auto* grid = Get<QTableWidget>(d, "gNahled");
            for (int r = 0; r < grid->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << grid->item(r, c)->text();
                preview << cells.join(QLatin1Char('|'));
            }
            // Return in the dialog starts the import, as the stored rows and the final message
            // show.
            QTest::keyClick(d, Qt::Key_Return);
        }));
        QCOMPARE(detected, (QStringList{QStringLiteral("Text s oddělovači (CSV, TSV, TXT)"), QStringLiteral("UTF-8"),
                                        QStringLiteral("tabulátor"), QStringLiteral("Question"),
                                        QStringLiteral("Answer"), QStringLiteral("Notes"), QStringLiteral("(žádný)"),
                                        QStringLiteral("Slovíčka"), QStringLiteral("11")}));
        // The preview shows only the first 20 records of the 600.
        QCOMPARE(preview.size(), 20);
        QCOMPARE(preview[0], QStringLiteral("4|q1|a1|n&1|||Slovíčka|"));
        QCOMPARE(preview[2], QStringLiteral("6|q3|a3|n&3||||výraz se stejnou otázkou a odpovědí už v kapitole je"));
        QCOMPARE(t.Messages().Last().title, QStringLiteral("Import výrazů"));
        QCOMPARE(t.Messages().Last().text,
                 QStringLiteral("Importováno 599 výrazů; 1 vynecháno:\nřádek 6: výraz se stejnou otázkou a odpovědí "
                                "už v kapitole je"));
        QCOMPARE(main->TotalExpressions(), before + 599);
        // All 600 rows are in the same chapter, but q3 was skipped and the older q3 has no note,
        // so 599 notes start with the decoded "n&". This shows the entity is decoded in the stored
        // data and not only in the preview.
        QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT COUNT(*) FROM Vyrazy_%1 WHERE ID_kapitola=? AND "
                                                   "Poznamka LIKE 'n&%'")
                                        .arg(eva),
                       {chapter}),
                 600 - 1);
    }

    // A path typed in is read on Enter; a file that is no text gets its message and the import adds nothing;
    // Escape closes the dialog.
    void BadFileTypedIn()
    {
        TGuiTestApp t;
        TTestFolder& f = t.Folder();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        f.AddChapter(eva, book, QStringLiteral("Slovíčka"));
        QFile file(f.Path(QStringLiteral("obrazek.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit length of 16 keeps the zero bytes that a plain C string would cut off.
        file.write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
        file.close();
        QVERIFY(t.Start());
        TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
        bool closedByEscape = false;
        QVERIFY(WithDialog(Get<QToolButton>(main, "sbImport"), [&](QDialog* d) {
            auto* path = Get<QLineEdit>(d, "eSoubor");
            path->setText(f.Path(QStringLiteral("obrazek.csv")));
            // Enter in the path field reads the file without pressing Load.
            QTest::keyClick(path, Qt::Key_Return);
            QCOMPARE(t.Messages().Last().text,
                     QStringLiteral("Soubor obsahuje nulové bajty, nejde tedy o textový soubor.\nVyberte soubor "
                                    "s výrazy oddělenými středníky, tabulátory nebo čárkami."));
            // After the refusal, the preview stays empty.
            QCOMPARE(Get<QTableWidget>(d, "gNahled")->rowCount(), 0);
            // Pressing Import after a refused file only repeats the message and stores nothing.
            Get<QPushButton>(d, "bImport")->click();
            QCOMPARE(t.Messages().Last().text,
                     QStringLiteral("Soubor obsahuje nulové bajty, nejde tedy o textový soubor.\nVyberte soubor "
                                    "s výrazy oddělenými středníky, tabulátory nebo čárkami."));
            QTest::keyClick(d, Qt::Key_Escape);
            // Visibility is read inside the callback, right after Escape, while the dialog object
            // still exists.
            closedByEscape = !d->isVisible();
        }));
        QVERIFY(closedByEscape);
        QCOMPARE(Count(t.Fixture(), QStringLiteral("SELECT COUNT(*) FROM Vyrazy_%1").arg(eva)), 0);
    }

    // Tab follows the visual order; every control is named by its caption or its label.
    void KeyboardAndNames()
    {
        TGuiTestApp t;
        TTestFolder& f = t.Folder();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        QVERIFY(t.Start());
        TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
        QStringList order;
        QStringList names;
        QVERIFY(WithDialog(Get<QToolButton>(main, "sbImport"), [&](QDialog* d) {
            // The focus chain is rotated to start at eSoubor, so the compare does not depend on
            // which widget the chain begins with.
            QStringList chain = TGuiTestApp::TabOrder(d);
            const qsizetype first = chain.indexOf(QStringLiteral("eSoubor"));
            order = chain.mid(first) + chain.mid(0, first);
            // These controls have no caption of their own text in the list, so their accessible
            // names must come from captions or labels.
            for (const char* name : {"eSoubor", "sbProchazet", "cbKodovani", "cbOtazka", "cbSloupecKapitola",
                                     "cbKapitola", "gNahled"})
                names << Get<QWidget>(d, name)->accessibleName();
        }));
        QCOMPARE(order, (QStringList{QStringLiteral("eSoubor"), QStringLiteral("sbProchazet"),
                                     QStringLiteral("bNacist"), QStringLiteral("cbFormat"),
                                     QStringLiteral("cbKodovani"), QStringLiteral("cbOddelovac"),
                                     QStringLiteral("chZahlavi"), QStringLiteral("chHtml"),
                                     QStringLiteral("cbJazykOtazky"), QStringLiteral("cbJazykOdpovedi"),
                                     QStringLiteral("cbOtazka"), QStringLiteral("cbOdpoved"),
                                     QStringLiteral("cbPoznamka"), QStringLiteral("cbZvuk"),
                                     QStringLiteral("cbObrazek"), QStringLiteral("cbSloupecKapitola"),
                                     QStringLiteral("cbKapitola"), QStringLiteral("chDuplicitni"),
                                     QStringLiteral("chApostrof"), QStringLiteral("gNahled"),
                                     QStringLiteral("bImport"), QStringLiteral("bZavrit")}));
        QCOMPARE(names, (QStringList{QStringLiteral("Soubor"), QStringLiteral("Vybrat soubor"),
                                     QStringLiteral("Kódování"), QStringLiteral("Otázka"),
                                     QStringLiteral("Kapitola"), QStringLiteral("Do kapitoly"), QStringLiteral("Náhled")}));
    }

    // The database's own file is never read as a word list: closing it again would cost the engine its locks.
    void DatabaseFileRefused()
    {
        MEMORIN_SKIP_ON_SERVER("the locks of the database file");
        TGuiTestApp t;
        TTestFolder& f = t.Folder();
        const int eva = f.AddUser(QStringLiteral("Eva"));
        f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        QVERIFY(t.Start());
        TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
        // memorin.db sits in the test folder as the program's own database file.
        const QString database = f.Path(QStringLiteral("memorin.db"));
        QVERIFY(WithDialog(Get<QToolButton>(main, "sbImport"), [&](QDialog* d) {
            auto* path = Get<QLineEdit>(d, "eSoubor");
            path->setText(database);
            QTest::keyClick(path, Qt::Key_Return);
        }));
        // The refusal names the full path of the database file.
        QCOMPARE(t.Messages().Last().text,
                 QStringLiteral("Soubor %1 je databáze programu Memorin; výrazy z něj nelze importovat.\nVyberte, "
                                "prosím, jiný soubor.")
                     .arg(database));
        // The store still holds its file locks, so the database file was refused before it was
        // opened and closed again.
        QVERIFY(t.App().Store().HoldsFileLocks());
    }

    // Only a book the user may edit takes an import.
    void OnlyAnEditableBook()
    {
        TGuiTestApp t;
        TTestFolder& f = t.Folder();
        // Eva owns no book; the only book belongs to Petr and is visible to everyone, so Eva can
        // see it but not edit it.
        f.AddUser(QStringLiteral("Eva"));
        const int petr = f.AddUser(QStringLiteral("Petr"));
        f.AddBook({.title = QStringLiteral("Němčina"), .owner = petr, .globalView = true});
        QVERIFY(t.Start());
        TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
        // With the current book not editable by Eva, the import button is disabled.
        QVERIFY(!Get<QToolButton>(main, "sbImport")->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order; the moc include
// is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_ImportVyrazu)
#include "tst_importvyrazu.moc"
