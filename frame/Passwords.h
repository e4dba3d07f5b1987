#pragma once
// Users' passwords are kept as slow salted hashes (libsodium's crypto_pwhash_str), never as
// text. Rows of older databases may still hold the plain text: it is accepted once, and the
// caller stores its hash in its place.
#include <QString>

// The hash to store for `password`. Throws Exception when the hash cannot be made.
QString HashPassword(const QString& password);
// True when `typed` is the password kept in `stored`. `storedAsText` tells the caller that the
// row held the plain text (and should now get HashPassword(typed)).
bool PasswordMatches(const QString& stored, const QString& typed, bool* storedAsText = nullptr);
// True when `stored` is a hash made by HashPassword.
bool IsPasswordHash(const QString& stored);
