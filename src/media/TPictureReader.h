#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads the picture of an expression: a BMP, PNG, JPEG or GIF file (the format its extension names; the
// first frame of an animation). A picture larger than the bound is scaled down while it is decoded, so that
// a large photo never lies in memory at full size.
namespace TPictureReader {

// The picture, or a null image for a file that is not a whole picture of the format its extension names
// (unknown extension, another format, damaged or cut off).
QImage Read(const QString& path, const QSize& bound);

// The bytes hold a picture of the format ("bmp", "png", "jpeg", "gif") up to its end: its last part is there.
// Decoders fill a cut-off picture with grey and say nothing, so the end is looked for here.
bool Complete(const QByteArray& format, const QByteArray& bytes);

} // namespace TPictureReader
