// The teaching settings driven through their controls: the choice of book, chapters and expressions, the
// number fields and the hand-over to the teaching window.
#include "TTeachingTestKit.h"
#include "widgets/TUpDown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QToolButton>

namespace {

using F = TTeachingFixture;

// Display texts of column 0 in the model's row order; an empty model gives an empty list.
QStringList ListTexts(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Only a check state of exactly Qt::Checked counts as ticked; partly checked or no check state
// counts as false.
QList<bool> Checks(const QAbstractItemModel* model)
{
    QList<bool> checks;
    for (int row = 0; row < model->rowCount(); ++row)
        checks << (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return checks;
}

// Names come in list order, not in the order the items were selected.
QStringList SelectedChapters(QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            names << list->item(row)->text();
    return names;
}

// A click on a chapter, which toggles it.
void ClickChapter(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // Scrolling first brings the item into the viewport; visualItemRect is in viewport
    // coordinates, which is why the click goes to viewport() and not to the list.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A click on an expression's check box.
void ToggleCheck(QListView* view, int row)
{
    // Sets the check state on the model directly instead of clicking: Checked becomes Unchecked,
    // any other state becomes Checked.
    const QModelIndex index = view->model()->index(row, 0);
    const Qt::CheckState state =
        index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    view->model()->setData(index, state, Qt::CheckStateRole);
}

// Adds count expressions to a chapter in one statement: big lists without a slow fixture.
void AddMany(TDataStore& store, int creator, int book, int chapter, int count)
{
    // The recursive query yields 1 to count and inserts rows 'q1'/'a1' up to
    // 'q<count>'/'a<count>'; the bound values go in placeholder order count, chapter, book, and
    // the other columns get the table's defaults.
    store.Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                       " INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha, Posledni_zkouseni)"
                       " SELECT 'q' || i, 'a' || i, ?, ?, '1900-01-01' FROM n")
            .arg(TSchema::Expressions(creator)),
        {count, chapter, book});
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows for the slot of the
// same name.
class tst_NastaveniVyuky : public QObject
{
    Q_OBJECT

private slots:
    void chooseBookChaptersAndExpressions();
    void sharedBookReadsCreatorTables();
    void numberFields_data();
    void numberFields();
    void tenThousandAndMore();
    void stornoReturns_data();
    void stornoReturns();
};

void tst_NastaveniVyuky::chooseBookChaptersAndExpressions()
{
    F f;
    const int zvirata =
        f.t.Folder().AddChapter({.creator = f.eva, .book = f.book, .name = QStringLiteral("Zvířata")});
    const int barvy =
        f.t.Folder().AddChapter({.creator = f.eva, .book = f.book, .name = QStringLiteral("Barvy")});
    // The fixture's own chapter is deleted so the book has exactly the two chapters made here.
    f.t.Fixture().Exec(QStringLiteral("DELETE FROM Kapitoly_%1 WHERE Cislo=?").arg(f.eva), {f.chapter});
    f.t.Folder().AddExpression({.creator = f.eva,
                                .book = f.book,
                                .chapter = zvirata,
                                .question = QStringLiteral("pes"),
                                .answer = QStringLiteral("dog")});
    f.t.Folder().AddExpression({.creator = f.eva,
                                .book = f.book,
                                .chapter = zvirata,
                                .question = QStringLiteral("kočka"),
                                .answer = QStringLiteral("cat")});
    f.t.Folder().AddExpression({.creator = f.eva,
                                .book = f.book,
                                .chapter = barvy,
                                .question = QStringLiteral("červená"),
                                .answer = QStringLiteral("červená")});
    f.t.Folder().AddExpression({.creator = f.eva,
                                .book = f.book,
                                .chapter = barvy,
                                .question = QString(),
                                .answer = QStringLiteral("blue")});
    // An archived book of the same user, so a combo box count of 1 shows that it is left out.
    f.t.Folder().AddBook({.title = QStringLiteral("Archiv"), .owner = f.eva, .archived = true});
    QVERIFY(f.Start());

    TfrmNastaveniVyuky* s = f.OpenSettings();
    QVERIFY(s->isVisible());
    QCOMPARE(s->windowTitle(), QStringLiteral("Nastavení výuky"));
    QVERIFY(!f.t.App().frmPrihlaseni()->isVisible());
    QVERIFY(F::Shown(s, "Panel3"));
    QVERIFY(!F::Shown(s, "Panel12"));
    auto* cbKniha = F::Control<QComboBox>(s, "cbKniha");
    auto* chapters = F::Control<QListWidget>(s, "ListBox1");
    auto* expressions = F::Control<QListView>(s, "clbVyrazy");
    // Archived books are not offered, and no book is chosen yet.
    QCOMPARE(cbKniha->count(), 1);
    QCOMPARE(cbKniha->currentIndex(), -1);
    QCOMPARE(chapters->count(), 0);
    QCOMPARE(expressions->model()->rowCount(), 0);

    // Choosing the book selects all its chapters and ticks all their expressions, in Czech order.
    cbKniha->setCurrentIndex(0);
    // The expressions are listed as "answer (question)" sorted by answer; an empty question gives
    // "blue ()", and in Czech order every "č" word comes after the "c" words, so "cat" precedes
    // "červená".
    QCOMPARE(SelectedChapters(chapters), (QStringList{QStringLiteral("Barvy"), QStringLiteral("Zvířata")}));
    const QStringList all = {QStringLiteral("blue ()"), QStringLiteral("cat (kočka)"),
                             QStringLiteral("červená (červená)"), QStringLiteral("dog (pes)")};
    QCOMPARE(ListTexts(expressions->model()), all);
    QCOMPARE(Checks(expressions->model()), (QList<bool>{true, true, true, true}));

    // A click toggles one chapter; the expressions follow.
    ClickChapter(chapters, 0);
    QCOMPARE(SelectedChapters(chapters), QStringList{QStringLiteral("Zvířata")});
    QCOMPARE(ListTexts(expressions->model()),
             (QStringList{QStringLiteral("cat (kočka)"), QStringLiteral("dog (pes)")}));
    // After SpeedButton2 no chapter is selected, and with no chapter the expression list is empty.
    F::Control<QToolButton>(s, "SpeedButton2")->click();
    QCOMPARE(SelectedChapters(chapters), QStringList());
    QCOMPARE(expressions->model()->rowCount(), 0);

    // Nothing to learn: the message, and step 1 stays.
    F::Control<QAbstractButton>(s, "Button6")->click();
    QCOMPARE(f.t.Messages().Titles(), QStringList{QStringLiteral("Výrazy k výuce")});
    QCOMPARE(f.t.Messages().Last().text,
             QStringLiteral("Nevybrali jste žádné výrazy k výuce.\nVyberte jeden nebo více výrazů."));
    QCOMPARE(f.t.Messages().Last().icon, TMessageIcon::Information);
    QVERIFY(F::Shown(s, "Panel3"));

    // SpeedButton1 selects all chapters again and brings back all four expressions; SpeedButton6
    // unticks every expression while both chapters stay selected.
    F::Control<QToolButton>(s, "SpeedButton1")->click();
    QCOMPARE(ListTexts(expressions->model()), all);
    F::Control<QToolButton>(s, "SpeedButton6")->click();
    QCOMPARE(Checks(expressions->model()), (QList<bool>{false, false, false, false}));
    QCOMPARE(SelectedChapters(chapters).size(), 2);
    F::Control<QAbstractButton>(s, "Button6")->click();
    // The earlier message is still recorded, so the second refusal makes two.
    QCOMPARE(f.t.Messages().Shown().size(), 2);
    F::Control<QToolButton>(s, "SpeedButton5")->click();
    QCOMPARE(Checks(expressions->model()), (QList<bool>{true, true, true, true}));

    // Untick one; "Další >" counts the rest.
    ToggleCheck(expressions, 2);
    F::Control<QAbstractButton>(s, "Button6")->click();
    QVERIFY(F::Shown(s, "Panel12"));
    QVERIFY(!F::Shown(s, "Panel3"));
    QCOMPARE(F::Text(s, "lVyrazuKVyuce"), QStringLiteral("K výuce jsou vybrány 3 výrazy"));
    // The group size starts at the number chosen, passes at 1, the display time at 5, and the
    // group size arrows go up to the number chosen.
    QCOMPARE(F::Text(s, "eBlokPo"), QStringLiteral("3"));
    QCOMPARE(F::Text(s, "eOpakovat"), QStringLiteral("1"));
    QCOMPARE(F::Text(s, "eInterval"), QStringLiteral("5"));
    QCOMPARE(F::Control<TUpDown>(s, "UpDown1")->Maximum(), 3);
    QCOMPARE(s->TeachingList().size(), 3);
    // Index 2 is "dog": the teaching list keeps the answer order blue, cat, dog without the
    // unticked row.
    QCOMPARE(s->TeachingList().at(2).odpoved, QStringLiteral("dog"));

    // Back keeps the choices; the teaching window gets the list in the order of the answers.
    F::Control<QAbstractButton>(s, "Button12")->click();
    QVERIFY(F::Shown(s, "Panel3"));
    QCOMPARE(Checks(expressions->model()), (QList<bool>{true, true, false, true}));
    F::Control<QAbstractButton>(s, "Button6")->click();
    TfrmVyuka* w = f.StartTeaching(s, 3, 1, 1);
    QVERIFY(w->isVisible());
    QVERIFY(!s->isVisible());
    // The first expression in answer order is "blue", which has no question, hence the placeholder
    // text; three expressions in a group of three make one group.
    QCOMPARE(F::Text(w, "eOtazka"), QStringLiteral("( u tohoto výrazu není zadána textová otázka )"));
    QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("0/3"));
    QCOMPARE(F::Text(w, "lBlok"), QStringLiteral("1/1"));
}

void tst_NastaveniVyuky::sharedBookReadsCreatorTables()
{
    F f;
    const int petr = f.t.Folder().AddUser(QStringLiteral("Petr"));
    // Created by Petr, now owned by Eva: its content lives in Petr's tables.
    const int shared =
        f.t.Folder().AddBook({.title = QStringLiteral("Angličtina"), .owner = f.eva, .creator = petr});
    const int lekce =
        f.t.Folder().AddChapter({.creator = petr, .book = shared, .name = QStringLiteral("Lekce A")});
    f.t.Folder().AddExpression({.creator = petr,
                                .book = shared,
                                .chapter = lekce,
                                .question = QStringLiteral("strom"),
                                .answer = QStringLiteral("tree")});
    // A row with the same numbers in Eva's own tables must not show up.
    f.t.Folder().AddExpression({.creator = f.eva,
                                .book = f.book,
                                .chapter = f.chapter,
                                .question = QStringLiteral("dům"),
                                .answer = QStringLiteral("house")});
    QVERIFY(f.Start());

    TfrmNastaveniVyuky* s = f.OpenSettings();
    auto* cbKniha = F::Control<QComboBox>(s, "cbKniha");
    // Two books are offered, so the shared one is found by its title rather than by position.
    cbKniha->setCurrentIndex(cbKniha->findText(QStringLiteral("Angličtina")));
    QCOMPARE(SelectedChapters(F::Control<QListWidget>(s, "ListBox1")),
             QStringList{QStringLiteral("Lekce A")});
    QCOMPARE(ListTexts(F::Control<QListView>(s, "clbVyrazy")->model()),
             QStringList{QStringLiteral("tree (strom)")});
    F::Control<QAbstractButton>(s, "Button6")->click();
    QCOMPARE(s->TeachingList().size(), 1);
    // The question comes from Petr's expression table, not from Eva's row.
    QCOMPARE(s->TeachingList().first().textOtazka, QStringLiteral("strom"));
}

void tst_NastaveniVyuky::numberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // upDownWhileTyping is the arrows' position right after typing, message is the expected box
    // text (empty: none), and shown is the field text once the field is left.
    QTest::addColumn<bool>("leaveByStart"); // else by moving the focus to the next field
    QTest::addColumn<int>("upDownWhileTyping");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const QString group = QStringLiteral("Počet výrazů ve skupině");
    const QString passes = QStringLiteral("Počet opakování skupiny výrazů");
    const QString time = QStringLiteral("Doba zobrazení správné odpovědi");
    const auto notANumber = [](const QString& name) {
        return QStringLiteral("Hodnota v poli %1 není platné číslo.").arg(name);
    };
    const auto maximum = [](const QString& name, int limit) {
        return QStringLiteral("Maximální hodnota v poli %1 smí být %2.").arg(name).arg(limit);
    };
    const auto minimum = [](const QString& name) {
        return QStringLiteral("Minimální hodnota v poli %1 smí být 1.").arg(name);
    };

    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    // Seven expressions are chosen: group size 1 to 7 (starting at 7), passes and time 1 to 1000. The arrows
    // follow every prefix of the typed text that is a number within the limits ("100" of "1001"), and a text
    // that is no number takes the arrows' position back.
    QTest::newRow("group size within the limits")
        << S("eBlokPo") << S("3") << false << 3 << QString() << S("3");
    QTest::newRow("group size in letters")
        << S("eBlokPo") << S("dva") << false << 7 << notANumber(group) << S("7");
    QTest::newRow("group size with spaces and a sign is shown as the number")
        << S("eBlokPo") << S(" +3 ") << false << 3 << QString() << S("3");
    // A number out of the limits is set to the nearer limit, e.g. 0 becomes 1 and 8 becomes 7,
    // while the arrows stay where they were during typing.
    QTest::newRow("group size 0") << S("eBlokPo") << S("0") << false << 7 << minimum(group) << S("1");
    QTest::newRow("group size above the chosen")
        << S("eBlokPo") << S("8") << false << 7 << maximum(group, 7) << S("7");
    QTest::newRow("passes 0") << S("eOpakovat") << S("0") << false << 1 << minimum(passes) << S("1");
    // "1001" moves the arrows through 1, 10 and 100; 1001 is beyond 1000, so they stay at 100
    // until the field is corrected to 1000.
    QTest::newRow("passes above the limit")
        << S("eOpakovat") << S("1001") << false << 100 << maximum(passes, 1000) << S("1000");
    QTest::newRow("passes in letters")
        << S("eOpakovat") << S("2x") << false << 2 << notANumber(passes) << S("2");
    QTest::newRow("passes at the limit")
        << S("eOpakovat") << S("1000") << false << 1000 << QString() << S("1000");
    QTest::newRow("time negative") << S("eInterval") << S("-5") << false << 5 << minimum(time) << S("1");
    QTest::newRow("time above the limit")
        << S("eInterval") << S("5000") << false << 500 << maximum(time, 1000) << S("1000");
    // An empty field is not a number, so it takes back the arrows' position 5.
    QTest::newRow("time empty") << S("eInterval") << S("") << false << 5 << notANumber(time) << S("5");
    // The last two rows leave the field by pressing "Zahájit výuku", so the check must also run
    // before teaching starts.
    QTest::newRow("passes 0, start pressed at once")
        << S("eOpakovat") << S("0") << true << 1 << minimum(passes) << S("1");
    QTest::newRow("group size in letters, start pressed at once")
        << S("eBlokPo") << S("abc") << true << 7 << notANumber(group) << S("7");
}

void tst_NastaveniVyuky::numberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, leaveByStart);
    QFETCH(int, upDownWhileTyping);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    F f;
    // Seven expressions set the group size limits to 1 and 7.
    f.AddNumbered(7);
    QVERIFY(f.Start());
    TfrmNastaveniVyuky* s = f.OpenSettings();
    f.ChooseAndNext(s);
    // The window must be active, or setFocus gives no focus and leaving a field sends no
    // focus-out.
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));

    const QStringList fields = {QStringLiteral("eBlokPo"), QStringLiteral("eOpakovat"),
                                QStringLiteral("eInterval")};
    const QStringList upDowns = {QStringLiteral("UpDown1"), QStringLiteral("UpDown2"),
                                 QStringLiteral("UpDown3")};
    // The field and its arrows are paired by their position in the two lists.
    const qsizetype index = fields.indexOf(field);
    auto* edit = s->findChild<QLineEdit*>(field);
    auto* upDown = s->findChild<TUpDown*>(upDowns[index]);
    QVERIFY(edit && upDown);

    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // Selecting all makes the typing replace the starting value; for the empty row Delete clears
    // it.
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, typed);
    // The field keeps the raw typed text until it is left.
    QCOMPARE(edit->text(), typed);
    // While typing, only a whole number within the limits moves the arrows.
    QCOMPARE(upDown->Position(), upDownWhileTyping);

    if (leaveByStart) {
        F::Control<QAbstractButton>(s, "bZahajit")->click();
    } else {
        // The next field is taken cyclically, so eInterval hands the focus to eBlokPo.
        QLineEdit* next = s->findChild<QLineEdit*>(fields[(index + 1) % fields.size()]);
        next->setFocus();
        QVERIFY(next->hasFocus());
    }

    if (message.isEmpty()) {
        QVERIFY(f.t.Messages().Shown().isEmpty());
    } else {
        QCOMPARE(f.t.Messages().Shown().size(), 1);
        QCOMPARE(f.t.Messages().Last().title, QStringLiteral("Nastavení výuky"));
        QCOMPARE(f.t.Messages().Last().text, message);
        QCOMPARE(f.t.Messages().Last().icon, TMessageIcon::Information);
    }
    QCOMPARE(edit->text(), shown);
    // After the check, the arrows and the field agree on the number shown.
    QCOMPARE(upDown->Position(), shown.toInt());
    // A corrected field is shown before anything starts.
    QCOMPARE(f.t.App().frmVyuka()->isVisible(), false);
    QVERIFY(s->isVisible());
}

void tst_NastaveniVyuky::tenThousandAndMore()
{
    F f;
    const int count = 10050;
    // One statement instead of 10050 builder calls.
    AddMany(f.t.Fixture(), f.eva, f.book, f.chapter, count);
    QVERIFY(f.Start());
    TfrmNastaveniVyuky* s = f.OpenSettings();
    F::Control<QComboBox>(s, "cbKniha")->setCurrentIndex(0);
    auto* expressions = F::Control<QListView>(s, "clbVyrazy");
    QCOMPARE(expressions->model()->rowCount(), count);
    // The last of the 10050 rows is ticked too, so ticking covers the whole list.
    QCOMPARE(expressions->model()->index(count - 1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    F::Control<QAbstractButton>(s, "Button6")->click();
    // The label's wording follows the count: "jsou vybrány 3 výrazy" above, "je vybráno 10050
    // výrazů" here.
    QCOMPARE(F::Text(s, "lVyrazuKVyuce"), QStringLiteral("K výuce je vybráno 10050 výrazů"));
    QCOMPARE(s->TeachingList().size(), count);
    // The group size starts at 10000 and cannot go higher.
    QCOMPARE(F::Text(s, "eBlokPo"), QStringLiteral("10000"));
    auto* upDown = F::Control<TUpDown>(s, "UpDown1");
    QCOMPARE(upDown->Maximum(), 10000);
    // A step up at the maximum leaves the field at 10000.
    upDown->Step(1);
    QCOMPARE(F::Text(s, "eBlokPo"), QStringLiteral("10000"));
    F::Control<QLineEdit>(s, "eBlokPo")->setText(QStringLiteral("10001"));
    F::Control<QAbstractButton>(s, "bZahajit")->click();
    QCOMPARE(f.t.Messages().Last().text,
             QStringLiteral("Maximální hodnota v poli Počet výrazů ve skupině smí být 10000."));

    TfrmVyuka* w = f.StartTeaching(s, 10000, 2, 1);
    QVERIFY(w->isVisible());
    // 20100 is 10050 expressions times 2 passes, and 4 is two groups (10000 and 50) times 2
    // passes.
    QCOMPARE(F::Text(w, "lVyrazCelkem"), QStringLiteral("0/20100"));
    QCOMPARE(F::Text(w, "lBlok"), QStringLiteral("1/4"));
}

void tst_NastaveniVyuky::stornoReturns_data()
{
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<bool>("closeBox"); // else Storno
    QTest::newRow("Storno, opened from the start window") << true << false;
    QTest::newRow("close box in step 2, opened from the main window") << false << true;
}

void tst_NastaveniVyuky::stornoReturns()
{
    QFETCH(bool, fromStart);
    QFETCH(bool, closeBox);

    F f;
    f.AddNumbered(2);
    QVERIFY(f.Start());
    TfrmNastaveniVyuky* s = nullptr;
    if (fromStart) {
        s = f.OpenSettings();
    } else {
        // Signing in through sbEditace opens the main window, from which its sbVyuka opens the
        // teaching settings.
        f.t.SignIn(QStringLiteral("Eva"), {}, "sbEditace");
        F::Control<QAbstractButton>(f.t.App().frmHlavni(), "sbVyuka")->click();
        s = f.t.App().frmNastaveniVyuky();
    }
    QVERIFY(s->isVisible());
    // The return to the start window is remembered only when the settings were opened from it.
    QCOMPARE(f.t.App().Navigation().ReturnsToStart(TMode::Teaching), fromStart);
    if (closeBox) {
        // A field left with a wrong number by closing the window is not checked any more.
        f.ChooseAndNext(s);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        auto* passes = F::Control<QLineEdit>(s, "eOpakovat");
        passes->setFocus();
        QVERIFY(passes->hasFocus());
        passes->selectAll();
        // Typing "0" into the passes field puts a number below the minimum there before the window
        // is closed.
        QTest::keyClicks(passes, QStringLiteral("0"));
        s->close();
        QVERIFY(f.t.Messages().Shown().isEmpty());
    } else {
        // Button2 is Storno.
        F::Control<QAbstractButton>(s, "Button2")->click();
    }
    QVERIFY(!s->isVisible());
    // The remembered return is cleared once it has been used.
    QVERIFY(!f.t.App().Navigation().ReturnsToStart(TMode::Teaching));
    QCOMPARE(f.t.App().frmPrihlaseni()->isVisible(), fromStart);
    QCOMPARE(f.t.App().frmHlavni()->isVisible(), !fromStart);
    QVERIFY(!f.t.App().frmVyuka()->isVisible());

    // Shown again, the dialog starts afresh at step 1 with no book chosen.
    if (fromStart)
        s = f.OpenSettings();
    else
        F::Control<QAbstractButton>(f.t.App().frmHlavni(), "sbVyuka")->click();
    QVERIFY(F::Shown(s, "Panel3"));
    QCOMPARE(F::Control<QComboBox>(s, "cbKniha")->currentIndex(), -1);
    QCOMPARE(F::Control<QListView>(s, "clbVyrazy")->model()->rowCount(), 0);
}

// Creates the application and runs every test slot; the moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(tst_NastaveniVyuky)
#include "tst_nastavenivyuky.moc"
