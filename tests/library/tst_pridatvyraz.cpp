/*
 * Exercises the expression dialog TfrmPridatVyraz of a TEditorFixture. It covers the rows shown
 * for the book's allowed question types, the order of the refusal checks, the row inserted into or
 * updated in the user's Vyrazy_ table, sound recording into the user's sound folder, file
 * choosing, pronunciation and the picture preview. Each test builds a fixture, may write rows or
 * files before Start, and opens the dialog with f.Open or LibraryTestKit::WithDialog. It then acts
 * on fields and buttons by object name and compares the table, the messages shown and the main
 * window. Each data-driven slot takes its cases from the _data slot of the same name.
 */
#include "TEditorTestKit.h"
#include "data/TBookLanguages.h"
#include "media/TMediaPlayer.h"
#include "media/TfrmNahled.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace EditorTestKit;

namespace {

// Tail of the empty-field message in add mode. The refusal rows prepend the field's label text, so
// the full message is, for example, the answer label followed by this tail.
const QString kUnfilledAdd = QStringLiteral(
    ".\nVyplňte toto pole; pokud nechcete přidat výraz, stiskněte na formuláři tlačítko Storno.");
// The edit-mode tail; it differs from the add-mode tail only in the clause after the semicolon.
const QString kUnfilledEdit =
    QStringLiteral(".\nVyplňte toto pole; pokud nechcete nic měnit, stiskněte na formuláři tlačítko Storno.");

// The letters t, s and p, in any order, switch on the text, sound and picture question types, in
// that field order; an empty string allows none.
TEditorFixture::Types TypesOf(const QString& flags)
{
    return {flags.contains(QLatin1Char('t')), flags.contains(QLatin1Char('s')),
            flags.contains(QLatin1Char('p'))};
}

// Marks in a table of cases that stand for files the test makes.
QString Resolve(TEditorFixture& f, QString text)
{
    // The marks <mp3> and <quoted mp3> create sound files in the fixture, and <bmp> creates a 20
    // by 10 bitmap. Any other text has every <folder> replaced by the folder path, so table rows
    // can name paths known only at run time.
    if (text == QLatin1String("<mp3>"))
        return f.File(QStringLiteral("zvuk.mp3"));
    if (text == QLatin1String("<quoted mp3>"))
        return f.File(QStringLiteral("zvuk \"A\".mp3"));
    if (text == QLatin1String("<bmp>"))
        return f.Bitmap(QStringLiteral("obrazek.bmp"), 20, 10);
    return text.replace(QLatin1String("<folder>"), f.t.Folder().Path());
}

} // namespace

// Registers TMessageIcon so that it can be a QTest column type and a QFETCH target in refusals.
Q_DECLARE_METATYPE(TMessageIcon)

class tst_PridatVyraz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pronunciation_data();
    void pronunciation();
    void openers_data();
    void openers();
    void layout_data();
    void layout();
    void refusals_data();
    void refusals();
    void insertedRow_data();
    void insertedRow();
    void editKeepsHiddenQuestion();
    void longTextsAreKeptWhole();
    void recordingFiles_data();
    void recordingFiles();
    void soundFolderCannotBeMade();
    void missingTemplate();
    void recordingKeys_data();
    void recordingKeys();
    void enterAndEscape();
    void browseKeys_data();
    void browseKeys();
    void browseFolders_data();
    void browseFolders();
    void picturePreview();
};

// The five openers: two buttons for adding, two for editing, and a double click on the expression
// grid, which opens edit mode.
void tst_PridatVyraz::openers_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("edit");
    QTest::newRow("bPridatVyraz") << QStringLiteral("bPridatVyraz") << false;
    QTest::newRow("SpeedButton1") << QStringLiteral("SpeedButton1") << false;
    QTest::newRow("bUpravitVyraz") << QStringLiteral("bUpravitVyraz") << true;
    QTest::newRow("SpeedButton2") << QStringLiteral("SpeedButton2") << true;
    QTest::newRow("double click") << QStringLiteral("dbgVyrazy") << true;
}

void tst_PridatVyraz::openers()
{
    QFETCH(QString, opener);
    QFETCH(bool, edit);
    TEditorFixture f;
    // Giving pes a note and a picture lets the edit openers show every loaded field, and fills the
    // picture field so that sbNahled is enabled.
    const QString picture = f.Bitmap(QStringLiteral("pes.bmp"), 8, 8);
    // The expression table name carries the user id, inserted with arg(f.eva).
    f.t.Fixture().Exec(
        QStringLiteral("UPDATE Vyrazy_%1 SET Poznamka='zvíře', Obrazek=? WHERE Cislo=?").arg(f.eva),
        {picture, f.pes});
    QVERIFY(f.Start());

    // Edit openers load pes into the five fields, while add openers leave all five empty. sbNahled
    // is enabled only when the picture field is filled; sbZvuk stays disabled in both modes
    // because pes has no sound.
    auto check = [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), edit ? QStringLiteral("Upravit výraz") : QStringLiteral("Přidat výraz"));
        QCOMPARE(f.Editor()->CurrentMode(), edit ? TfrmPridatVyraz::Mode::Edit : TfrmPridatVyraz::Mode::Add);
        QCOMPARE(Fields(d), edit ? (QStringList{QStringLiteral("pes"), QStringLiteral("dog"),
                                                QStringLiteral("zvíře"), QString(), picture})
                                 : QStringList(5, QString()));
        QCOMPARE(Button(d, "sbNahled")->isEnabled(), edit);
        QVERIFY(!Button(d, "sbZvuk")->isEnabled());
    };
    if (opener == QLatin1String("dbgVyrazy")) {
        auto* grid = TGuiTestApp::Control<QTableView>(f.main, "dbgVyrazy");
        // Centre of the answer cell in the first grid row, where pes is listed.
        const QPoint cell = grid->visualRect(grid->model()->index(0, TExpressionModel::Odpoved)).center();
        QVERIFY(LibraryTestKit::WithDialog(
            [&] {
                // Clicks the cell once, then double-clicks the same cell to open the dialog.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            },
            check));
    } else {
        // MainButton takes a C string, so the object name is converted with toLatin1.
        QVERIFY(LibraryTestKit::WithDialog(f.MainButton(opener.toLatin1().constData()), check));
    }
    // Every closing returns the dialog to adding.
    QCOMPARE(f.Editor()->windowTitle(), QStringLiteral("Přidat výraz"));
    QCOMPARE(f.Editor()->CurrentMode(), TfrmPridatVyraz::Mode::Add);
    QVERIFY(f.Messages().Shown().isEmpty());
    // No opener adds or changes anything: pes is still the only expression.
    QCOMPARE(f.Expressions(), 1);
}

// language is the code stored for the side that is spoken: en_GB for the question and cs_CZ for
// the answer, as written at the start of pronunciation.
void tst_PridatVyraz::pronunciation_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("inAnswer"); // the cursor in the answer field
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::newRow("the question") << QStringLiteral("tsp") << false << QStringLiteral("pes") << "en_GB";
    QTest::newRow("the answer, the cursor in it") << QStringLiteral("tsp") << true << QStringLiteral("dog") << "cs_CZ";
    // The sound row, and the button with it, hidden: F12 still pronounces.
    QTest::newRow("no sound row") << QStringLiteral("tp") << false << QStringLiteral("pes") << "en_GB";
    // Without a text row the answer field gets focus, and F12 speaks the answer.
    QTest::newRow("no question row: the answer") << QStringLiteral("sp") << false << QStringLiteral("dog") << "cs_CZ";
}

void tst_PridatVyraz::pronunciation()
{
    QFETCH(QString, types);
    QFETCH(bool, inAnswer);
    QFETCH(QString, text);
    QFETCH(QString, language);
    TEditorFixture f(TypesOf(types));
    // Written before Start so the book's pronunciation languages are loaded with it.
    TBookLanguages::Write(f.t.Fixture(), f.book, {QStringLiteral("en_GB"), QStringLiteral("cs_CZ")});
    QVERIFY(f.Start());
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        auto* speak = TGuiTestApp::Control<QAbstractButton>(d, "sbVyslovit");
        QVERIFY(!speak->isEnabled()); // nothing typed yet
        Field(d, "eOtazka")->setText(QStringLiteral("pes"));
        Field(d, "eOdpoved")->setText(QStringLiteral("dog"));
        // Typing text into the fields enables the pronounce button.
        QVERIFY(speak->isEnabled());
        // sbVyslovit is shown only with the sound row, yet F12 works either way.
        QCOMPARE(speak->isVisible(), types.contains(QLatin1Char('s')));
        // Focus goes to the answer when the row asks for it, or when the question row is hidden.
        QLineEdit* field = Field(d, inAnswer || !types.contains(QLatin1Char('t')) ? "eOdpoved" : "eOtazka");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F12);
        // Exactly one utterance, holding the focused field's text in the language for that side.
        QCOMPARE(f.t.Speech().said, (QList<QList<TUtterance>>{{{text, language}}}));
        // reject closes the dialog without saving.
        d->reject();
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
}

// Visible rows are 48 pixels apart, starting at top 8, in the order question, answer, note, sound,
// picture. The status label sits 56 below the last visible row's top, and the dialog is 60 taller
// than that. With all three types, the last top is 200, the status top is 256 and the height is
// 316.
void tst_PridatVyraz::layout_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QList<int>>("tops"); // label tops of the five rows; -1: hidden
    QTest::addColumn<int>("statusTop");
    QTest::addColumn<int>("height");
    QTest::newRow("all three") << QStringLiteral("tsp") << QList<int>{8, 56, 104, 152, 200} << 256 << 316;
    QTest::newRow("no text") << QStringLiteral("sp") << QList<int>{-1, 8, 56, 104, 152} << 208 << 268;
    QTest::newRow("no sound") << QStringLiteral("tp") << QList<int>{8, 56, 104, -1, 152} << 208 << 268;
    QTest::newRow("no picture") << QStringLiteral("ts") << QList<int>{8, 56, 104, 152, -1} << 208 << 268;
    QTest::newRow("text only") << QStringLiteral("t") << QList<int>{8, 56, 104, -1, -1} << 160 << 220;
    QTest::newRow("sound only") << QStringLiteral("s") << QList<int>{-1, 8, 56, 104, -1} << 160 << 220;
    // 96 pixels shorter than the dialog of all three.
    QTest::newRow("picture only") << QStringLiteral("p") << QList<int>{-1, 8, 56, -1, 104} << 160 << 220;
    QTest::newRow("none") << QString() << QList<int>{-1, 8, 56, -1, -1} << 112 << 172;
}

void tst_PridatVyraz::layout()
{
    QFETCH(QString, types);
    QFETCH(QList<int>, tops);
    QFETCH(int, statusTop);
    QFETCH(int, height);
    TEditorFixture f(TypesOf(types));
    QVERIFY(f.Start());

    const char* labels[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    // The sound and picture rows carry extra labels and buttons that must hide and show together
    // with their row.
    const QList<QList<const char*>> others = {{},
                                              {},
                                              {},
                                              {"Label7", "sbNahravani", "sbProchazet", "sbZvuk"},
                                              {"Label8", "sbProchazet2", "sbNahled"}};
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        for (int row = 0; row < 5; ++row) {
            auto* label = TGuiTestApp::Control<QLabel>(d, labels[row]);
            QLineEdit* edit = Field(d, kFields[row]);
            const bool shown = tops[row] >= 0;
            QVERIFY2(label->isVisible() == shown && edit->isVisible() == shown, labels[row]);
            QCOMPARE(label->buddy(), edit);
            for (const char* name : others[row])
                QVERIFY2(d->findChild<QWidget*>(QLatin1String(name))->isVisible() == shown, name);
            if (shown) {
                QCOMPARE(label->y(), tops[row]);
                // Each edit sits 16 pixels below its label.
                QCOMPARE(edit->y(), tops[row] + 16);
            }
        }
        QVERIFY(!Button(d, "sbStop")->isVisible());
        QCOMPARE(TGuiTestApp::Control<QLabel>(d, "Label1")->text(), QStringLiteral("anglicky"));
        QCOMPARE(TGuiTestApp::Control<QLabel>(d, "Label2")->text(), QStringLiteral("česky"));
        QCOMPARE(TGuiTestApp::Control<QLabel>(d, "Label6")->y(), statusTop);
        // bOK and bStorno sit 8 pixels above the status label.
        QCOMPARE(Button(d, "bOK")->y(), statusTop - 8);
        QCOMPARE(Button(d, "bStorno")->y(), statusTop - 8);
        QCOMPARE(d->height(), height);
        // Focus starts in the question field, or in the answer field when the question row is
        // hidden.
        QCOMPARE(d->focusWidget(), Field(d, tops[0] >= 0 ? "eOtazka" : "eOdpoved"));
    }));
    // Closed, the dialog shows every row again.
    for (const char* name : kFields)
        QVERIFY2(!Field(f.Editor(), name)->isHidden(), name);
    // The closed dialog is back at the full height it has with all three rows.
    QCOMPARE(f.Editor()->height(), 316);
}

// fields holds the five edit texts in field order, with the Resolve marks still unresolved. title,
// text and icon describe the single message expected.
void tst_PridatVyraz::refusals_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMessageIcon>("icon");

    const QString missingSound =
        QStringLiteral("Soubor zadaný jako zvuková otázka nebyl nalezen.\nZkontrolujte, zda jste jej omylem "
                       "nevymazali, a případně přiřaďte tomuto výrazu jiný zvuk.");
    const QString missingPicture = QStringLiteral(
        "Soubor zadaný jako obrázková otázka nebyl nalezen.\nZkontrolujte, zda jste jej omylem "
        "nevymazali, a případně přiřaďte tomuto výrazu jiný obrázek.");
    const QString quote = QStringLiteral(
        "V textové otázce, v odpovědi, v poznámce, ani v názvu zvukového nebo obrázkového souboru "
        "nelze použít znak uvozovky (\").\nMísto tohoto znaku můžete použít následující znak -  '.");

    // Question and answer are both empty and the note holds a quote; the answer check reports
    // first.
    QTest::newRow("add: empty answer before empty question")
        << QStringLiteral("tsp") << false
        << QStringList{QString(), QString(), QStringLiteral("\""), QString(), QString()}
        << QStringLiteral("česky") << QStringLiteral("Nevyplnili jste pole česky") + kUnfilledAdd
        << TMessageIcon::Information;
    QTest::newRow("edit: empty answer")
        << QStringLiteral("tsp") << true
        << QStringList{QStringLiteral("pes"), QString(), QString(), QString(), QString()}
        << QStringLiteral("česky") << QStringLiteral("Nevyplnili jste pole česky") + kUnfilledEdit
        << TMessageIcon::Information;
    // An empty text question is refused while the text type is allowed, even when a sound is
    // given.
    QTest::newRow("empty text question, sound given")
        << QStringLiteral("tsp") << false
        << QStringList{QString(), QStringLiteral("cat"), QString(), QStringLiteral("<mp3>"), QString()}
        << QStringLiteral("anglicky") << QStringLiteral("Nevyplnili jste pole anglicky") + kUnfilledAdd
        << TMessageIcon::Information;
    QTest::newRow("edit: empty text question")
        << QStringLiteral("t") << true
        << QStringList{QString(), QStringLiteral("dog"), QString(), QString(), QString()}
        << QStringLiteral("anglicky") << QStringLiteral("Nevyplnili jste pole anglicky") + kUnfilledEdit
        << TMessageIcon::Information;
    // With only pictures allowed, an expression without a picture has no question at all.
    QTest::newRow("picture-only book without a picture")
        << QStringLiteral("p") << false
        << QStringList{QString(), QStringLiteral("cat"), QString(), QString(), QString()}
        << QStringLiteral("Chybí otázka")
        << QStringLiteral(
               "Je nutné zadat alespoň jednu otázku.\nZadejte jednu nebo více otázek k tomuto výrazu.")
        << TMessageIcon::Information;
    // The checks run in this order: a missing sound, then a missing picture, then a quote in the
    // question.
    QTest::newRow("missing sound before missing picture and quote")
        << QStringLiteral("tsp") << false
        << QStringList{QStringLiteral("ko\"čka"), QStringLiteral("cat"), QString(),
                       QStringLiteral("<folder>/pryč.mp3"), QStringLiteral("<folder>/pryč.bmp")}
        << QStringLiteral("Soubor nebyl nalezen") << missingSound << TMessageIcon::Warning;
    QTest::newRow("missing picture before quote")
        << QStringLiteral("tsp") << false
        << QStringList{QStringLiteral("ko\"čka"), QStringLiteral("cat"), QString(), QStringLiteral("<mp3>"),
                       QStringLiteral("<folder>/pryč.bmp")}
        << QStringLiteral("Soubor nebyl nalezen") << missingPicture << TMessageIcon::Warning;
    // A folder path in the sound field gets the same missing-sound message as a file that does not
    // exist.
    QTest::newRow("a folder is no sound file")
        << QStringLiteral("tsp") << true
        << QStringList{QStringLiteral("pes"), QStringLiteral("dog"), QString(), QStringLiteral("<folder>"),
                       QString()}
        << QStringLiteral("Soubor nebyl nalezen") << missingSound << TMessageIcon::Warning;
    // The database's own files are never taken for a sound or a picture (reading them would cost the
    // database its locks); "..", a link or the journal's name change nothing.
    const QString databaseFile = QStringLiteral(
        " je databáze programu Memorin; jako zvuk ani jako obrázek jej nelze použít.\nVyberte, prosím, jiný "
        "soubor.");
    // The database file named as a sound is refused by name, and the message repeats the path as
    // typed.
    QTest::newRow("the database as a sound")
        << QStringLiteral("tsp") << false
        << QStringList{QStringLiteral("kočka"), QStringLiteral("cat"), QString(),
                       QStringLiteral("<folder>/memorin.db"), QString()}
        << QStringLiteral("Nevhodný soubor") << QStringLiteral("Soubor <folder>/memorin.db") + databaseFile
        << TMessageIcon::Warning;
    // The journal file is reached through .. from the sound folder, and the message keeps that
    // roundabout path.
    QTest::newRow("the journal as a picture, by a roundabout path")
        << QStringLiteral("tsp") << true
        << QStringList{QStringLiteral("pes"), QStringLiteral("dog"), QString(), QString(),
                       QStringLiteral("<folder>/UserSounds/../memorin.db-wal")}
        << QStringLiteral("Nevhodný soubor")
        << QStringLiteral("Soubor <folder>/UserSounds/../memorin.db-wal") + databaseFile
        << TMessageIcon::Warning;
    // Quotes are refused in the note and, as the next row shows, in a file name that exists.
    QTest::newRow("quote in the note") << QStringLiteral("tsp") << false
                                       << QStringList{QStringLiteral("kočka"), QStringLiteral("cat"),
                                                      QStringLiteral("\"mňau\""), QString(), QString()}
                                       << QStringLiteral("Chybný znak") << quote << TMessageIcon::Information;
    QTest::newRow("quote in a sound file name")
        << QStringLiteral("tsp") << true
        << QStringList{QStringLiteral("pes"), QStringLiteral("dog"), QString(),
                       QStringLiteral("<quoted mp3>"), QString()}
        << QStringLiteral("Chybný znak") << quote << TMessageIcon::Information;
}

void tst_PridatVyraz::refusals()
{
    QFETCH(QString, types);
    QFETCH(bool, edit);
    QFETCH(QStringList, fields);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(TMessageIcon, icon);
    // On a server folder the database-file rows are skipped, for the reason given in the QSKIP
    // message.
    if (title == QStringLiteral("Nevhodný soubor") && TTestFolder::OnServer())
        QSKIP("only the database file has files of its own");
    TEditorFixture f(TypesOf(types));
    // Marks in the fields and in the expected text are resolved against this fixture before Start.
    for (QString& field : fields)
        field = Resolve(f, field);
    text = Resolve(f, text);
    QVERIFY(f.Start());
    // Snapshot of pes, which the edit rows open; a refusal must leave it exactly as it was.
    const QVariantMap before = f.Row(f.pes);

    QVERIFY(f.Open(edit ? "bUpravitVyraz" : "bPridatVyraz", [&](TfrmPridatVyraz* d) {
        Fill(d, fields);
        Button(d, "bOK")->click();
        // The dialog stays open, and every field keeps what was typed.
        QVERIFY(d->isVisible());
        QCOMPARE(Fields(d), fields);
    }));
    QCOMPARE(f.Messages().Titles(), QStringList{title});
    QCOMPARE(f.Messages().Last().text, text);
    QCOMPARE(f.Messages().Last().icon, icon);
    // No expression is added.
    QCOMPARE(f.Expressions(), 1);
    QCOMPARE(f.Row(f.pes), before);
}

// next is the day after today, taken across month, year and leap-day boundaries; the saved Priste
// must equal it.
void tst_PridatVyraz::insertedRow_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("next");
    QTest::newRow("an ordinary day") << QDate(2026, 12, 15) << QDate(2026, 12, 16);
    QTest::newRow("31 December") << QDate(2026, 12, 31) << QDate(2027, 1, 1);
    QTest::newRow("last day of April") << QDate(2027, 4, 30) << QDate(2027, 5, 1);
    QTest::newRow("29 February") << QDate(2028, 2, 29) << QDate(2028, 3, 1);
}

void tst_PridatVyraz::insertedRow()
{
    QFETCH(QDate, today);
    QFETCH(QDate, next);
    TEditorFixture f;
    // Fifteen older rows, the last without a key: the new row is number 17 and must not take the older one's
    // place.
    TDataStore& store = f.t.Fixture();
    // These 14 filler rows, together with pes and the keyless row below, bring the highest Cislo
    // to 16, so the new row must get 17.
    for (int i = 0; i < 14; ++i)
        f.t.Folder().AddExpression({.creator = f.eva,
                                    .book = 1,
                                    .chapter = f.fillerChapter,
                                    .question = QStringLiteral("q%1").arg(i),
                                    .answer = QStringLiteral("a")});
    // This row has no ID value, so the number of the next row cannot come from the ID column.
    store.Exec(QStringLiteral("INSERT INTO Vyrazy_%1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha) VALUES "
                              "('bez', 'klíče', ?, 1)")
                   .arg(f.eva),
               {f.fillerChapter});
    QCOMPARE(f.LastExpression(), 16);
    // A fixed date makes the Priste value of the new row predictable.
    f.t.Folder().Services().clock.SetFixedDate(today);
    // The file exists but is not playable sound; the dialog still accepts it.
    const QString sound = f.File(QStringLiteral("nehraje.mp3")); // a sound that cannot be played is accepted
    const QString picture = f.Bitmap(QStringLiteral("kočka.bmp"), 4, 4);
    QVERIFY(f.Start());
    // Only pes is counted; the filler rows belong to book 1 and the filler chapter.
    QCOMPARE(TGuiTestApp::Control<QLabel>(f.main, "lPocetVyrazu")->text(), QStringLiteral("1"));

    QVERIFY(f.Open("SpeedButton1", [&](TfrmPridatVyraz* d) {
        Fill(d, {QStringLiteral("kočka"), QStringLiteral("cat's"), QStringLiteral("zvíře"), sound, picture});
        Button(d, "bOK")->click();
        // Adding goes on with empty fields.
        QVERIFY(d->isVisible());
        // In add mode, saving clears all five fields and puts focus back in the question, ready
        // for the next expression.
        QCOMPARE(Fields(d), QStringList(5, QString()));
        QCOMPARE(d->focusWidget(), Field(d, "eOtazka"));
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
    QCOMPARE(f.Expressions(), 17);
    const QVariantMap row = f.Row(17);
    QCOMPARE(row.value(QStringLiteral("Text_otazka")).toString(), QStringLiteral("kočka"));
    QCOMPARE(row.value(QStringLiteral("Odpoved")).toString(), QStringLiteral("cat's"));
    QCOMPARE(row.value(QStringLiteral("Poznamka")).toString(), QStringLiteral("zvíře"));
    QCOMPARE(row.value(QStringLiteral("Zvuk")).toString(), sound);
    QCOMPARE(row.value(QStringLiteral("Obrazek")).toString(), picture);
    // The row takes the fixture's current chapter 3 and book 5, not the filler chapter and book 1.
    QCOMPARE(row.value(QStringLiteral("ID_kapitola")).toInt(), 3);
    QCOMPARE(row.value(QStringLiteral("ID_kniha")).toInt(), 5);
    // ID joins Cislo, chapter and book with #: 17, 3 and 5 give 17#3#5.
    QCOMPARE(row.value(QStringLiteral("ID")).toString(), QStringLiteral("17#3#5"));
    // Posledni_zkouseni gets a fixed placeholder date rather than today.
    QCOMPARE(row.value(QStringLiteral("Posledni_zkouseni")).toDate(), QDate(1900, 1, 1));
    // The new row is due on the day after today.
    QCOMPARE(row.value(QStringLiteral("Priste")).toDate(), next);
    // The statistics columns are written as 0, not left NULL.
    for (const char* counter : {"Pocet_zkouseni", "Spravne", "Uspesnost", "Uroven"}) {
        QVERIFY2(!row.value(QLatin1String(counter)).isNull(), counter);
        QCOMPARE(row.value(QLatin1String(counter)).toInt(), 0);
    }
    // The keyless row keeps its empty ID; the insert does not touch it.
    QCOMPARE(f.Row(16).value(QStringLiteral("ID")).toString(), QString());

    // The main window counts the new row and lists it; the row that was current stays current.
    QCOMPARE(TGuiTestApp::Control<QLabel>(f.main, "lPocetVyrazu")->text(), QStringLiteral("2"));
    QCOMPARE(TGuiTestApp::Control<QLabel>(f.main, "lPocetVyrazu2")->text(), QStringLiteral("2"));
    QCOMPARE(TGuiTestApp::Control<QTableView>(f.main, "dbgVyrazy")->model()->rowCount(), 2);
    // The count labels and the grid grow to 2 rows, and pes stays the current expression.
    QCOMPARE(f.main->CurrentExpression()->cislo, f.pes);
}

void tst_PridatVyraz::longTextsAreKeptWhole()
{
    TEditorFixture f;
    QVERIFY(f.Start());
    // 25 copies of a 40-character sentence make a 1000-character question, well past the 255 of
    // the book fields.
    const QString question = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ").repeated(25);
    const QString answer = QString(300, QChar(0x17E));
    const QString note = QStringLiteral("n").repeated(256);
    QVERIFY(f.Open("SpeedButton1", [&](TfrmPridatVyraz* d) {
        // Pasted, as a person brings a long text in.
        for (const auto& [name, text] : {std::pair{"eOtazka", question}, std::pair{"eOdpoved", answer},
                                         std::pair{"ePoznamka", note}}) {
            QApplication::clipboard()->setText(text);
            Field(d, name)->paste();
            QCOMPARE(Field(d, name)->text(), text);
        }
        // In add mode the dialog stays open after saving, so it is closed explicitly.
        Button(d, "bOK")->click();
        d->close();
    }));
    // The pasted texts must be stored in full, not cut.
    const QVariantMap row = f.Row(f.LastExpression());
    QCOMPARE(row.value(QStringLiteral("Text_otazka")).toString(), question);
    QCOMPARE(row.value(QStringLiteral("Odpoved")).toString(), answer);
    QCOMPARE(row.value(QStringLiteral("Poznamka")).toString(), note);
}

void tst_PridatVyraz::editKeepsHiddenQuestion()
{
    // A picture-only book, so the question field is hidden while editing.
    TEditorFixture f({.text = false, .sound = false, .picture = true});
    const QString picture = f.Bitmap(QStringLiteral("pes.bmp"), 4, 4);
    // Non-default statistics and dates on pes let the comparison show any column the edit resets.
    f.t.Fixture().Exec(
        QStringLiteral("UPDATE Vyrazy_%1 SET Obrazek=?, Text_otazka='stará otázka', Pocet_zkouseni=4,"
                       " Spravne=3, Uspesnost=75, Uroven=2, Posledni_zkouseni='2026-11-01',"
                       " Priste='2026-12-20' WHERE Cislo=?")
            .arg(f.eva),
        {picture, f.pes});
    const QVariantMap before = f.Row(f.pes);
    QVERIFY(f.Start());

    QVERIFY(f.Open("bUpravitVyraz", [&](TfrmPridatVyraz* d) {
        QLineEdit* question = Field(d, "eOtazka");
        // The hidden question field still holds the stored text, and saving keeps it.
        QVERIFY(!question->isVisible());
        QCOMPARE(question->text(), QStringLiteral("stará otázka"));
        QCOMPARE(d->focusWidget(), Field(d, "eOdpoved"));
        Field(d, "eOdpoved")->setText(QStringLiteral("pejsek"));
        Button(d, "bOK")->click();
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
    // The expected row differs from the snapshot only in Odpoved.
    QVariantMap expected = before;
    expected.insert(QStringLiteral("Odpoved"), QStringLiteral("pejsek"));
    QCOMPARE(f.Row(f.pes), expected);
    QCOMPARE(f.Expressions(), 1);
    QCOMPARE(TGuiTestApp::Control<QLabel>(f.main, "lPocetVyrazu")->text(), QStringLiteral("1"));
    // The main window's current expression shows the new answer without a reopen.
    QCOMPARE(f.main->CurrentExpression()->odpoved, QStringLiteral("pejsek"));
}

// The steps are record, stop, choose (answer the file dialog with jiný.mp3) and save (fill and
// press bOK). kept lists the file names left in the sound folder, sorted by name, and sounds lists
// the file name in Zvuk of each added row.
void tst_PridatVyraz::recordingFiles_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("kept");   // files left in the user's sound folder
    QTest::addColumn<QStringList>("sounds"); // Zvuk of the added rows, in order
    QTest::newRow("recorded, not saved")
        << QStringList{QStringLiteral("record"), QStringLiteral("stop")} << QStringList{} << QStringList{};
    QTest::newRow("recorded and saved")
        << QStringList{QStringLiteral("record"), QStringLiteral("stop"), QStringLiteral("save")}
        << QStringList{QStringLiteral("1.wav")} << QStringList{QStringLiteral("1.wav")};
    // A take that is still recording when the dialog closes is not kept.
    QTest::newRow("closed while recording")
        << QStringList{QStringLiteral("record")} << QStringList{} << QStringList{};
    QTest::newRow("two expressions, a recording each")
        << QStringList{QStringLiteral("record"), QStringLiteral("stop"), QStringLiteral("save"),
                       QStringLiteral("record"), QStringLiteral("stop"), QStringLiteral("save")}
        << QStringList{QStringLiteral("1.wav"), QStringLiteral("2.wav")}
        << QStringList{QStringLiteral("1.wav"), QStringLiteral("2.wav")};
    // An unsaved second take is discarded, while the saved 1.wav stays.
    QTest::newRow("a second take after a save, not saved")
        << QStringList{QStringLiteral("record"), QStringLiteral("stop"), QStringLiteral("save"),
                       QStringLiteral("record"), QStringLiteral("stop")}
        << QStringList{QStringLiteral("1.wav")} << QStringList{QStringLiteral("1.wav")};
    // Choosing another file replaces the take, and the take's file is removed from the sound
    // folder.
    QTest::newRow("take replaced by a chosen file")
        << QStringList{QStringLiteral("record"), QStringLiteral("stop"), QStringLiteral("choose"),
                       QStringLiteral("save")}
        << QStringList{} << QStringList{QStringLiteral("jiný.mp3")};
    // A save without sound uses no number, so the later take is still 1.wav.
    QTest::newRow("saved without sound, then a take")
        << QStringList{QStringLiteral("save"), QStringLiteral("record"), QStringLiteral("stop"),
                       QStringLiteral("save")}
        << QStringList{QStringLiteral("1.wav")} << QStringList{QString(), QStringLiteral("1.wav")};
}

void tst_PridatVyraz::recordingFiles()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, sounds);
    TEditorFixture f;
    const QString chosen = f.File(QStringLiteral("jiný.mp3"));
    QVERIFY(f.Start());
    // The main window's player, whose mode shows whether a recording is running.
    TMediaPlayer& player = f.main->mpZvuk();

    int saved = 0;
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        for (const QString& step : steps) {
            if (step == QLatin1String("record")) {
                // The path the next recording will use. The field takes it as soon as recording
                // starts, and the file already exists then.
                const QString file = d->PreparedRecording();
                Button(d, "sbNahravani")->click();
                QVERIFY(d->Recording());
                QCOMPARE(player.Mode(), TMediaPlayer::TMode::Recording);
                QCOMPARE(Field(d, "eZvuk")->text(), file);
                QVERIFY(QFileInfo::exists(file));
            } else if (step == QLatin1String("stop")) {
                Button(d, "sbStop")->click();
                QVERIFY(!d->Recording());
            } else if (step == QLatin1String("choose")) {
                f.t.Folder().FileDialogs().Queue(chosen);
                Button(d, "sbProchazet")->click();
            } else if (step == QLatin1String("save")) {
                // Each save gets its own question text.
                ++saved;
                Field(d, "eOtazka")->setText(QStringLiteral("otázka %1").arg(saved));
                Field(d, "eOdpoved")->setText(QStringLiteral("odpověď"));
                Button(d, "bOK")->click();
            }
        }
        QCOMPARE(f.Messages().Shown().size(), 0);
    }));
    // Closing the dialog stops any recording and leaves the player closed.
    QVERIFY(!f.Editor()->Recording());
    QCOMPARE(player.Mode(), TMediaPlayer::TMode::Closed);
    // Only saved takes remain in the sound folder.
    QCOMPARE(QDir(f.SoundFolder()).entryList(QDir::Files, QDir::Name), kept);
    QCOMPARE(f.Expressions(), 1 + sounds.size());
    for (int i = 0; i < sounds.size(); ++i) {
        // Added rows follow pes in number, one for each save.
        const QString zvuk = f.Row(f.pes + 1 + i).value(QStringLiteral("Zvuk")).toString();
        QCOMPARE(QFileInfo(zvuk).fileName(), sounds.at(i));
        // An empty Zvuk, from a save without sound, has no file to check.
        if (!zvuk.isEmpty())
            QVERIFY2(QFileInfo::exists(zvuk), qPrintable(zvuk));
    }
}

void tst_PridatVyraz::soundFolderCannotBeMade()
{
    TEditorFixture f;
    // A file where the user's sound folder should be.
    f.File(QStringLiteral("UserSounds/Eva"));
    QVERIFY(f.Start());
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        // F9 in the answer field tries to start a recording.
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_F9);
        QVERIFY(!d->Recording());
        QCOMPARE(Field(d, "eZvuk")->text(), QString());
        QVERIFY(Button(d, "sbNahravani")->isVisible());
        // Without a recording the expression is still saved.
        Fill(d, {QStringLiteral("kočka"), QStringLiteral("cat")});
        Button(d, "bOK")->click();
    }));
    // The failure is reported once, as an error naming the folder.
    QCOMPARE(f.Messages().Titles(), QStringList{QStringLiteral("Chyba při nahrávání")});
    QCOMPARE(
        f.Messages().Last().text,
        QStringLiteral("Nepodařilo se vytvořit složku ") + f.SoundFolder() +
            QStringLiteral(" pro zvukové nahrávky.\nZkontrolujte, zda lze do složky programu zapisovat, a "
                           "zkuste to znovu."));
    QCOMPARE(f.Messages().Last().icon, TMessageIcon::Error);
    // The expression is saved without a sound, making two rows.
    QCOMPARE(f.Expressions(), 2);
    // The blocking file is left as it was.
    QVERIFY(QFileInfo(f.SoundFolder()).isFile());
}

void tst_PridatVyraz::missingTemplate()
{
    TEditorFixture f;
    // Removing example.wav from UserSounds makes starting a recording fail.
    QVERIFY(QFile::remove(f.t.Folder().Path(QStringLiteral("UserSounds/example.wav"))));
    QVERIFY(f.Start());
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        Button(d, "sbNahravani")->click();
        QVERIFY(!d->Recording());
        // The status line stays empty, and the record button stays visible.
        QCOMPARE(Status(d), QString());
        QVERIFY(Button(d, "sbNahravani")->isVisible());
        // The field holds the prepared path, so saving reports the sound as missing.
        QCOMPARE(Field(d, "eZvuk")->text(), f.SoundFile(1));
        Fill(d, {QStringLiteral("kočka"), QStringLiteral("cat")});
        Button(d, "bOK")->click();
        QVERIFY(d->isVisible());
    }));
    // First an error naming the prepared file, then the save is refused because that file does not
    // exist.
    QCOMPARE(f.Messages().Titles(),
             (QStringList{QStringLiteral("Chyba"), QStringLiteral("Soubor nebyl nalezen")}));
    QCOMPARE(f.Messages().Shown().at(0).icon, TMessageIcon::Error);
    QVERIFY2(f.Messages().Shown().at(0).text.contains(f.SoundFile(1)),
             qPrintable(f.Messages().Shown().at(0).text));
    QCOMPARE(f.Expressions(), 1);
    // The prepared file is never created.
    QVERIFY(!QFileInfo::exists(f.SoundFile(1)));
}

void tst_PridatVyraz::recordingKeys_data()
{
    QTest::addColumn<QString>("types");
    QTest::newRow("sound row shown") << QStringLiteral("tsp");
    QTest::newRow("sound row hidden") << QStringLiteral("tp");
}

void tst_PridatVyraz::recordingKeys()
{
    QFETCH(QString, types);
    // The stop button follows the sound row's visibility, but the F9 key works either way.
    const bool soundRow = types.contains(QLatin1Char('s'));
    TEditorFixture f(TypesOf(types));
    QVERIFY(f.Start());
    TClock& clock = f.t.Folder().Services().clock;
    const QDateTime start = clock.Now();

    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        QLineEdit* answer = Field(d, "eOdpoved");
        QTest::keyClick(answer, Qt::Key_F9);
        QVERIFY(d->Recording());
        QCOMPARE(Field(d, "eZvuk")->text(), f.SoundFile(1));
        // The status starts in the short form 0:00.
        QCOMPARE(Status(d), QStringLiteral("Probíhá nahrávání... 0:00"));
        QCOMPARE(Button(d, "sbStop")->isVisible(), soundRow);
        QVERIFY(!Button(d, "sbNahravani")->isVisible());
        QVERIFY(!Button(d, "sbZvuk")->isEnabled());
        QVERIFY(!Button(d, "sbProchazet")->isEnabled());
        // The status line counts the time since the start in the long time format.
        clock.SetFixed(start.addSecs(67));
        // QTRY_COMPARE waits for the status timer to read the moved clock: 67 seconds show as
        // 0:01:07, and 3602 as 1:00:02.
        QTRY_COMPARE(Status(d), QStringLiteral("Probíhá nahrávání... 0:01:07"));
        clock.SetFixed(start.addSecs(3600 + 2));
        QTRY_COMPARE(Status(d), QStringLiteral("Probíhá nahrávání... 1:00:02"));

        // A second F9 stops the recording and restores the buttons.
        QTest::keyClick(answer, Qt::Key_F9);
        QVERIFY(!d->Recording());
        QCOMPARE(Status(d), QString());
        QCOMPARE(Button(d, "sbNahravani")->isVisible(), soundRow);
        QVERIFY(!Button(d, "sbStop")->isVisible());
        QVERIFY(Button(d, "sbZvuk")->isEnabled());
        QVERIFY(Button(d, "sbProchazet")->isEnabled());
        // The take holds at least the 44 bytes of a canonical WAV header.
        QVERIFY(QFileInfo(f.SoundFile(1)).size() >= 44);

        // The letter x in the note is typed and starts or stops a recording as well.
        QLineEdit* note = Field(d, "ePoznamka");
        QTest::keyClick(note, 'x');
        QCOMPARE(note->text(), QStringLiteral("x"));
        QVERIFY(d->Recording());
        // A capital X is typed into the note but does not stop the recording; the next lowercase x
        // stops it.
        QTest::keyClick(note, 'X', Qt::ShiftModifier);
        QVERIFY(d->Recording());
        QTest::keyClick(note, 'x');
        QCOMPARE(note->text(), QStringLiteral("xXx"));
        QVERIFY(!d->Recording());
        QCOMPARE(Status(d), QString());
        // The second take went into the same prepared file.
        QCOMPARE(Field(d, "eZvuk")->text(), f.SoundFile(1));
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
}

void tst_PridatVyraz::enterAndEscape()
{
    TEditorFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        Fill(d, {QStringLiteral("kočka"), QStringLiteral("cat")});
        // Return in the question field only moves focus to the answer.
        QTest::keyClick(Field(d, "eOtazka"), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), Field(d, "eOdpoved"));
        QCOMPARE(f.Expressions(), 1);
        // Return in the answer field saves the expression, and so does Enter in the note.
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_Return);
        QCOMPARE(f.Expressions(), 2);
        // Saving cleared the fields, so the next expression is filled again.
        Fill(d, {QStringLiteral("myš"), QStringLiteral("mouse")});
        QTest::keyClick(Field(d, "ePoznamka"), Qt::Key_Enter);
        QCOMPARE(f.Expressions(), 3);
        // No button is the cancel button: Escape keeps the dialog and what was typed.
        Fill(d, {QStringLiteral("pták")});
        QTest::keyClick(Field(d, "eOtazka"), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QCOMPARE(Field(d, "eOtazka")->text(), QStringLiteral("pták"));
    }));
    QVERIFY(f.Messages().Shown().isEmpty());
    QCOMPARE(TGuiTestApp::Control<QLabel>(f.main, "lPocetVyrazu")->text(), QStringLiteral("3"));
}

void tst_PridatVyraz::browseKeys_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("key");
    // The title of the file dialog expected; empty means no dialog opens and the field stays
    // empty.
    QTest::addColumn<QString>("title"); // of the file dialog; empty: none opens
    QTest::addColumn<QString>("field");
    QTest::newRow("F7 chooses a sound") << QStringLiteral("tsp") << int(Qt::Key_F7)
                                        << QStringLiteral("Vybrat zvukový soubor") << QStringLiteral("eZvuk");
    QTest::newRow("F8 chooses a picture")
        << QStringLiteral("tsp") << int(Qt::Key_F8) << QStringLiteral("Vybrat obrázkový soubor")
        << QStringLiteral("eObrazek");
    QTest::newRow("F7 without the sound row")
        << QStringLiteral("tp") << int(Qt::Key_F7) << QString() << QStringLiteral("eZvuk");
    QTest::newRow("F8 without the picture row")
        << QStringLiteral("ts") << int(Qt::Key_F8) << QString() << QStringLiteral("eObrazek");
}

void tst_PridatVyraz::browseKeys()
{
    QFETCH(QString, types);
    QFETCH(int, key);
    QFETCH(QString, title);
    QFETCH(QString, field);
    TEditorFixture f(TypesOf(types));
    QVERIFY(f.Start());
    const QString chosen = f.t.Folder().Path(QStringLiteral("vybraný soubor"));
    // Queued before the dialog opens, so the file dialog answers with this path.
    f.t.Folder().FileDialogs().Queue(chosen);
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        // The key is sent to the answer field, so it works from anywhere in the form.
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key(key));
        QCOMPARE(Field(d, field.toLatin1().constData())->text(), title.isEmpty() ? QString() : chosen);
    }));
    // The titles of the file dialogs that opened; none when the row for that file type is hidden.
    QCOMPARE(f.t.Folder().FileDialogs().Titles(), title.isEmpty() ? QStringList() : QStringList{title});
}

// A dialog opens where the files it chooses live: beside the file chosen so far, else where the last one was
// chosen, else in the user's own folder; never in the program folder among the database's files.
void tst_PridatVyraz::browseFolders_data()
{
    // own is the user's own folder for that file type, relative to the test folder.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("own");
    QTest::newRow("sound") << QStringLiteral("sbProchazet") << QStringLiteral("eZvuk")
                           << QStringLiteral("UserSounds/Eva");
    QTest::newRow("picture") << QStringLiteral("sbProchazet2") << QStringLiteral("eObrazek")
                             << QStringLiteral("UserPictures");
}

void tst_PridatVyraz::browseFolders()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, own);
    TEditorFixture f;
    QVERIFY(f.Start());
    TTestFolder& folder = f.t.Folder();
    // Creates the nested folder that holds the typed file of the third click.
    QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("Slovíčka/zvířata"))));
    const QString chosen = f.File(QStringLiteral("Slovíčka/kočka.mp3"));
    const QString typed = f.File(QStringLiteral("Slovíčka/zvířata/pes.mp3"));
    // Only one answer is queued, so the second and third file dialogs are cancelled.
    folder.FileDialogs().Queue(chosen);
    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        QLineEdit* edit = Field(d, field.toLatin1().constData());
        Button(d, button.toLatin1().constData())->click(); // empty field: the user's own folder
        QCOMPARE(edit->text(), chosen);
        edit->clear();
        Button(d, button.toLatin1().constData())->click(); // cancelled: where the last one was chosen
        edit->setText(typed);
        Button(d, button.toLatin1().constData())->click(); // beside the file typed
    }));
    // The three dialogs opened in the own folder, then beside the file chosen first, then beside
    // the file typed.
    QCOMPARE(folder.FileDialogs().Folders(),
             (QStringList{folder.Path(own), folder.Path(QStringLiteral("Slovíčka")),
                          folder.Path(QStringLiteral("Slovíčka/zvířata"))}));
}

void tst_PridatVyraz::picturePreview()
{
    TEditorFixture f;
    const QString picture = f.Bitmap(QStringLiteral("kočka.bmp"), 30, 20);
    const QString missing = f.t.Folder().Path(QStringLiteral("pryč.bmp"));
    QVERIFY(f.Start());
    TfrmNahled* preview = f.t.App().frmNahled();
    QVERIFY(preview);

    QVERIFY(f.Open("bPridatVyraz", [&](TfrmPridatVyraz* d) {
        QAbstractButton* sbNahled = Button(d, "sbNahled");
        // The preview button is disabled while the picture field is empty, and any text enables
        // it, even a path that does not exist.
        QVERIFY(!sbNahled->isEnabled());
        Field(d, "eObrazek")->setText(missing);
        QVERIFY(sbNahled->isEnabled());
        // Previewing a missing file shows a warning naming it instead of opening the preview.
        sbNahled->click();
        QCOMPARE(f.Messages().Titles(), QStringList{QStringLiteral("Soubor nebyl nalezen")});
        QCOMPARE(
            f.Messages().Last().text,
            QStringLiteral("Soubor ") + missing +
                QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a případně "
                               "vyberte jiný obrázkový soubor."));
        QCOMPARE(f.Messages().Last().icon, TMessageIcon::Warning);

        // F11 opens the preview of set 1, and F11 closes it again.
        Field(d, "eObrazek")->setText(picture);
        bool opened = false;
        // The handler runs while the preview is modal. It checks set 1, the F11 mark, and an image
        // label of the bitmap's 30 by 20 pixels, then presses F11. If the preview stays open, the
        // handler fails the test and closes it so the test does not hang.
        TGuiTestApp::OnNextModal([&](QWidget* modal) {
            opened = modal == preview;
            QCOMPARE(preview->Mode(), 1);
            QVERIFY(preview->F11Mark());
            QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("imgObrazek"))->size(), QSize(30, 20));
            QTest::keyClick(preview, Qt::Key_F11);
            if (preview->isVisible()) {
                QFAIL("F11 did not close the preview");
                preview->close();
            }
        });
        // F11 in the answer field opens the preview with the F11 mark set.
        QTest::keyClick(Field(d, "eOdpoved"), Qt::Key_F11);
        QVERIFY(opened);
        QVERIFY(!preview->isVisible());

        // Opened by the button, F11 does not close it.
        bool stayed = false;
        // Opened by sbNahled, the preview has no F11 mark, so F11 leaves it open and the handler
        // closes it.
        TGuiTestApp::OnNextModal([&](QWidget* modal) {
            QCOMPARE(modal, preview);
            QTest::keyClick(preview, Qt::Key_F11);
            stayed = preview->isVisible();
            preview->close();
        });
        sbNahled->click();
        QVERIFY(stayed);
        QVERIFY(!preview->F11Mark());
        QVERIFY(d->isVisible());
    }));
    // Only the warning about the missing file was shown.
    QCOMPARE(f.Messages().Shown().size(), 1);
}

QTEST_MAIN(tst_PridatVyraz)
#include "tst_pridatvyraz.moc"
