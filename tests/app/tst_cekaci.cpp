/*
 * Checks the wait window. ShowWait takes a code and an optional user name, makes the window
 * visible at a fixed size and writes the message for that code into Label2, while Label1 keeps its
 * fixed line. A code with no text of its own leaves the previous message in place. Pressing the
 * left button anywhere on the window's labels or panel and moving the pointer drags the window,
 * the right button does not, and releasing the button ends the drag.
 */
#include "app/TfrmCekaci.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

class tst_Cekaci : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void unknownCodeKeepsText();
    void drag_data();
    void drag();
};

void tst_Cekaci::texts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("Probíhá přihlašování uživatele Eva");
    QTest::newRow("1") << 1 << QStringLiteral("Probíhá mazání uživatele Eva");
    QTest::newRow("2") << 2 << QStringLiteral("Probíhá přidávání uživatele Eva");
    QTest::newRow("3") << 3 << QStringLiteral("Probíhá úprava uživatele Eva");
    QTest::newRow("14") << 14 << QStringLiteral("Probíhá načítání seznamu knih");
    QTest::newRow("15") << 15 << QStringLiteral("Probíhá ukládání provedených změn");
}

void tst_Cekaci::texts()
{
    // Each row gives a code and the full message expected for it. The user name is filled in only
    // by codes whose text mentions a user.
    QFETCH(int, code);
    QFETCH(QString, text);
    TfrmCekaci wait;
    wait.ShowWait(code, QStringLiteral("Eva"));
    QVERIFY(wait.isVisible());
    QCOMPARE(wait.findChild<QLabel*>(QStringLiteral("Label2"))->text(), text);
    QCOMPARE(wait.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Prosím, čekejte..."));
    // The size is the same for every code, so a longer message must not resize the window.
    QCOMPARE(wait.size(), QSize(327, 58));
}

void tst_Cekaci::unknownCodeKeepsText()
{
    TfrmCekaci wait;
    // No name is passed here, which code 14 does not need; this sets a known message before the
    // unknown code is tried.
    wait.ShowWait(14);
    // Code 7 has no text in the table, so Label2 must still read the message of code 14.
    wait.ShowWait(7, QStringLiteral("Eva"));
    QCOMPARE(wait.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Probíhá načítání seznamu knih"));
    // A known code after an unknown one updates the label again, with the new name.
    wait.ShowWait(1, QStringLiteral("Petr"));
    QCOMPARE(wait.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Probíhá mazání uživatele Petr"));
}

void tst_Cekaci::drag_data()
{
    QTest::addColumn<QString>("grip");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    // Every part of the window that the person may grab starts a left-button drag; only the button
    // decides whether the window moves.
    QTest::newRow("left on message") << QStringLiteral("Label2") << int(Qt::LeftButton) << true;
    QTest::newRow("left on fixed line") << QStringLiteral("Label1") << int(Qt::LeftButton) << true;
    QTest::newRow("left on panel") << QStringLiteral("Panel1") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << QStringLiteral("Label2") << int(Qt::RightButton) << false;
}

void tst_Cekaci::drag()
{
    QFETCH(QString, grip);
    QFETCH(int, button);
    QFETCH(bool, moves);
    TfrmCekaci wait;
    wait.ShowWait(14);
    // The grip is looked up by object name among the window's children, so a renamed control fails
    // here rather than silently testing nothing.
    QWidget* target = wait.findChild<QWidget*>(grip);
    QVERIFY(target);
    const QPoint start = wait.pos();
    const auto b = Qt::MouseButton(button);
    // The local position is recomputed from the global one at each send, because the target moves
    // with the window while it is dragged. Move events carry Qt::NoButton as their own button and
    // report the pressed one only in the held buttons, as real moves do.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : b,
                      held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The press lands 5 pixels inside the target's corner, so it falls on the grip itself.
    const QPoint g0 = target->mapToGlobal(QPoint(5, 5));
    send(QEvent::MouseButtonPress, g0, b);
    send(QEvent::MouseMove, g0 + QPoint(30, 20), b);
    send(QEvent::MouseMove, g0 + QPoint(40, 25), b);
    send(QEvent::MouseButtonRelease, g0 + QPoint(40, 25), Qt::NoButton);
    // The window must end up moved by the pointer's whole travel since the press, (40, 25), and
    // not by the sum of the two steps, which would be (70, 45).
    QCOMPARE(wait.pos(), moves ? start + QPoint(40, 25) : start);
    // Once released, moving the pointer no longer drags.
    send(QEvent::MouseMove, g0 + QPoint(90, 90), Qt::NoButton);
    // The move after release carries no held button, so a window that stopped tracking on release
    // keeps its position.
    QCOMPARE(wait.pos(), moves ? start + QPoint(40, 25) : start);
}

QTEST_MAIN(tst_Cekaci)
#include "tst_cekaci.moc"
