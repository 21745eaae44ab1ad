#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The kinds of picture and sound files an expression may refer to, by file name extension (compared without
// regard to case). Every place that accepts or offers such files asks here: the expression editor's file
// dialogs, the picture preview, the sound device and the import of expressions.
namespace TMediaFormats {

// "bmp", "png", "jpg", "jpeg", "gif": BMP first, as the file dialog lists it first.
const QStringList& PictureSuffixes();
// "mp3", "wav", "ogg", "oga", "opus", "flac", "m4a", "aac".
const QStringList& SoundSuffixes();

bool IsPictureFile(const QString& path);
bool IsSoundFile(const QString& path);

// The image format a picture's extension promises ("bmp", "png", "jpeg", "gif"), empty for another file.
QByteArray PictureFormat(const QString& path);

// The filters of the file dialogs: one entry per kind, BMP (or MP3) first, then all accepted kinds together.
QString PictureDialogFilter();
QString SoundDialogFilter();

} // namespace TMediaFormats
