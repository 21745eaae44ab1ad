#pragma once

#include "TGuiTestApp.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "testing/TfrmNastaveniZkouseni.h"
#include "testing/TfrmZkouseni.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <functional>

// Helpers shared by the tests of testing by criteria.
namespace TestingKit {

inline QAbstractButton* Button(QWidget* window, const char* name)
{
    return TGuiTestApp::Control<QAbstractButton>(window, name);
}

inline void Click(QWidget* window, const char* name)
{
    QAbstractButton* button = Button(window, name);
    QVERIFY2(button && button->isEnabled(), name);
    button->click();
}

inline QString Text(QWidget* window, const char* name)
{
    if (auto* label = window->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (auto* memo = window->findChild<QPlainTextEdit*>(QLatin1String(name)))
        return memo->toPlainText();
    return QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

inline QLineEdit* Edit(QWidget* window, const char* name)
{
    return TGuiTestApp::Control<QLineEdit>(window, name);
}

inline QColor Colour(QWidget* window, const char* name)
{
    return TGuiTestApp::Control<QLabel>(window, name)->palette().color(QPalette::WindowText);
}

// The page the settings dialog shows: pProfily, Panel3, Panel6 or Panel12.
inline QString Page(TfrmNastaveniZkouseni* settings)
{
    return settings->findChild<QStackedWidget*>()->currentWidget()->objectName();
}

// Leaving an edit, as a click elsewhere does.
inline void Leave(QWidget* edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

inline void Enter(QWidget* edit)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &in);
}

// Types a text into an edit as the user does (the up-down follows the typing).
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// Signs the user in through the start window's sbZkouset and returns the test settings dialog.
inline TfrmNastaveniZkouseni* OpenSettings(TGuiTestApp& t, const QString& name)
{
    t.SignIn(name, {}, "sbZkouset");
    return t.App().frmNastaveniZkouseni();
}

// Step 1 of the wizard with the book chosen by its title.
inline void ChooseBook(TfrmNastaveniZkouseni* settings, const QString& title)
{
    auto* books = TGuiTestApp::Control<QComboBox>(settings, "cbKniha");
    books->setCurrentIndex(books->findText(title));
}

// From the profile page through the wizard's three steps with its defaults, to step 3.
inline void WizardToStep3(TfrmNastaveniZkouseni* settings, const QString& title)
{
    Click(settings, "Button5");
    ChooseBook(settings, title);
    Click(settings, "Button6");
    Click(settings, "Button8");
}

// Types an answer and presses Enter in the test window.
inline void Answer(TfrmZkouseni* test, const QString& text)
{
    QLineEdit* box = Edit(test, "eOdpoved");
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline int Scalar(TDataStore& store, const QString& sql, const QVariantList& values = {})
{
    return store.Scalar(sql, values).toInt();
}

// The counters of an expression: Pocet_zkouseni, Spravne, Uspesnost.
inline QList<int> Counters(TDataStore& store, int creator, int expression)
{
    QSqlQuery q = store.Exec(QStringLiteral("SELECT Pocet_zkouseni, Spravne, Uspesnost FROM %1 WHERE Cislo=?")
                                 .arg(TSchema::Expressions(creator)),
                             {expression});
    return q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()} : QList<int>{};
}

inline void SetExpression(TDataStore& store, int creator, int expression, const QString& assignments,
                          const QVariantList& values)
{
    QVariantList all = values;
    all << expression;
    store.Exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE Cislo=?").arg(TSchema::Expressions(creator), assignments),
        all);
}

// One way of driving a modal dialog for every test (tests/support).
using ::WithDialog;

} // namespace TestingKit
