// Test profiles: saving the wizard's criteria, the profile page, the profile editor, deletion, hand-edited
// files.
#include "TTestingKit.h"
#include "data/TProfileFiles.h"
#include "platform/TIniFile.h"
#include "testing/TfrmPridatProfil.h"
#include "testing/TfrmUlozitNastaveni.h"
#include "widgets/TUpDown.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

using namespace TestingKit;

namespace {

// These are the forbidden characters exactly as both the save dialog and the profile editor append
// them to their refusal messages; the expected texts below are built from this one string.
const QString kForbidden = QStringLiteral("\\ / : * ? \" < > |.");

// Eva's book "Kniha" with chapters "A" (expressions tested 0, 1, 2, 3 and 50 times) and "B" (one expression),
// Adam's private book, and Eva's archived book.
struct TWorld
{
    // Owns the test application and its folder. The constructor fills every id below from the
    // folder's Add calls, and the tests write those ids into profile keys and queries.
    TGuiTestApp t;
    int eva = 0;
    int adam = 0;
    int book = 0;
    int chapterA = 0;
    int chapterB = 0;
    int archived = 0;
    int adamsBook = 0;

    // Chapter A's five expressions get Pocet_zkouseni 0, 1, 2, 3 and 50, so an upper count bound
    // of 3 or of 20 leaves out only the one tested 50 times. The archived book and Adam's book
    // each get one chapter and one expression so that a profile can point at them.
    TWorld()
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        adam = f.AddUser(QStringLiteral("Adam"));
        book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
        chapterA = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("A")});
        chapterB = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("B")});
        for (int count : {0, 1, 2, 3, 50}) {
            const int cislo = f.AddExpression({.creator = eva,
                                               .book = book,
                                               .chapter = chapterA,
                                               .question = QStringLiteral("q%1").arg(count),
                                               .answer = QStringLiteral("a")});
            // The test count is set with a separate update on the expression row once it exists.
            SetExpression(t.Fixture(), eva, cislo, QStringLiteral("Pocet_zkouseni=?"), {count});
        }
        f.AddExpression({.creator = eva,
                         .book = book,
                         .chapter = chapterB,
                         .question = QStringLiteral("b"),
                         .answer = QStringLiteral("b")});
        archived = f.AddBook({.title = QStringLiteral("Stará"), .owner = eva, .archived = true});
        f.AddExpression(
            {.creator = eva,
             .book = archived,
             .chapter = f.AddChapter({.creator = eva, .book = archived, .name = QStringLiteral("K")}),
             .question = QStringLiteral("x"),
             .answer = QStringLiteral("y")});
        adamsBook = f.AddBook({.title = QStringLiteral("Adamova"), .owner = adam});
        f.AddExpression(
            {.creator = adam,
             .book = adamsBook,
             .chapter = f.AddChapter({.creator = adam, .book = adamsBook, .name = QStringLiteral("K")}),
             .question = QStringLiteral("x"),
             .answer = QStringLiteral("y")});
    }

    // The settings folder inside the test folder; TProfileFiles builds the profile file and
    // description paths under it.
    QString Settings() { return t.Folder().Path(QStringLiteral("settings")); }
    // These are the profile files of Eva, the user every test logs in as through Open.
    TProfileFiles Files() { return TProfileFiles(Settings(), eva); }
    TIniFile Ini() { return TIniFile(Files().IniPath()); }

    // A profile written as a hand would: the keys given, nothing else.
    void WriteProfile(const QString& name, const QList<std::pair<QString, QString>>& keys)
    {
        // The settings folder may not exist before the program has run, so it is created before
        // the ini file is written.
        QDir().mkpath(Settings());
        TIniFile ini(Files().IniPath());
        for (const auto& [key, value] : keys)
            ini.WriteString(name, key, value);
    }

    // Starts the application and opens the testing settings window as Eva. A failed start yields
    // null, and each test checks that with QVERIFY before going on.
    TfrmNastaveniZkouseni* Open()
    {
        if (!t.Start())
            return nullptr;
        return OpenSettings(t, QStringLiteral("Eva"));
    }
};

void Choose(TfrmNastaveniZkouseni* settings, const QString& profile)
{
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");
    const int index = profiles->findText(profile);
    QVERIFY2(index >= 0, qPrintable(profile));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
    // signal is therefore emitted by hand so the page loads the profile as a click would.
    profiles->setCurrentIndex(index);
    emit profiles->activated(index);
}

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

bool StartControlsEnabled(TfrmNastaveniZkouseni* settings)
{
    // True only when Button1, Button15 and the count field Edit2 are all enabled; the tests treat
    // this as the sign that a profile can be started.
    return Button(settings, "Button1")->isEnabled() && Button(settings, "Button15")->isEnabled() &&
           Edit(settings, "Edit2")->isEnabled();
}

} // namespace

class tst_Profily : public QObject
{
    Q_OBJECT

private slots:
    void saveFromWizardLoadAndStart();
    void saveDialogRefusals_data();
    void saveDialogRefusals();
    void countTexts_data();
    void countTexts();
    void editorAddsAndEdits();
    void editorWritesAndReadsEveryCriterion();
    void editorRefusals_data();
    void editorRefusals();
    void deleteProfiles();
    void handEditedProfiles_data();
    void handEditedProfiles();
    void profileFileNotUtf8();
};

void tst_Profily::saveFromWizardLoadAndStart()
{
    TWorld w;
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    // Button5 opens the wizard. In the chapter list, item 1 is chapter B.
    Click(settings, "Button5");
    ChooseBook(settings, QStringLiteral("Kniha"));
    auto* chapters = TGuiTestApp::Control<QListWidget>(settings, "ListBox1");
    chapters->item(1)->setSelected(false); // only "A"
    Click(settings, "Button6");
    // Entering the upper count field, typing 3 and leaving it sets the bound that is later read
    // back from the file as Zkouseni_max.
    QLineEdit* pDo = Edit(settings, "ePDo");
    Enter(pDo);
    Type(pDo, QStringLiteral("3"));
    Leave(pDo);
    // With the rgDatum_2 rule, the typed date is stored as typed in Dnu, comma form included, and
    // the rule is stored as Vynechat 2.
    settings->findChild<QRadioButton*>(QStringLiteral("rgDatum_2"))->click();
    Edit(settings, "Edit1")->setText(QStringLiteral("1,12,2026"));
    Click(settings, "Button8");
    // With the bound at 3, chapter A offers the expressions tested 0, 1, 2 and 3 times, hence
    // four.
    QCOMPARE(Text(settings, "lMaximum"), QStringLiteral("( maximálně 4 )"));
    TGuiTestApp::Control<QCheckBox>(settings, "cbPoznamka")->setChecked(false);

    // The name mixes a dash with Czech letters to check that non-ASCII section names and
    // description file names survive the round trip.
    const QString name = QStringLiteral("Slovíčka – čeština ěščřžýáíé");
    QVERIFY(WithDialog([&] { Click(settings, "Button13"); },
                       [&](QDialog* dialog) {
                           QCOMPARE(dialog->windowTitle(),
                                    QStringLiteral("Uložit nastavení do zkoušecího profilu"));
                           // The name field opens empty, and the dialog closes on Button1 only
                           // once the name is accepted.
                           QVERIFY(Edit(dialog, "Edit1")->text().isEmpty());
                           Edit(dialog, "Edit1")->setText(name);
                           TGuiTestApp::Control<QPlainTextEdit>(dialog, "Memo1")
                               ->setPlainText(QStringLiteral("první řádek\ndruhý"));
                           Click(dialog, "Button1");
                           QVERIFY(!dialog->isVisible());
                       }));
    // A successful save shows no message and returns to the profile page, Panel12. The new profile
    // is listed there but not selected.
    QVERIFY(w.t.Messages().Shown().isEmpty());
    QCOMPARE(Page(settings), QStringLiteral("Panel12"));
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");
    QCOMPARE(Items(profiles), QStringList{name});
    QCOMPARE(profiles->currentIndex(), -1);

    TIniFile ini = w.Ini();
    QCOMPARE(ini.ReadSections(), QStringList{name});
    const QStringList keys{QStringLiteral("Kniha"),
                           QStringLiteral("Kapitola_0"),
                           QStringLiteral("Dnu"),
                           QStringLiteral("Kdy"),
                           QStringLiteral("Zkouseni_min"),
                           QStringLiteral("Zkouseni_max"),
                           QStringLiteral("Uspesnost_min"),
                           QStringLiteral("Uspesnost_max"),
                           QStringLiteral("Zkouseni_neomezene"),
                           QStringLiteral("Vynechat"),
                           QStringLiteral("Odpoved"),
                           QStringLiteral("Poznamka"),
                           QStringLiteral("Podminka")};
    // The key list is compared as a whole, order included. It holds a single chapter key,
    // Kapitola_0, because only A was selected.
    QCOMPARE(ini.ReadSection(name), keys);
    QCOMPARE(ini.ReadInteger(name, QStringLiteral("Kniha")), w.book);
    QCOMPARE(ini.ReadInteger(name, QStringLiteral("Kapitola_0")), w.chapterA);
    QCOMPARE(ini.ReadString(name, QStringLiteral("Dnu")), QStringLiteral("1,12,2026"));
    QCOMPARE(ini.ReadString(name, QStringLiteral("Zkouseni_max")), QStringLiteral("3"));
    QCOMPARE(ini.ReadString(name, QStringLiteral("Zkouseni_neomezene")), QStringLiteral("0"));
    QCOMPARE(ini.ReadString(name, QStringLiteral("Vynechat")), QStringLiteral("2"));
    // Poznamka is 0 because cbPoznamka was unticked before saving.
    QCOMPARE(ini.ReadString(name, QStringLiteral("Poznamka")), QStringLiteral("0"));
    QCOMPARE(ini.ReadString(name, QStringLiteral("Podminka")), QStringLiteral("1"));
    // The description goes to popis_<user id>/<profile name>.txt under the settings folder.
    QVERIFY(QFile::exists(w.Settings() + QStringLiteral("/popis_%1/").arg(w.eva) + name +
                          QStringLiteral(".txt")));

    // Chosen on the profile page: description, offer, count; the upper count bound holds (50 is left out).
    Click(settings, "bCancel");
    Choose(settings, name);
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("první řádek\ndruhý"));
    // The count text and the count field both show 4, the same number the wizard gave as its
    // maximum.
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 4 výrazy ke zkoušení"));
    QCOMPARE(Text(settings, "Edit2"), QStringLiteral("4"));
    QVERIFY(StartControlsEnabled(settings));

    // Leaving the count with too much says so with the page's label.
    QLineEdit* count = Edit(settings, "Edit2");
    Type(count, QStringLiteral("9"));
    Leave(count);
    QCOMPARE(w.t.Messages().Last().text,
             QStringLiteral("Maximální hodnota v poli Ke zkoušení vybrat smí být 4."));
    // After the message the field is put back to the maximum, 4.
    QCOMPARE(count->text(), QStringLiteral("4"));
    // 2 is within range, so the run below takes two expressions.
    Type(count, QStringLiteral("2"));

    // Button1 starts a run from the loaded profile. Its settings show the run is counted, has
    // notes off and uses only chapter A, as saved.
    Click(settings, "Button1");
    TfrmZkouseni* test = w.t.App().frmZkouseni();
    QVERIFY(test->isVisible());
    QCOMPARE(test->CurrentRun()->Count(), 2);
    QVERIFY(test->CurrentRun()->Settings().counted);
    QVERIFY(!test->CurrentRun()->Settings().notesOn);
    QCOMPARE(test->CurrentRun()->Settings().chapters, QList<int>{w.chapterA});
    // Two correct answers finish the two-expression run, close the test window and leave two rows
    // in Eva's answer log.
    Answer(test, QStringLiteral("a"));
    Answer(test, QStringLiteral("a"));
    QVERIFY(!test->isVisible());
    QCOMPARE(Scalar(w.t.Fixture(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(w.eva))),
             2);
    // Back on a fresh profile page.
    QVERIFY(settings->isVisible());
    // After the run the page no longer has a profile chosen.
    QCOMPARE(profiles->currentIndex(), -1);
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("( Není vybrán žádný profil )"));
}

void tst_Profily::saveDialogRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // A name of spaces only gets the same refusal as an empty one.
    const QString empty =
        QStringLiteral("Nevyplnili jste název zkoušecího profilu.\nZadejte název; pokud nechcete "
                       "uložit nastavení do zkoušecího profilu, stiskněte na formuláři tlačítko "
                       "Storno.");
    QTest::newRow("empty") << ""
                           << "Název zkoušecího profilu" << empty;
    QTest::newRow("spaces only") << "   "
                                 << "Název zkoušecího profilu" << empty;
    const QString forbidden =
        QStringLiteral("Do názvu zkoušecího profilu nelze zadávat tyto znaky ") + kForbidden;
    // Each of the nine forbidden characters in a name draws the same refusal. The row name is the
    // tested name itself.
    for (const char* name : {"a/b", "a\\b", "co?", "x:y", "\"x\"", "a<b", "a>b", "a|b", "a*"})
        QTest::newRow(name) << QString::fromLatin1(name) << "Chybný znak v názvu" << forbidden;
    const QString taken =
        QStringLiteral("Profil se zadaným názvem již existuje.\nZadejte, prosím, jiný název profilu.");
    // The test writes a profile Čtení beforehand, so both rows clash with it. The second row shows
    // the check ignores letter case, Czech letters included.
    QTest::newRow("taken") << "Čtení"
                           << "Profil již existuje" << taken;
    QTest::newRow("taken but for letter case") << "čTENÍ"
                                               << "Profil již existuje" << taken;
}

void tst_Profily::saveDialogRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TWorld w;
    // Writing only the book key is enough for the profile to exist as a section.
    w.WriteProfile(QStringLiteral("Čtení"), {{QStringLiteral("Kniha"), QString::number(w.book)}});
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    WizardToStep3(settings, QStringLiteral("Kniha"));
    // Messages shown on the way through the wizard are cleared so that only the refusal remains to
    // be checked.
    w.t.Messages().Clear();
    QVERIFY(WithDialog([&] { Click(settings, "Button13"); },
                       [&](QDialog* dialog) {
                           Edit(dialog, "Edit1")->setText(name);
                           Click(dialog, "Button1");
                           // A refused name keeps the dialog open.
                           QVERIFY(dialog->isVisible());
                       }));
    // There must be exactly one message, with the row's title and text and the information icon,
    // and the file must still hold only Čtení.
    QCOMPARE(w.t.Messages().Titles(), QStringList{title});
    QCOMPARE(w.t.Messages().Last().text, text);
    QCOMPARE(w.t.Messages().Last().icon, TMessageIcon::Information);
    QCOMPARE(w.Ini().ReadSections(), QStringList{QStringLiteral("Čtení")});
}

void tst_Profily::countTexts_data()
{
    // Chapter C is filled with the given number of new expressions. The expected label follows the
    // plural rule, with its own wording for zero.
    QTest::addColumn<int>("expressions");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "Tento profil nabízí 1 výraz ke zkoušení";
    QTest::newRow("2") << 2 << "Tento profil nabízí 2 výrazy ke zkoušení";
    QTest::newRow("5") << 5 << "Tento profil nabízí 5 výrazů ke zkoušení";
    QTest::newRow("0") << 0 << "Tento profil nenabízí žádné výrazy ke zkoušení";
}

void tst_Profily::countTexts()
{
    QFETCH(int, expressions);
    TWorld w;
    // A separate chapter C keeps the count independent of the expressions in chapters A and B.
    const int chapter =
        w.t.Folder().AddChapter({.creator = w.eva, .book = w.book, .name = QStringLiteral("C")});
    for (int i = 0; i < expressions; ++i)
        w.t.Folder().AddExpression({.creator = w.eva,
                                    .book = w.book,
                                    .chapter = chapter,
                                    .question = QStringLiteral("c%1").arg(i),
                                    .answer = QStringLiteral("c")});
    // The profile names only the book and chapter C, so every other criterion takes its default,
    // and the label expects each new expression to be offered.
    w.WriteProfile(QStringLiteral("C"), {{QStringLiteral("Kniha"), QString::number(w.book)},
                                         {QStringLiteral("Kapitola_0"), QString::number(chapter)}});
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    // Before any profile is picked, the start controls are off.
    QVERIFY(!StartControlsEnabled(settings));
    Choose(settings, QStringLiteral("C"));
    QTEST(Text(settings, "Label10"), "text");
    // No description file was written, so the page shows its no-description text.
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("( nebyl nalezen žádný popis tohoto profilu )"));
    QCOMPARE(Text(settings, "Edit2"), QString::number(expressions));
    // The count field holds the whole offer, and starting is allowed only when it is above zero.
    QCOMPARE(StartControlsEnabled(settings), expressions > 0);
}

void tst_Profily::editorAddsAndEdits()
{
    TWorld w;
    // Jiný, with chapter B, is the name the later rename clashes with, and it must come through
    // the edit untouched.
    w.WriteProfile(QStringLiteral("Jiný"), {{QStringLiteral("Kniha"), QString::number(w.book)},
                                            {QStringLiteral("Kapitola_0"), QString::number(w.chapterB)}});
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");

    // Added with "Neomezeně" on: the upper count bound does not apply (the expression tested 50 times
    // counts).
    QVERIFY(WithDialog(
        [&] { Click(settings, "SpeedButton2"); },
        [&](QDialog* editor) {
            // SpeedButton2 opens the editor for a new profile. Unlimited is ticked, the upper
            // field ePDo is disabled but shows 20, and the period is dnes.
            QCOMPARE(editor->windowTitle(), QStringLiteral("Přidat profil"));
            QVERIFY(TGuiTestApp::Control<QCheckBox>(editor, "cbNeomezene")->isChecked());
            QVERIFY(!Edit(editor, "ePDo")->isEnabled());
            QCOMPARE(Text(editor, "ePDo"), QStringLiteral("20"));
            QCOMPARE(Text(editor, "Edit1"), QStringLiteral("15.12.2026"));
            QCOMPARE(TGuiTestApp::Control<QComboBox>(editor, "cbData")->currentText(),
                     QStringLiteral("dnes"));
            Edit(editor, "eNazev")->setText(QStringLiteral("Neomezeně"));
            TGuiTestApp::Control<QPlainTextEdit>(editor, "mPopis")->setPlainText(QStringLiteral("popis"));
            auto* book = TGuiTestApp::Control<QComboBox>(editor, "cbKniha");
            // Choosing the book fills ListBox1 with its two chapters, both selected. Item 1,
            // chapter B, is then unselected to keep only A.
            book->setCurrentIndex(book->findText(QStringLiteral("Kniha")));
            auto* chapters = TGuiTestApp::Control<QListWidget>(editor, "ListBox1");
            QCOMPARE(chapters->count(), 2);
            QCOMPARE(chapters->selectedItems().size(), 2);
            chapters->item(1)->setSelected(false);
            QCOMPARE(TGuiTestApp::Control<QComboBox>(editor, "ComboBox3")->currentText(),
                     QStringLiteral("Odpověď"));
            // bOK saves the profile, closes the editor and selects the new profile on the page.
            Click(editor, "bOK");
            QVERIFY(!editor->isVisible());
        }));
    QCOMPARE(profiles->currentText(), QStringLiteral("Neomezeně"));
    // The count is five because with Neomezeně ticked the expression tested 50 times is offered
    // too; the file stores the flag as 1.
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 5 výrazů ke zkoušení"));
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("popis"));
    QCOMPARE(w.Ini().ReadString(QStringLiteral("Neomezeně"), QStringLiteral("Zkouseni_neomezene")),
             QStringLiteral("1"));

    // Renaming to the other profile's name is refused and leaves both as they were.
    QVERIFY(WithDialog([&] { Click(settings, "SpeedButton3"); },
                       [&](QDialog* editor) {
                           // SpeedButton3 edits the selected profile and shows its saved name, its
                           // description and its one chapter, A.
                           QCOMPARE(Text(editor, "eNazev"), QStringLiteral("Neomezeně"));
                           QCOMPARE(Text(editor, "mPopis"), QStringLiteral("popis"));
                           auto* chapters = TGuiTestApp::Control<QListWidget>(editor, "ListBox1");
                           QCOMPARE(chapters->selectedItems().size(), 1);
                           QCOMPARE(chapters->selectedItems().first()->text(), QStringLiteral("A"));
                           // JINÝ differs from Jiný only in letter case, so the editor refuses it
                           // as a duplicate and stays open.
                           Edit(editor, "eNazev")->setText(QStringLiteral("JINÝ"));
                           w.t.Messages().Clear();
                           Click(editor, "bOK");
                           QCOMPARE(w.t.Messages().Titles(),
                                    QStringList{QStringLiteral("Duplicitní profil")});
                           QVERIFY(editor->isVisible());

                           // Unticking "Neomezeně" brings the upper bound back; a new name replaces the old
                           // one.
                           TGuiTestApp::Control<QCheckBox>(editor, "cbNeomezene")->setChecked(false);
                           // With the tick off, ePDo's 20 applies and the expression tested 50
                           // times drops out, which gives the four checked below.
                           QVERIFY(Edit(editor, "ePDo")->isEnabled());
                           Edit(editor, "eNazev")->setText(QStringLiteral("Do dvaceti"));
                           Click(editor, "bOK");
                           QVERIFY(!editor->isVisible());
                       }));
    // The renamed profile stays selected and now comes before Jiný, not in the place Neomezeně
    // held. Its description still shows, while the old section and the old description file are
    // gone.
    QCOMPARE(Items(profiles), (QStringList{QStringLiteral("Do dvaceti"), QStringLiteral("Jiný")}));
    QCOMPARE(profiles->currentText(), QStringLiteral("Do dvaceti"));
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 4 výrazy ke zkoušení"));
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("popis"));
    QVERIFY(!w.Ini().SectionExists(QStringLiteral("Neomezeně")));
    QVERIFY(!QFile::exists(w.Files().DescriptionPath(QStringLiteral("Neomezeně"))));
    // Jiný still points at chapter B.
    QCOMPARE(w.Ini().ReadInteger(QStringLiteral("Jiný"), QStringLiteral("Kapitola_0")), w.chapterB);
}

// Each range, the join, the date rule and the notes reach the file under their own keys, and editing shows
// them back in their own controls.
void tst_Profily::editorWritesAndReadsEveryCriterion()
{
    TWorld w;
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    // Calls Step on the named up-down with delta, times times in a row; the trailing comments give
    // each start and end value.
    const auto step = [](QWidget* editor, const char* upDown, int delta, int times) {
        for (int i = 0; i < times; ++i)
            TGuiTestApp::Control<TUpDown>(editor, upDown)->Step(delta);
    };
    const QString name = QStringLiteral("Vše");
    QVERIFY(WithDialog([&] { Click(settings, "SpeedButton2"); },
                       [&](QDialog* editor) {
                           Edit(editor, "eNazev")->setText(name);
                           auto* book = TGuiTestApp::Control<QComboBox>(editor, "cbKniha");
                           book->setCurrentIndex(book->findText(QStringLiteral("Kniha")));
                           // Unlimited starts ticked, so it is unticked first to let the upper
                           // count field take its value.
                           TGuiTestApp::Control<QCheckBox>(editor, "cbNeomezene")->setChecked(false);
                           step(editor, "udPOd", 1, 2);  // 0 -> 2
                           step(editor, "udPDo", -1, 5); // 20 -> 15
                           step(editor, "udUOd", 1, 10); // 0 -> 10
                           step(editor, "udUDo", -1, 5); // 100 -> 95
                           // rbNEBO is read back as Podminka 0, rgDatum_1 as Vynechat 1, and
                           // cbData's index 3 as Kdy 3.
                           editor->findChild<QRadioButton*>(QStringLiteral("rbNEBO"))->click();
                           editor->findChild<QRadioButton*>(QStringLiteral("rgDatum_1"))->click();
                           TGuiTestApp::Control<QComboBox>(editor, "cbData")->setCurrentIndex(3);
                           TGuiTestApp::Control<QCheckBox>(editor, "cbPoznamka")->setChecked(false);
                           Click(editor, "bOK");
                           QVERIFY(!editor->isVisible());
                       }));
    TIniFile ini = w.Ini();
    const QList<std::pair<QString, QString>> written{
        {QStringLiteral("Zkouseni_min"), QStringLiteral("2")},
        {QStringLiteral("Zkouseni_max"), QStringLiteral("15")},
        {QStringLiteral("Uspesnost_min"), QStringLiteral("10")},
        {QStringLiteral("Uspesnost_max"), QStringLiteral("95")},
        {QStringLiteral("Zkouseni_neomezene"), QStringLiteral("0")},
        {QStringLiteral("Podminka"), QStringLiteral("0")},
        {QStringLiteral("Vynechat"), QStringLiteral("1")},
        {QStringLiteral("Kdy"), QStringLiteral("3")},
        {QStringLiteral("Poznamka"), QStringLiteral("0")}};
    // Each key is read on its own, so only the values are checked here, not the key order.
    for (const auto& [key, value] : written)
        QCOMPARE(ini.ReadString(name, key), value);

    QCOMPARE(TGuiTestApp::Control<QComboBox>(settings, "cbProfily")->currentText(), name);
    // Reopening with SpeedButton3 must restore each value. Under rgDatum_1 the period list cbData
    // is enabled and the date field Edit1 disabled.
    QVERIFY(WithDialog([&] { Click(settings, "SpeedButton3"); },
                       [&](QDialog* editor) {
                           QCOMPARE(Text(editor, "ePOd"), QStringLiteral("2"));
                           QCOMPARE(Text(editor, "ePDo"), QStringLiteral("15"));
                           QCOMPARE(Text(editor, "eUOd"), QStringLiteral("10"));
                           QCOMPARE(Text(editor, "eUDo"), QStringLiteral("95"));
                           QVERIFY(editor->findChild<QRadioButton*>(QStringLiteral("rbNEBO"))->isChecked());
                           QVERIFY(
                               editor->findChild<QRadioButton*>(QStringLiteral("rgDatum_1"))->isChecked());
                           QCOMPARE(TGuiTestApp::Control<QComboBox>(editor, "cbData")->currentIndex(), 3);
                           QVERIFY(TGuiTestApp::Control<QComboBox>(editor, "cbData")->isEnabled());
                           QVERIFY(!Edit(editor, "Edit1")->isEnabled());
                           QVERIFY(!TGuiTestApp::Control<QCheckBox>(editor, "cbPoznamka")->isChecked());
                           // bStorno closes without saving, so the file stays as checked above.
                           Click(editor, "bStorno");
                       }));
}

void tst_Profily::editorRefusals_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("book");
    QTest::addColumn<bool>("chapters");
    QTest::addColumn<QString>("date"); // with the third date item; empty: the first item
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Each row fills the editor one way and expects one refusal. Only the no-name text depends on
    // whether a profile is being added or edited.
    QTest::newRow("no name, adding") << false << ""
                                     << "Kniha" << true << ""
                                     << "Název profilu"
                                     << "Nevyplnili jste název profilu.\nZadejte název; pokud nechcete "
                                        "přidat profil, stiskněte na formuláři "
                                        "tlačítko Storno.";
    QTest::newRow("no name, editing") << true << ""
                                      << "Kniha" << true << ""
                                      << "Název profilu"
                                      << "Nevyplnili jste název profilu.\nZadejte název; pokud nechcete nic "
                                         "měnit, stiskněte na formuláři tlačítko "
                                         "Storno.";
    // An empty book column selects item 0 of cbKniha, which draws the no-book refusal. A false
    // chapters column clears the chapters with the editor's SpeedButton2.
    QTest::newRow("no book") << false << "P"
                             << "" << false << ""
                             << "Kniha pro profil"
                             << "Neurčili jste knihu pro tento profil.\nVyberte knihu ze seznamu.";
    QTest::newRow("no chapter")
        << false << "P"
        << "Kniha" << false << ""
        << "Kapitoly pro profil"
        << "Neurčili jste kapitoly pro tento profil.\nVyberte ze seznamu jednu nebo více kapitol.";
    // This uses the same forbidden-character list as the save dialog, but under a different title
    // and lead text.
    QTest::newRow("forbidden character")
        << false << "a:b"
        << "Kniha" << true << ""
        << "Chybné znaky" << QStringLiteral("V názvu profilu nelze použít tyto znaky ") + kForbidden;
    // ČTENÍ matches the existing Čtení apart from letter case.
    QTest::newRow("taken but for letter case")
        << false << "ČTENÍ"
        << "Kniha" << true << ""
        << "Duplicitní profil"
        << "Profil s tímto názvem již existuje.\nZadejte jiný název profilu.";
    // Day 32 makes the typed date invalid. It is entered under rgDatum_2, the typed-date rule.
    QTest::newRow("date that is no date") << false << "P"
                                          << "Kniha" << true << "32.12.2026"
                                          << "Neplatné datum"
                                          << "Nezadali jste platné datum.\nZkontrolujte, zda v datumu píšete "
                                             "správné znaménko (tj. tečku nebo čárku).";
}

void tst_Profily::editorRefusals()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, book);
    QFETCH(bool, chapters);
    QFETCH(QString, date);
    QFETCH(QString, title);
    TWorld w;
    w.WriteProfile(QStringLiteral("Čtení"), {{QStringLiteral("Kniha"), QString::number(w.book)},
                                             {QStringLiteral("Kapitola_0"), QString::number(w.chapterA)}});
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    // Čtení is selected so that editing has a profile to open, and the section list is kept to
    // compare after the refusal.
    Choose(settings, QStringLiteral("Čtení"));
    const QStringList before = w.Ini().ReadSections();
    QVERIFY(WithDialog([&] { Click(settings, edit ? "SpeedButton3" : "SpeedButton2"); },
                       [&](QDialog* editor) {
                           Edit(editor, "eNazev")->setText(name);
                           auto* books = TGuiTestApp::Control<QComboBox>(editor, "cbKniha");
                           // Item 0 is used when the row names no book, otherwise the named book.
                           books->setCurrentIndex(book.isEmpty() ? 0 : books->findText(book));
                           if (!chapters)
                               Click(editor, "SpeedButton2");
                           if (!date.isEmpty()) {
                               editor->findChild<QRadioButton*>(QStringLiteral("rgDatum_2"))->click();
                               Edit(editor, "Edit1")->setText(date);
                           }
                           w.t.Messages().Clear();
                           Click(editor, "bOK");
                           QVERIFY(editor->isVisible());
                       }));
    // There must be one message with the row's title, and no section may be added, renamed or
    // removed.
    QCOMPARE(w.t.Messages().Titles(), QStringList{title});
    // QTEST reads the text column directly, so that column needs no QFETCH.
    QTEST(w.t.Messages().Last().text, "text");
    QCOMPARE(w.Ini().ReadSections(), before);
}

void tst_Profily::deleteProfiles()
{
    TWorld w;
    // Alfa and Beta both use chapter B, which has one expression. Their descriptions are their own
    // names, so the shown description tells which profile is loaded.
    for (const QString& name : {QStringLiteral("Alfa"), QStringLiteral("Beta")}) {
        w.WriteProfile(name, {{QStringLiteral("Kniha"), QString::number(w.book)},
                              {QStringLiteral("Kapitola_0"), QString::number(w.chapterB)}});
        QVERIFY(w.Files().WriteDescription(name, {name}));
    }
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");
    // With none chosen, deleting does nothing.
    Click(settings, "SpeedButton4");
    QCOMPARE(profiles->count(), 2);

    Choose(settings, QStringLiteral("Alfa"));
    w.t.Messages().Clear();
    // Deleting asks nothing: no message appears, and the remaining profile, Beta, is selected and
    // loaded at once.
    Click(settings, "SpeedButton4");
    QVERIFY(w.t.Messages().Shown().isEmpty());
    QCOMPARE(Items(profiles), QStringList{QStringLiteral("Beta")});
    QCOMPARE(profiles->currentText(), QStringLiteral("Beta"));
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("Beta"));
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 1 výraz ke zkoušení"));
    // Both Alfa's ini section and its description file are removed.
    QVERIFY(!w.Ini().SectionExists(QStringLiteral("Alfa")));
    QVERIFY(!QFile::exists(w.Files().DescriptionPath(QStringLiteral("Alfa"))));

    // Deleting the last profile leaves an empty list and both labels at their none-chosen text.
    // Starting and editing are disabled, and the file has no sections.
    Click(settings, "SpeedButton4");
    QCOMPARE(profiles->count(), 0);
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("( není vybrán žádný profil )"));
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("( není vybrán žádný profil )"));
    QVERIFY(!StartControlsEnabled(settings));
    QVERIFY(!Button(settings, "SpeedButton3")->isEnabled());
    QVERIFY(w.Ini().ReadSections().isEmpty());
}

void tst_Profily::handEditedProfiles_data()
{
    QTest::addColumn<QString>("content"); // the profile file as written by hand, with the numbers named
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("startable");

    // The placeholders BOOK, CHAPTER_A, CHAPTER_B, ARCHIVED and ADAMS are swapped for the world's
    // ids before writing. With only the book and chapter A, every other key takes its default,
    // which offers all five expressions, the one tested 50 times included.
    QTest::newRow("only the book and a chapter: the defaults")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\n"
        << "Tento profil nabízí 5 výrazů ke zkoušení" << true;
    // Values that cannot be parsed, or that are empty, fall back to defaults and give the same
    // five as the row above.
    QTest::newRow("numbers that are no numbers read as defaults")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\nZkouseni_min=abc\nZkouseni_max=x\nZkouseni_neomezene="
           "maybe\n"
           "Uspesnost_max=\nPodminka=ano\n"
        << "Tento profil nabízí 5 výrazů ke zkoušení" << true;
    // Chapter ids that match no chapter leave nothing to offer, so starting is off.
    QTest::newRow("chapters that were deleted") << "[P]\nKniha=BOOK\nKapitola_0=9998\nKapitola_1=9999\n"
                                                << "Tento profil nenabízí žádné výrazy ke zkoušení" << false;
    // Chapter keys are read from Kapitola_0 upward and stop at the first missing index. Since
    // Kapitola_1 is absent, Kapitola_2 (chapter A) is ignored and only B's one expression counts.
    QTest::newRow("chapter keys after a gap are not read")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_B\nKapitola_2=CHAPTER_A\n"
        << "Tento profil nabízí 1 výraz ke zkoušení" << true;
    // Deleted by another copy of the program while this one runs (a start-up removes such profiles).
    QTest::newRow("a book deleted meanwhile")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\nGONE\n"
        << "Kniha tohoto profilu neexistuje, nebo je v archivu" << false;
    // The chapter value is a mere filler here, since the label names the book as the reason.
    QTest::newRow("an archived book") << "[P]\nKniha=ARCHIVED\nKapitola_0=1\n"
                                      << "Kniha tohoto profilu neexistuje, nebo je v archivu" << false;
    // Adam's book exists and is not archived, but it is not in Eva's list of books.
    QTest::newRow("a book the user does not see")
        << "[P]\nKniha=ADAMS\nKapitola_0=1\n"
        << "Kniha tohoto profilu již není ve vašem seznamu knih, proto podle něj nelze zkoušet" << false;
    // With Vynechat=2 the Dnu value must be a date, and the label quotes the bad value back.
    QTest::newRow("a date that is no date")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\nVynechat=2\nDnu=loni\n"
        << "Datum loni v tomto profilu není platné; opravte ho úpravou profilu" << false;
    // Kdy 99 lies past the period indices, yet the profile still offers all five expressions and
    // can start.
    QTest::newRow("a period out of range") << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\nVynechat=1\nKdy=99\n"
                                           << "Tento profil nabízí 5 výrazů ke zkoušení" << true;
    // With unlimited off and Zkouseni_max=2, the expressions tested 3 and 50 times drop out, which
    // leaves three.
    QTest::newRow("upper bound applies when not unlimited")
        << "[P]\nKniha=BOOK\nKapitola_0=CHAPTER_A\nZkouseni_neomezene=0\nZkouseni_max=2\n"
        << "Tento profil nabízí 3 výrazy ke zkoušení" << true;
}

void tst_Profily::handEditedProfiles()
{
    QFETCH(QString, content);
    QFETCH(bool, startable);
    TWorld w;
    QDir().mkpath(w.Settings());
    // The file is written raw rather than through TIniFile, so the program reads it exactly as a
    // hand would leave it.
    QFile file(w.Files().IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QString::replace changes the string in place and returns it, so the calls chain and the
    // replaced content is what gets written.
    content.replace(QStringLiteral("CHAPTER_A"), QString::number(w.chapterA))
        .replace(QStringLiteral("CHAPTER_B"), QString::number(w.chapterB))
        .replace(QStringLiteral("ARCHIVED"), QString::number(w.archived))
        .replace(QStringLiteral("ADAMS"), QString::number(w.adamsBook))
        .replace(QStringLiteral("BOOK"), QString::number(w.book));
    file.write(content.toUtf8());
    file.close();
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    // GONE stays in the file as a line without a value. It only tells the test to delete the book
    // once the window is open, after start-up has already read the profiles.
    if (content.contains(QStringLiteral("GONE")))
        w.t.Fixture().Exec(QStringLiteral("DELETE FROM Knihy WHERE Cislo=?"), {w.book});
    Choose(settings, QStringLiteral("P"));
    QTEST(Text(settings, "Label10"), "label");
    QCOMPARE(StartControlsEnabled(settings), startable);
    // Profiles that cannot start end the test here. The others are started with Button15 and ended
    // at once with bUkoncitZkouseni, which must lead back to the settings window.
    if (!startable)
        return;
    Click(settings, "Button15");
    QVERIFY(w.t.App().frmZkouseni()->isVisible());
    Click(w.t.App().frmZkouseni(), "bUkoncitZkouseni");
    QVERIFY(settings->isVisible());
}

void tst_Profily::profileFileNotUtf8()
{
    TWorld w;
    QDir().mkpath(w.Settings());
    QFile file(w.Files().IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written in the Central European code page: "Čtení" with a description file of the same kind.
    file.write(QByteArray("[\xc8ten\xed]\nKniha=") + QByteArray::number(w.book) +
               "\nKapitola_0=" + QByteArray::number(w.chapterB) + "\n");
    file.close();
    TfrmNastaveniZkouseni* settings = w.Open();
    QVERIFY(settings);
    auto* profiles = TGuiTestApp::Control<QComboBox>(settings, "cbProfily");
    // The profile is still listed and loads, offering chapter B's one expression.
    QCOMPARE(profiles->count(), 1);
    profiles->setCurrentIndex(0);
    emit profiles->activated(0);
    QCOMPARE(Text(settings, "Label10"), QStringLiteral("Tento profil nabízí 1 výraz ke zkoušení"));
    QVERIFY(StartControlsEnabled(settings));
    // A description in that code page still reads.
    QDir().mkpath(w.Files().DescriptionFolder());
    // The description file is named after the profile as the combo shows it, so it lands where the
    // program looks.
    QFile description(w.Files().DescriptionPath(profiles->currentText()));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write("\x9elu\x9dou\xe8k\xfd k\xf9\xf2");
    description.close();
    // Activating again makes the page re-read the description, which now exists, and the code page
    // bytes must come out as the Czech text compared below.
    emit profiles->activated(0);
    QCOMPARE(Text(settings, "mPopis"), QStringLiteral("žluťoučký kůň"));
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(tst_Profily)
#include "tst_profily.moc"
