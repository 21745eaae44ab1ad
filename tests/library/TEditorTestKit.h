#pragma once

#include "TLibraryTestKit.h"
#include "data/TSchema.h"
#include "library/TfrmPridatVyraz.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableView>
#include <QVariantMap>
#include <functional>

// The question types of a book.
struct TQuestionTypes
{
    bool text = true;
    bool sound = true;
    bool picture = true;
};

// Eva's book "Angličtina" (book 5, designations "anglicky" / "česky") with the chapter "Lekce 1" (chapter 3)
// holding the expression pes / dog, the files supplied with the program in the program folder, and helpers
// to drive the expression editor opened from the main window.
struct TEditorFixture
{
    using Types = TQuestionTypes;

    TGuiTestApp t;
    int eva = 0;
    int book = 0;
    int chapter = 0;
    int pes = 0;
    int fillerChapter = 0;
    TfrmHlavni* main = nullptr;

    explicit TEditorFixture(Types types = {})
    {
        TTestFolder& f = t.Folder();
        eva = f.AddUser(QStringLiteral("Eva"));
        // Archived books and a chapter before the real ones, so that user, book and chapter numbers differ.
        int firstFiller = 0;
        for (int i = 1; i <= 4; ++i) {
            const int filler =
                f.AddBook({.title = QStringLiteral("Archiv %1").arg(i), .owner = eva, .archived = true});
            if (i == 1)
                firstFiller = filler;
        }
        book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
        fillerChapter = f.AddChapter({.creator = eva, .book = firstFiller, .name = QStringLiteral("Stará")});
        f.AddChapter({.creator = eva, .book = firstFiller, .name = QStringLiteral("Starší")});
        chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce 1")});
        t.Fixture().Exec(QStringLiteral("UPDATE Knihy SET Nazev_otazka='anglicky', Nazev_odpoved='česky',"
                                        " Text_otazka=?, Zvuk_otazka=?, Obrazek_otazka=? WHERE Cislo=?"),
                         {types.text, types.sound, types.picture, book});
        pes = f.AddExpression({.creator = eva,
                               .book = book,
                               .chapter = chapter,
                               .question = QStringLiteral("pes"),
                               .answer = QStringLiteral("dog")});

        const QString resources = QStringLiteral(MEMORIN_RESOURCES);
        QDir().mkpath(f.Path(QStringLiteral("UserSounds")));
        for (const char* file : {"UserSounds/example.wav", "zvuk.bmp", "zvuk_2.bmp"})
            QFile::copy(resources + QLatin1Char('/') + QLatin1String(file), f.Path(QLatin1String(file)));
    }

    bool Start()
    {
        if (!t.Start())
            return false;
        main = LibraryTestKit::SignInEditing(t, QStringLiteral("Eva"));
        return main && main->isVisible();
    }

    TfrmPridatVyraz* Editor() { return t.App().frmPridatVyraz(); }
    TScriptedMessages& Messages() { return t.Messages(); }
    QAbstractButton* MainButton(const char* name) const
    {
        return TGuiTestApp::Control<QAbstractButton>(main, name);
    }

    // Opens the editor with a button of the main window and runs action while it is open; the editor is
    // closed afterwards if the action left it open. False when it did not open.
    bool Open(const char* opener, const std::function<void(TfrmPridatVyraz*)>& action)
    {
        return LibraryTestKit::WithDialog(MainButton(opener), [&](QDialog* dialog) {
            auto* editor = qobject_cast<TfrmPridatVyraz*>(dialog);
            if (!editor)
                qWarning("the modal window is %s", qPrintable(dialog->objectName()));
            else
                action(editor);
        });
    }

    QString SoundFolder() { return t.Folder().Path(QStringLiteral("UserSounds/Eva")); }
    QString SoundFile(int n) { return SoundFolder() + QStringLiteral("/%1.wav").arg(n); }

    // A file of the program folder with some content; it need not be a playable sound.
    QString File(const QString& name, const QByteArray& content = QByteArray("not really a sound"))
    {
        const QString path = t.Folder().Path(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    QString Bitmap(const QString& name, int width, int height)
    {
        const QString path = t.Folder().Path(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x40, 0x80, 0xc0));
        image.save(path, "BMP");
        return path;
    }

    // A row of Vyrazy_<eva> by its number, column name to value; empty when there is no such row.
    QVariantMap Row(int cislo)
    {
        QSqlQuery q = t.Fixture().Exec(
            QStringLiteral("SELECT * FROM %1 WHERE Cislo=?").arg(TSchema::Expressions(eva)), {cislo});
        // Keyed by the names as the schema writes them (the server reports them in lower case).
        static const char* const columns[] = {"Cislo",  "Text_otazka", "Odpoved",         "Poznamka",
                                              "Zvuk",   "Obrazek",     "ID_kapitola",     "ID_kniha",
                                              "ID",     "Posledni_zkouseni", "Pocet_zkouseni", "Spravne",
                                              "Uspesnost", "Uroven",   "Priste"};
        QVariantMap row;
        if (q.next()) {
            const QSqlRecord record = q.record();
            for (const char* column : columns) {
                const int i = record.indexOf(QLatin1String(column));
                if (i >= 0)
                    row.insert(QLatin1String(column), q.value(i));
            }
        }
        return row;
    }
    int Expressions()
    {
        return LibraryTestKit::Count(
            t.Fixture(), QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(eva)));
    }
    int LastExpression()
    {
        return t.Fixture()
            .Scalar(QStringLiteral("SELECT max(Cislo) FROM %1").arg(TSchema::Expressions(eva)))
            .toInt();
    }
};

namespace EditorTestKit {

inline QLineEdit* Field(QWidget* dialog, const char* name)
{
    return TGuiTestApp::Control<QLineEdit>(dialog, name);
}

inline QAbstractButton* Button(QWidget* dialog, const char* name)
{
    return TGuiTestApp::Control<QAbstractButton>(dialog, name);
}

inline const char* const kFields[] = {"eOtazka", "eOdpoved", "ePoznamka", "eZvuk", "eObrazek"};

// The five fields, question first.
inline QStringList Fields(QWidget* dialog)
{
    QStringList texts;
    for (const char* name : kFields)
        texts << Field(dialog, name)->text();
    return texts;
}

inline void Fill(QWidget* dialog, const QStringList& texts)
{
    for (int i = 0; i < 5 && i < texts.size(); ++i)
        Field(dialog, kFields[i])->setText(texts.at(i));
}

inline QString Status(QWidget* dialog)
{
    return TGuiTestApp::Control<QLabel>(dialog, "Label6")->text();
}

} // namespace EditorTestKit
