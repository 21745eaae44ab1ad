#pragma once

#include "TGuiTestApp.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TSchema.h"
#include "library/TfrmHlavni.h"
#include "teaching/TfrmNastaveniVyuky.h"
#include "teaching/TfrmVyuka.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSqlRecord>
#include <QTest>

// A program folder with one user and one book, the teaching settings reached from the start window, and the
// clock's timers driven by the test.
class TTeachingFixture
{
public:
    struct BookOptions
    {
        bool textOtazka = true;
        bool prohodit = false;
        QString nazevOtazka = QStringLiteral("Slovo");
        QString nazevOdpoved = QStringLiteral("Překlad");
    };

    TTeachingFixture()
    {
        eva = t.Folder().AddUser(QStringLiteral("Eva"));
        book = t.Folder().AddBook({QStringLiteral("Slovíčka"), eva});
        chapter = t.Folder().AddChapter(eva, book, QStringLiteral("Lekce 1"));
    }

    void SetBookOptions(const BookOptions& options)
    {
        t.Fixture().Exec(
            QStringLiteral("UPDATE Knihy SET Text_otazka=?, Prohodit=?, Nazev_otazka=?, Nazev_odpoved=?"
                           " WHERE Cislo=?"),
            {options.textOtazka, options.prohodit, options.nazevOtazka, options.nazevOdpoved, book});
    }

    int AddExpression(const QString& question, const QString& answer, const QString& sound = {},
                      const QString& picture = {})
    {
        const int cislo = t.Folder().AddExpression(eva, book, chapter, question, answer);
        t.Fixture().Exec(
            QStringLiteral("UPDATE %1 SET Zvuk=?, Obrazek=? WHERE Cislo=?").arg(TSchema::Expressions(eva)),
            {sound, picture, cislo});
        return cislo;
    }

    // Expressions "otázka i" / "odpověď i", i from 1: their answers sort in this order for up to nine of
    // them.
    void AddNumbered(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddExpression(QStringLiteral("otázka %1").arg(i), QStringLiteral("odpověď %1").arg(i));
    }

    TClock& Clock() { return t.Folder().Services().clock; }

    bool Start()
    {
        Clock().UseManualTimers();
        return t.Start();
    }

    // Signs Eva in through the start window's teaching entry.
    TfrmNastaveniVyuky* OpenSettings()
    {
        t.SignIn(QStringLiteral("Eva"), {}, "sbVyuka");
        return t.App().frmNastaveniVyuky();
    }

    // Step 1 with the only book chosen, then "Další >".
    void ChooseAndNext(TfrmNastaveniVyuky* settings)
    {
        Control<QComboBox>(settings, "cbKniha")->setCurrentIndex(0);
        Control<QAbstractButton>(settings, "Button6")->click();
    }

    // Step 2 with group size, passes and display time typed in, then "Zahájit výuku".
    TfrmVyuka* StartTeaching(TfrmNastaveniVyuky* settings, int groupSize, int passes, int seconds,
                             int answerField = 0)
    {
        Control<QLineEdit>(settings, "eBlokPo")->setText(QString::number(groupSize));
        Control<QLineEdit>(settings, "eOpakovat")->setText(QString::number(passes));
        Control<QLineEdit>(settings, "eInterval")->setText(QString::number(seconds));
        Control<QComboBox>(settings, "cbOdpoved")->setCurrentIndex(answerField);
        Control<QAbstractButton>(settings, "bZahajit")->click();
        return t.App().frmVyuka();
    }

    // The whole way from the start window to the first memorising step.
    TfrmVyuka* Teach(int groupSize, int passes, int seconds, int answerField = 0)
    {
        TfrmNastaveniVyuky* settings = OpenSettings();
        ChooseAndNext(settings);
        return StartTeaching(settings, groupSize, passes, seconds, answerField);
    }

    // Types the answer into eOdpoved2 and presses Enter.
    static void Answer(TfrmVyuka* window, const QString& text)
    {
        auto* box = Control<QLineEdit>(window, "eOdpoved2");
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    template <typename T> static T* Control(QWidget* window, const char* name)
    {
        return TGuiTestApp::Control<T>(window, name);
    }

    static QString Text(QWidget* window, const char* name)
    {
        if (auto* label = window->findChild<QLabel*>(QLatin1String(name)))
            return label->text();
        if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name)))
            return edit->text();
        return QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    static bool Shown(QWidget* window, const char* name)
    {
        QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
        return control && control->isVisible();
    }

    // Rows of the expression table as text: what a run must leave untouched.
    QStringList ExpressionRows()
    {
        QStringList rows;
        QSqlQuery q = t.Fixture().Exec(
            QStringLiteral("SELECT * FROM %1 ORDER BY Cislo").arg(TSchema::Expressions(eva)));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    int AnswerLogRows()
    {
        return t.Fixture()
            .Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(eva)))
            .toInt();
    }

    TGuiTestApp t;
    int eva = 0;
    int book = 0;
    int chapter = 0;
};
