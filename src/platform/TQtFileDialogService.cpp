#include "platform/TQtFileDialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

QString TQtFileDialogService::OpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString TQtFileDialogService::OpenPicture(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString TQtFileDialogService::SaveFile(const QString& title, const QString& folder, const QString& fileName,
                                       const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QDir(folder).filePath(fileName),
                                        filter);
}

bool TQtDocumentOpener::Open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
