#pragma once

#include <QString>

// One row of the working table temp: an expression copied for a run.
struct TTestItem
{
    int cislo = 0; // the expression's Cislo in Vyrazy_<creator>
    int idKapitola = 0;
    QString textOtazka;
    QString odpoved;
    QString poznamka;
    QString zvuk;
    QString obrazek;
    int uroven = 0; // smart runs only
    QString priste; // smart runs only: the due date as text
};

// How one question is put: decided from the expression and what the run shows.
struct TQuestionView
{
    QString question;       // the text the question row shows
    bool textShown = false; // false: the question row shows TQuestionView::TextOff() instead
    bool playSound = false;
    bool showPicture = false;
    QString soundFile;
    QString pictureFile;
    QString note;

    static QString TextOff() { return QStringLiteral("( textová otázka je vypnuta )"); }
    QString QuestionRowText() const { return textShown ? question : TextOff(); }
};
