#pragma once

#include "data/TBookTable.h"
#include "questions/TAnswerChecker.h"

#include <QList>
#include <QString>

// Everything a run of questions needs to know, produced by a settings dialog and handed to a run window as a
// value: the run window never reads the dialog's controls.
struct TTestSettings
{
    int user = 0;            // the signed-in user: whose answer log Zkouseni_<user> a counted test writes
    int book = 0;            // Knihy.Cislo
    int creator = 0;         // Knihy.ID_user: whose Vyrazy_<creator> holds the expressions
    QString questionCaption; // Knihy.Nazev_otazka
    QString answerCaption;   // Knihy.Nazev_odpoved
    bool bookHasText = true; // Knihy.Text_otazka: the question row is part of the layout
    TAnswerTolerances tolerances;
    QList<int> chapters;

    int direction = 0; // 0: asks Text_otazka and expects Odpoved; any other value: the other way round
    bool textOn = true;
    bool soundOn = true;
    bool pictureOn = true;
    bool notesOn = true;
    int count = 0;       // how many expressions to ask
    bool counted = true; // false: a dry run, which writes nothing

    bool Swapped() const { return direction != 0; }
    // The captions of the question and answer rows, by direction.
    QString QuestionRowCaption() const { return Swapped() ? answerCaption : questionCaption; }
    QString AnswerRowCaption() const { return Swapped() ? questionCaption : answerCaption; }

    // Takes the number, creator, captions, text option and tolerances from the book's row.
    void ApplyBook(const TBookRow& row)
    {
        book = row.cislo;
        creator = row.idUser;
        questionCaption = row.nazevOtazka;
        answerCaption = row.nazevOdpoved;
        bookHasText = row.textOtazka;
        tolerances.Chyby_diakritika = row.chybyDiakritika;
        tolerances.Chyby_iy = row.chybyIy;
        tolerances.Chyby_tecka = row.chybyTecka;
        tolerances.Chyby_pismena = row.chybyPismena;
        tolerances.Chyby_pismenaZ = row.chybyPismenaZ;
        tolerances.Chyby_mezery = row.chybyMezery;
    }
};
