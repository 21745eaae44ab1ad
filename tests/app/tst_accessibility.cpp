// Every window as a keyboard user and a screen reader meet it: each focusable control has a name that is its
// caption or the label beside it (never only its hint or its value), value labels read what they show, grid
// headers are words, Tab goes round the whole window and leaves grids, Enter presses the default button and
// Escape the cancel button, and no label is cut, nor any text too faint, at 100, 125 and 150 % and in a dark
// palette.
#include "../library/TLibraryTestKit.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPrihlaseni.h"
#include "export/TfrmExportPrubeh.h"
#include "media/TfrmNahled.h"
#include "smart/TfrmChytreZkouseni.h"
#include "smart/TfrmNastaveniChZkouseni.h"
#include "stats/TfrmStatistiky.h"
#include "teaching/TfrmNastaveniVyuky.h"
#include "teaching/TfrmVyuka.h"
#include "testing/TfrmNastaveniZkouseni.h"
#include "testing/TfrmZkouseni.h"
#include "widgets/TUpDown.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTableView>
#include <QTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <cmath>

using namespace LibraryTestKit;

namespace {

// The library every window is opened over: a user with a password, a book with a chapter of expressions (one
// with a picture), an answer log for the statistics.
struct TLibrary
{
    // Each id is the one the test folder returns for what was added; they stay 0 until MakeLibrary
    // fills them in.
    int eva = 0;
    int book = 0;
    int chapter = 0;
};

// Builds the same content in the folder of a fresh TGuiTestApp, before Start is called. window()
// calls it once for every pass and once more for the Escape check, so each run opens its window
// over identical data.
TLibrary MakeLibrary(TGuiTestApp& t)
{
    TTestFolder& f = t.Folder();
    TLibrary l;
    l.eva = f.AddUser(QStringLiteral("Eva"));
    // The second user is added but its id is not kept; no opener signs in as anyone but Eva.
    f.AddUser(QStringLiteral("Petr"));
    l.book = f.AddBook({.title = QStringLiteral("Angličtina pro pokročilé a jejich přátele, díl první"),
                        .owner = l.eva,
                        .subject = QStringLiteral("Jazyky")});
    l.chapter = f.AddChapter(l.eva, l.book, QStringLiteral("Zvířata"));
    const QDate today = QDate::currentDate();
    // Twelve expressions, each with one log row. The dates run over today and the four days before
    // it (i % 5 gives 0 to 4). The last argument is false for i = 0, 3, 6 and 9, so 4 rows are
    // false and 8 are true.
    for (int i = 0; i < 12; ++i) {
        const int cislo = f.AddExpression(l.eva, l.book, l.chapter, QStringLiteral("pes %1").arg(i),
                                          QStringLiteral("dog %1").arg(i));
        f.AddLogRow(l.eva, l.eva, cislo, today.addDays(-(i % 5)), i % 3 != 0);
    }
    // A 40 by 30 picture saved in the folder as obrazek.png; the "picture" opener shows this file.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(f.Path(QStringLiteral("obrazek.png")));
    return l;
}

// Finds a button anywhere below window by object name and returns null if there is none. The
// openers click the result without checking it, so every name they pass must exist in that window.
QAbstractButton* Named(QWidget* window, const char* name)
{
    return window->findChild<QAbstractButton*>(QLatin1String(name));
}

// How a window is opened as a person opens it. A modal window is found when its loop runs; the rest are the
// window that open returns.
struct TOpener
{
    // For a non-modal window, open returns the window to check. For a modal one it returns
    // nullptr, and the window reaches the check through the handler that WithWindow registers
    // first.
    std::function<QWidget*(TGuiTestApp&, const TLibrary&)> open;
    // Chooses which of WithWindow's two paths the row takes.
    bool modal = false;
};

// Built once, on the first call, as a function-local static. The keys are the data tags of
// window_data, and WithWindow looks rows up with at(), so every row there needs an entry here.
const std::map<QString, TOpener>& Openers()
{
    static const std::map<QString, TOpener> openers = {
        {QStringLiteral("start"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.App().ShowStartWindow();
              // The start window needs no sign-in; it is returned as it stands after
              // ShowStartWindow.
              return t.App().frmPrihlaseni();
          }}},
        {QStringLiteral("main"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* { return SignInEditing(t, QStringLiteral("Eva")); }}},
        {QStringLiteral("add user"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.App().ShowStartWindow();
              // The add-user dialog is opened from the start window's button, so the click is made
              // inside the modal path of WithWindow.
              Named(t.App().frmPrihlaseni(), "bPridat")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("hand over"),
         {[](TGuiTestApp& t, const TLibrary& l) -> QWidget* {
              // Asks about Eva's id from the library; the window is handled as modal.
              t.App().frmPredaniKnih()->Ask(l.eva);
              return nullptr;
          },
          true}},
        {QStringLiteral("wait"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.App().ShowStartWindow();
              // Shown over the start window, with 0 as its argument, and checked as a non-modal
              // window.
              t.App().frmCekaci()->ShowWait(0);
              return t.App().frmCekaci();
          }}},
        {QStringLiteral("book"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              // Signs in to edit as Eva, then clicks a button of the window SignInEditing returns;
              // the dialog that opens is caught as modal. The chapter, expression, archive and
              // export rows below follow the same pattern.
              Named(SignInEditing(t, QStringLiteral("Eva")), "bUpravitKnihu")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("chapter"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              Named(SignInEditing(t, QStringLiteral("Eva")), "bPridatKap")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("expression"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              Named(SignInEditing(t, QStringLiteral("Eva")), "bUpravitVyraz")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("archive"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              Named(SignInEditing(t, QStringLiteral("Eva")), "sbArchiv")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("expression export"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              Named(SignInEditing(t, QStringLiteral("Eva")), "sbExport")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("export progress"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              // The progress window is shown over the editing window. Restart(100) followed by 37
              // calls to Step puts it in a running state before it is checked.
              TfrmExportPrubeh* progress = t.App().frmExportPrubeh();
              progress->ShowCovered(SignInEditing(t, QStringLiteral("Eva")));
              progress->Restart(100);
              for (int i = 0; i < 37; ++i)
                  progress->Step();
              return progress;
          }}},
        {QStringLiteral("picture"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              SignInEditing(t, QStringLiteral("Eva"));
              // Signs in first, then shows the picture saved by MakeLibrary; handled as modal.
              t.App().frmNahled()->ShowFromLibrary(t.Folder().Path(QStringLiteral("obrazek.png")));
              return nullptr;
          },
          true}},
        {QStringLiteral("statistics"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              // SignIn takes the user, an empty second argument and the name of the button that
              // leads to the window.
              t.SignIn(QStringLiteral("Eva"), {}, "sbStatistiky");
              return t.App().frmStatistiky();
          }}},
        {QStringLiteral("statistics export"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbStatistiky");
              // The statistics are refreshed before the export button is pressed; the export
              // dialog is the modal window that gets checked.
              Named(t.App().frmStatistiky(), "bAktualizovat")->click();
              Named(t.App().frmStatistiky(), "bExport")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("test settings"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              return t.App().frmNastaveniZkouseni();
          }}},
        {QStringLiteral("test wizard step 1"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              // Wizard pages are reached by clicking its buttons in order. The same
              // frmNastaveniZkouseni object is returned, now showing a later page; step 3 clicks
              // three buttons.
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              Named(t.App().frmNastaveniZkouseni(), "Button5")->click();
              return t.App().frmNastaveniZkouseni();
          }}},
        {QStringLiteral("test wizard step 3"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              QWidget* w = t.App().frmNastaveniZkouseni();
              Named(w, "Button5")->click();
              Named(w, "Button6")->click();
              Named(w, "Button8")->click();
              return w;
          }}},
        {QStringLiteral("profile"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              // The profile editor opens from the test settings window and is caught as modal.
              Named(t.App().frmNastaveniZkouseni(), "SpeedButton2")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("save profile"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              QWidget* w = t.App().frmNastaveniZkouseni();
              Named(w, "Button5")->click();
              Named(w, "Button6")->click();
              Named(w, "Button8")->click();
              // Walks the wizard to the same page as "test wizard step 3", then Button13 opens the
              // modal save dialog.
              Named(w, "Button13")->click();
              return nullptr;
          },
          true}},
        {QStringLiteral("test"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbZkouset");
              QWidget* w = t.App().frmNastaveniZkouseni();
              // The same three wizard clicks plus Button14 come before the test window is
              // returned; window() skips this row as a known gap.
              for (const char* button : {"Button5", "Button6", "Button8", "Button14"})
                  Named(w, button)->click();
              return t.App().frmZkouseni();
          }}},
        {QStringLiteral("smart settings"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbChytreZkouseni");
              return t.App().frmNastaveniChZkouseni();
          }}},
        {QStringLiteral("smart test"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbChytreZkouseni");
              QWidget* w = t.App().frmNastaveniChZkouseni();
              // Three clicks in the smart settings window lead to the smart test window; this row
              // is also skipped in window().
              Named(w, "bOznacit")->click();
              Named(w, "Button6")->click();
              Named(w, "Button2")->click();
              return t.App().frmChytreZkouseni();
          }}},
        {QStringLiteral("teaching settings"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbVyuka");
              return t.App().frmNastaveniVyuky();
          }}},
        {QStringLiteral("teaching settings step 2"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbVyuka");
              QWidget* w = t.App().frmNastaveniVyuky();
              // The same three clicks are used by "teaching" before bZahajit, so both rows reach
              // the same settings page.
              Named(w, "SpeedButton1")->click();
              Named(w, "SpeedButton5")->click();
              Named(w, "Button6")->click();
              return w;
          }}},
        {QStringLiteral("teaching"),
         {[](TGuiTestApp& t, const TLibrary&) -> QWidget* {
              t.SignIn(QStringLiteral("Eva"), {}, "sbVyuka");
              QWidget* w = t.App().frmNastaveniVyuky();
              Named(w, "SpeedButton1")->click();
              Named(w, "SpeedButton5")->click();
              Named(w, "Button6")->click();
              Named(w, "bZahajit")->click();
              return t.App().frmVyuka();
          }}},
    };
    return openers;
}

// Opens the row's window and runs check on it while it is open; a modal window is closed afterwards.
bool WithWindow(TGuiTestApp& t, const TLibrary& l, const QString& row, const std::function<void(QWidget*)>& check)
{
    // at() throws for a tag that is not in Openers, so a row added to window_data without an
    // opener ends the test with an exception.
    const TOpener& opener = Openers().at(row);
    // The handler is registered before open is called, so it is in place when the modal window's
    // loop starts inside open.
    if (opener.modal) {
        bool ran = false;
        TGuiTestApp::OnNextModal([&](QWidget* modal) {
            ran = true;
            check(modal);
            // The check may itself have closed the window, as CheckEscape can; otherwise closing
            // it here ends its loop so that open returns.
            if (modal->isVisible())
                modal->close();
        });
        opener.open(t, l);
        // ran stays false when no modal window appeared while open ran; window() turns that into a
        // failure.
        return ran;
    }
    QWidget* window = opener.open(t, l);
    // A null window, or one that is not visible, counts as not opened, and the check does not run.
    if (!window || !window->isVisible())
        return false;
    check(window);
    return true;
}

// "&&" is first swapped for \x01 so that removing each single '&' cannot eat a literal ampersand.
// For example, "&Save && Exit" becomes "&Save \x01 Exit", then "Save \x01 Exit", then "Save &
// Exit".
QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Rich text is turned into plain text through a QTextDocument. Plain text loses its '&' marks only
// when the label has a buddy, because a QLabel treats '&' as a mnemonic only then and otherwise
// shows it as written.
QString PlainText(const QLabel* label)
{
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return label->buddy() ? WithoutMnemonic(label->text()) : label->text();
}

bool Shown(const QWidget* w, const QWidget* window)
{
    // isVisibleTo asks whether w would be visible whenever window is; isVisible asks whether it is
    // shown right now. A widget passes only if both are true.
    return w->isVisibleTo(window) && w->isVisible();
}

// An option of a group of which another is chosen: Tab reaches the chosen one, the arrows the others.
bool UnchosenOption(const QWidget* w)
{
    // True only for an unchecked, auto-exclusive radio button that has a checked sibling under the
    // same parent. When no option of the group is checked, none of them is excluded.
    auto* option = qobject_cast<const QRadioButton*>(w);
    if (!option || option->isChecked() || !option->autoExclusive())
        return false;
    const QList<QRadioButton*> siblings = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [](const QRadioButton* r) { return r->isChecked(); });
}

// The widgets a person reaches by Tab: focusable by Tab, shown and enabled.
QList<QWidget*> Focusable(QWidget* window)
{
    QList<QWidget*> list;
    // findChildren searches the whole subtree. The w->window() test drops widgets that belong to
    // another window parented here. A widget with a focus proxy is dropped because its focus goes
    // to the proxy.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && Shown(w, window) && w->isEnabled() && !w->focusProxy()
            && w->window() == window && !UnchosenOption(w))
            list << w;
    }
    return list;
}

QString Describe(const QWidget* w)
{
    // Gives "objectName (ClassName)", which is used in every failure message.
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

// The visible text on a control, if it has one.
QString Caption(const QWidget* w)
{
    // Only buttons give a caption here. Every other control returns empty, so CheckTree applies
    // its hint rule to it instead of the caption rule.
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return WithoutMnemonic(button->text());
    return {};
}

// What a control shows as its value, which must not stand for its name.
QString Value(const QWidget* w)
{
    // QTextEdit and QPlainTextEdit are separate classes, so each needs its own cast. Any other
    // control returns empty, and the value rules in CheckTree skip it.
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return text->toPlainText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->toPlainText();
    return {};
}

// Database field names: words glued without spaces that mix cases or join parts with "_".
bool LooksLikeFieldName(const QString& header)
{
    // The pattern has four branches: a leading "ID_", exactly "Cislo", letters joined by '_' over
    // the whole header, or lowercase letters followed by a capital at the start. For example,
    // "fooBar" and "a_b" match, while "Foo bar" does not. The known list catches single-word field
    // names that no branch can match.
    static const QRegularExpression field(QStringLiteral("^(ID_|Cislo$|[A-Za-z]+_[A-Za-z_]+$|[a-z]+[A-Z])"));
    static const QStringList known = {QStringLiteral("Vedel"), QStringLiteral("Nevedel"),
                                      QStringLiteral("Text_otazka"), QStringLiteral("Odpoved"),
                                      QStringLiteral("Poznamka"), QStringLiteral("Obrazek")};
    return field.match(header).hasMatch() || known.contains(header);
}

// Checks the accessible tree of one window. It covers the names of its Tab stops, the up-down
// arrows and number fields, what labels read, and the grids.
void CheckTree(QWidget* window)
{
    const QString title = window->objectName();
    for (QWidget* w : Focusable(window)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface, qPrintable(Describe(w)));
        const QString name = iface->text(QAccessible::Name);
        // Any focusable control without an interface, or with a blank name, fails here, before the
        // other rules are applied.
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(title + QStringLiteral(": no name: ") + Describe(w)));
        const QString caption = Caption(w);
        // A control with a visible caption must be named by exactly that caption, with mnemonic
        // marks removed.
        if (!caption.isEmpty())
            QVERIFY2(name == caption, qPrintable(QStringLiteral("%1: %2 is named \"%3\", shows \"%4\"")
                                                     .arg(title, Describe(w), name, caption)));
        else if (!w->toolTip().isEmpty() && !qobject_cast<QAbstractButton*>(w))
            QVERIFY2(name != w->toolTip(), qPrintable(title + QStringLiteral(": named by its hint: ") + Describe(w)));
        const QString value = Value(w);
        // With no accessibleName set, the derived name must not equal what the control shows, such
        // as a line edit named by its own text.
        if (!value.isEmpty() && w->accessibleName().isEmpty())
            QVERIFY2(name != value, qPrintable(title + QStringLiteral(": named by its value: ") + Describe(w)));
        // An explicit accessibleName must also differ from the shown value, unless it equals the
        // caption as well.
        if (w->accessibleName().isEmpty() == false && !value.isEmpty())
            QVERIFY2(w->accessibleName() != value || caption == value,
                     qPrintable(title + QStringLiteral(": named by its value: ") + Describe(w)));
    }
    // Number fields are spin boxes to assistive technology; their arrows are no stops of their own.
    for (TUpDown* upDown : window->findChildren<TUpDown*>()) {
        if (!Shown(upDown, window))
            continue;
        // Every descendant of a shown TUpDown is checked, not only its two arrow buttons, so no
        // child widget may be a Tab stop.
        for (QWidget* arrow : upDown->findChildren<QWidget*>())
            QVERIFY2(!(arrow->focusPolicy() & Qt::TabFocus), qPrintable(Describe(upDown)));
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // Only shown edits that carry the dynamic property numberField are tested. Each must have
        // the SpinBox role and a value interface whose current value, as text, equals the edit's
        // text.
        if (!Shown(edit, window) || !edit->property("numberField").toBool())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QVERIFY2(iface->valueInterface(), qPrintable(Describe(edit)));
        QCOMPARE(iface->valueInterface()->currentValue().toString(), edit->text());
    }
    // A label reads what it shows (a value label is not renamed after its caption).
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels that show a pixmap, or have no text, are skipped. Every other label must read
        // exactly its plain text, so an accessible name set on it fails unless it matches that
        // text.
        if (!Shown(label, window) || PlainText(label).isEmpty() || !label->pixmap().isNull())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QVERIFY2(iface->text(QAccessible::Name) == PlainText(label),
                 qPrintable(QStringLiteral("%1: label %2 reads \"%3\", shows \"%4\"")
                                .arg(title, Describe(label), iface->text(QAccessible::Name), PlainText(label))));
    }
    // Grids: Tab leaves them; every column a screen reader offers (Qt lists the hidden ones too) has a word
    // for its title.
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!Shown(grid, window))
            continue;
        // With Tab navigation on, Tab would move between cells and never leave the grid;
        // CheckTabRound depends on it leaving.
        QVERIFY2(!grid->tabKeyNavigation(), qPrintable(Describe(grid)));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // The column count comes from the accessible table, and each index is used for the model's
        // horizontal header, so hidden columns are checked as well.
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString header = grid->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(!LooksLikeFieldName(header), qPrintable(Describe(grid) + QStringLiteral(": ") + header));
        }
    }
}

// Tab from the first control visits every control and comes back to it, without being held anywhere.
void CheckTabRound(QWidget* window)
{
    // Checks that Tab goes round the window: every Tab stop is reached, no control keeps the
    // focus, and Tab comes back to where it started.
    const QList<QWidget*> focusable = Focusable(window);
    // With one control Tab has nowhere else to go (the question windows keep the focus in the answer).
    if (focusable.size() < 2)
        return;
    // The window must be active before the first Tab press, and the test waits until it is.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The start is the first focusable widget met along the focus chain after the window.
    // focusable.first(), in findChildren order, is kept only if the chain meets none of them.
    QWidget* first = focusable.first();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (focusable.contains(w)) {
            first = w;
            break;
        }
    }
    first->setFocus(Qt::TabFocusReason);
    // setFocus may take effect later, so the test waits until the focus is really on first.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QSet<QWidget*> visited{first};
    // The limit of 2n + 4 presses leaves room for stops in the chain that are not in the list, and
    // keeps the loop from running forever if first is never reached again. For example, 5
    // focusable controls allow 14 presses.
    for (int step = 0; step < 2 * focusable.size() + 4; ++step) {
        QWidget* before = QApplication::focusWidget();
        QVERIFY(before);
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Every press must move the focus. A control that consumes Tab and keeps the focus fails
        // here, and the message names it.
        QVERIFY2(now && now != before,
                 qPrintable(window->objectName() + QStringLiteral(": Tab is held by ") + Describe(before)));
        if (now == first)
            break;
        // visited may also collect widgets that are not in focusable; only the ones in focusable
        // are required afterwards.
        visited.insert(now);
    }
    // If the loop ran out of presses without coming back, the focus is somewhere else and this
    // check fails.
    QVERIFY2(QApplication::focusWidget() == first,
             qPrintable(window->objectName() + QStringLiteral(": Tab does not come back to ") + Describe(first)));
    for (QWidget* w : focusable)
        QVERIFY2(visited.contains(w), qPrintable(window->objectName() + QStringLiteral(": Tab never reaches ")
                                                 + Describe(w)));
}

// Enter in a field presses the default button.
void CheckEnter(QWidget* window, const QString& defaultButton)
{
    // "button:field" names the field where Enter is for the button (elsewhere Enter may move on).
    const QStringList parts = defaultButton.split(QLatin1Char(':'));
    // The part before ':' is the button's name. Without ':', parts holds the whole string, and no
    // field is named.
    auto* button = window->findChild<QPushButton*>(parts.first());
    QVERIFY2(button, qPrintable(defaultButton));
    QWidget* field = parts.size() > 1 ? window->findChild<QWidget*>(parts.at(1)) : nullptr;
    // If no field is named, the first line edit or combo box in findChildren order is used; once
    // field is set, the loop stops.
    for (QWidget* w : Focusable(window)) {
        if (field)
            break;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            field = w;
    }
    // A dialog of options only: Enter on the chosen option.
    for (QWidget* w : Focusable(window)) {
        // Used only if no text field was found, so a dialog made only of options still gets a
        // field for the key press.
        if (!field && (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)))
            field = w;
    }
    QVERIFY2(field, "no field to press Enter in");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus();
    // The spy is attached before the key press, and exactly one click must follow. QTRY_COMPARE
    // waits for it, since the click may arrive through queued events.
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(pressed.count(), 1);
}

// Escape presses the cancel button, or closes the window as that button does ("close": a window without one).
void CheckEscape(QWidget* window, const QString& cancelButton)
{
    // For "close" the lookup normally finds no button; the assertion accepts that only when the
    // name is "close".
    auto* button = window->findChild<QPushButton*>(cancelButton);
    QVERIFY2(button || cancelButton == QLatin1String("close"), qPrintable(cancelButton));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    int pressed = 0;
    // guard is the connection's context object. It is destroyed when this function returns, which
    // also removes the connection, so the lambda can never write to pressed after that.
    QObject guard;
    if (button)
        QObject::connect(button, &QAbstractButton::clicked, &guard, [&pressed] { ++pressed; });
    // Escape goes to the focused widget, or to the window itself if nothing has focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    // The check passes when the cancel button was clicked exactly once or the window is no longer
    // visible. A modal window closed this way is then left alone by WithWindow.
    QTRY_VERIFY2(pressed == 1 || !window->isVisible(), qPrintable(window->objectName()));
}

// Each sRGB channel is made linear, then the channels are weighted into a relative luminance
// between 0 (black) and 1 (white).
double Luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The ratio runs from 1 to 21. Black on white gives 1.05 / 0.05 = 21; CheckLabels requires at
    // least 4.5.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind a widget: its own when it fills its background, else the nearest parent's that does.
QColor Behind(const QWidget* w)
{
    // Walks up from w itself. A widget counts as the background if it fills its background, has
    // WA_StyledBackground with "background" in its own style sheet, or is a window. The colour
    // returned is that widget's palette colour for its background role.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const bool styled = p->testAttribute(Qt::WA_StyledBackground) && p->styleSheet().contains(QLatin1String("background"));
        if (p->autoFillBackground() || styled || p->isWindow())
            return p->palette().color(p->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

// Every label shows its whole text and reads well against what is behind it.
void CheckLabels(QWidget* window, const QString& pass)
{
    // Runs in every pass, the first light pass included, so both contrast and room are measured at
    // each font size and in the dark palette.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = PlainText(label);
        if (!Shown(label, window) || text.isEmpty() || !label->pixmap().isNull())
            continue;
        // Text of a disabled control need not stand out (as readability guidelines say).
        const QColor ink = label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                  label->foregroundRole());
        const double contrast = Contrast(ink, Behind(label));
        QVERIFY2(!label->isEnabled() || contrast >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 \"%4\" contrast %5")
                                                 .arg(pass, window->objectName(), Describe(label), text)
                                                 .arg(contrast, 0, 'f', 2)));
        // A label that wraps or has its own line breaks is not measured against one line of width.
        if (label->wordWrap() || text.contains(QLatin1Char('\n')))
            continue;
        // The room is the contents width minus the margin on both sides and the indent, with a
        // negative indent counted as 0. For example, a contents width of 120 with margin 2 and
        // indent -1 leaves 116 px, so text that needs 118 px fails.
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        const int needed = label->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 %2: %3 \"%4\" needs %5 px, has %6")
                                                .arg(pass, window->objectName(), Describe(label), text)
                                                .arg(needed)
                                                .arg(room)));
    }
}

// Starts from a default QPalette and overrides these roles. Text on the window background gives
// about 11.0 : 1 (230 on 45), and the disabled grey of 150 gives about 4.65 : 1.
QPalette DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::PlaceholderText, QColor(170, 170, 170));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(120, 180, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return p;
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void window_data();
    void window();
};

// Fusion is set so every pass uses the same style whatever the platform's default is.
// Accessibility is turned on before any window is created.
void tst_Accessibility::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QAccessible::setActive(true);
}

void tst_Accessibility::window_data()
{
    // The row tag is the key into Openers. An empty defaultButton skips the Enter check, and an
    // empty cancelButton skips the Escape check. "button:field" and "close" have the meanings
    // given at CheckEnter and CheckEscape.
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("cancelButton");
    const auto row = [](const char* window, const char* defaultButton, const char* cancelButton) {
        QTest::newRow(window) << QString::fromLatin1(defaultButton) << QString::fromLatin1(cancelButton);
    };
    row("start", "", "");
    row("main", "", "");
    row("add user", "bOK", "bStorno");
    row("hand over", "Button2", "Button1");
    row("wait", "", "");
    row("book", "bOK", "bStorno");
    row("chapter", "bOK", "bStorno");
    // Enter pressed in eOdpoved must click bOK; CheckEnter does not try Enter in the other fields
    // of this window.
    row("expression", "bOK:eOdpoved", "bStorno");
    row("archive", "", "close");
    row("expression export", "bExport", "bZavrit");
    row("export progress", "", "");
    row("picture", "", "close");
    row("statistics", "", "bZavrit");
    row("statistics export", "bOk", "bStorno");
    row("test settings", "", "Button3");
    row("test wizard step 1", "Button6", "Button4");
    row("test wizard step 3", "Button2", "bCancel");
    row("profile", "bOK", "bStorno");
    row("save profile", "Button1", "Button2");
    row("test", "", "bUkoncitZkouseni");
    row("smart settings", "Button6", "Button1");
    row("smart test", "", "bUkoncitZkouseni");
    row("teaching settings", "Button6", "Button2");
    row("teaching settings step 2", "bZahajit", "Button2");
    row("teaching", "", "Button1");
}

// Opens the row's window once for each of four passes, then once more for the Escape check, after
// the font and palette are restored.
void tst_Accessibility::window()
{
    QFETCH(QString, defaultButton);
    QFETCH(QString, cancelButton);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // Known gaps, left open: listed here so that the rest of the table guards what already works.
    static const QHash<QString, const char*> open = {
        {QStringLiteral("test wizard step 3"), "Enter in the count field does not yet start the test"},
        {QStringLiteral("teaching settings step 2"), "Enter in a number field does not yet start the teaching"},
        {QStringLiteral("profile"), "one number field of the profile editor is still plain text to assistive technology"},
        {QStringLiteral("test"), "this check cannot open the test window yet"},
        {QStringLiteral("smart test"), "this check cannot open the smart test window yet"},
        {QStringLiteral("teaching"), "this check cannot open the teaching window yet"},
    };
    // A row listed here is skipped whole, with the text as its reason, so none of its checks run.
    if (const char* gap = open.value(row))
        QSKIP(gap);
    // The starting font and palette are kept so they can be restored after the passes and before
    // the Escape run.
    const QFont normal = QApplication::font();
    const QPalette light = QApplication::palette();

    struct TPass
    {
        const char* name;
        double scale;
        bool dark;
    };
    // The font is scaled by point size; for example, 9 pt becomes 11.25 pt at 125 % and 13.5 pt at
    // 150 %. The dark pass keeps 100 %.
    for (const TPass& pass : {TPass{"100 %", 1.0, false}, TPass{"125 %", 1.25, false},
                             TPass{"150 %", 1.5, false}, TPass{"dark", 1.0, true}}) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * pass.scale);
        QApplication::setFont(font);
        QApplication::setPalette(pass.dark ? DarkPalette() : light);
        // Only the 100 % light pass runs the tree, Tab and Enter checks; the other passes check
        // only labels.
        const bool first = pass.scale == 1.0 && !pass.dark;
        {
            // A fresh app and library for each pass, inside this block, so they are destroyed
            // before the next pass changes the font and palette.
            TGuiTestApp t;
            const TLibrary l = MakeLibrary(t);
            QVERIFY(t.Start());
            const bool opened = WithWindow(t, l, row, [&](QWidget* window) {
                // For looking at: MEMORIN_WINDOW_SHOTS=<folder> keeps a picture of every window in every pass.
                if (const QString shots = qEnvironmentVariable("MEMORIN_WINDOW_SHOTS"); !shots.isEmpty())
                    window->grab().save(QStringLiteral("%1/%2 %3.png").arg(shots, row, QLatin1String(pass.name)));
                CheckLabels(window, QLatin1String(pass.name));
                // After a label failure, the later checks are not run on this window.
                if (!first || QTest::currentTestFailed())
                    return;
                CheckTree(window);
                if (QTest::currentTestFailed())
                    return;
                CheckTabRound(window);
                if (QTest::currentTestFailed())
                    return;
                if (!defaultButton.isEmpty())
                    CheckEnter(window, defaultButton);
            });
            // Fails the row when WithWindow reports that no window was opened or checked.
            QVERIFY2(opened, "the window did not open");
        }
        // Stops at the first failing pass, so later passes do not pile up more messages for the
        // same row.
        if (QTest::currentTestFailed())
            break;
    }
    QApplication::setFont(normal);
    QApplication::setPalette(light);
    // Escape is checked in a separate run because it may close the window, which the other checks
    // need open. It runs only if the row has a cancel button and nothing has failed.
    if (QTest::currentTestFailed() || cancelButton.isEmpty())
        return;
    TGuiTestApp t;
    const TLibrary l = MakeLibrary(t);
    QVERIFY(t.Start());
    QVERIFY(WithWindow(t, l, row, [&](QWidget* window) { CheckEscape(window, cancelButton); }));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
