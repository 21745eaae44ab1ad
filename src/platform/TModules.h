#pragma once

#include <QString>
#include <QtGlobal>

// Parts of the program that pull in large libraries (sound, charts) live in modules beside the executable and
// are loaded on first use, so that starting the program does not map and relocate those libraries.
namespace TModules {

// The folder modules are loaded from: the executable's folder, unless a test has set another one.
QString Folder();
// Tests load the modules of the build, or none at all; an empty folder restores the executable's.
void SetFolder(const QString& folder);

// The entry point of a module (the file <module>.so in Folder()), or nullptr with the Czech reason in why.
// A module stays loaded until the program ends.
QFunctionPointer Resolve(const QString& module, const char* symbol, QString* why);

} // namespace TModules
