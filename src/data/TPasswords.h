#pragma once

#include <QString>

// Stored passwords: Argon2id with a fresh salt each time, in libsodium's text form ("$argon2id$...").
namespace TPasswords {

// The stored form of a typed password: empty stays empty.
QString StoredForm(const QString& password);
bool IsHashed(const QString& stored);
// The typed text matches the stored value: by hash when hashed, otherwise exactly, letter case included.
bool Matches(const QString& stored, const QString& typed);

} // namespace TPasswords
