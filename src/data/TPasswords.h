#pragma once

#include <QString>

// Stored passwords: Argon2id with a fresh salt each time, in libsodium's text form ("$argon2id$...").
// libsodium is loaded when a password is first hashed or checked, not at start-up. When it cannot be loaded,
// hashing and checking a hash throw TDataError with a Czech message: no hashed password is ever accepted
// unchecked.
namespace TPasswords {

// The stored form of a typed password: empty stays empty.
QString StoredForm(const QString& password);
bool IsHashed(const QString& stored);
// The typed text matches the stored value: by hash when hashed, otherwise exactly, letter case included.
bool Matches(const QString& stored, const QString& typed);

// The library file libsodium is loaded from; tests name one that does not exist. Empty: the system's
// libsodium. Takes effect at the next hash or check.
void UseLibrary(const QString& fileName);

} // namespace TPasswords
