#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One record read from a file to import: the line of the file where it starts (from 1) and its fields.
// problem is set when the record itself is broken (an unterminated quote, say); it is then skipped.
struct TImportRecord
{
    int line = 0;
    QStringList fields;
    QString chapter; // from the file's own structure (a lesson, a chapter line); empty when none
    QString problem;
};

// What a reader found in a file: the column captions and the records. error is a Czech message when the
// file cannot be read at all; the records are then empty.
struct TImportTable
{
    QStringList columns;
    QVector<TImportRecord> records;
    QString error;
    // Only the start of the file was read (a preview); the records are the first ones.
    bool partial = false;
};
