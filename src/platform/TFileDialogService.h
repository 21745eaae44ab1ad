#pragma once

#include <QString>

// Standard open and save dialogs; an empty result means the user cancelled.
class TFileDialogService
{
public:
    virtual ~TFileDialogService() = default;

    virtual QString OpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString OpenPicture(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString SaveFile(const QString& title, const QString& folder, const QString& fileName,
                             const QString& filter) = 0;
};

// Opens a document with the system's default viewer (the help).
class TDocumentOpener
{
public:
    virtual ~TDocumentOpener() = default;
    virtual bool Open(const QString& path) = 0;
};
