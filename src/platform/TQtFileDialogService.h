#pragma once

#include "platform/TFileDialogService.h"

// Real file dialogs and the system's document viewer.
class TQtFileDialogService : public TFileDialogService
{
public:
    QString OpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString OpenPicture(const QString& title, const QString& folder, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& folder, const QString& fileName,
                     const QString& filter) override;
};

class TQtDocumentOpener : public TDocumentOpener
{
public:
    bool Open(const QString& path) override;
};
