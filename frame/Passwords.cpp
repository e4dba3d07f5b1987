/*
 * Makes and checks password hashes with libsodium. HashPassword and the hash branch of
 * PasswordMatches both initialise the library first; IsPasswordHash decides whether a stored value
 * is verified as a hash or compared as plain text.
 */
#include "frame/Passwords.h"

#include "platform/system/Exceptions.h"

#include <sodium.h>

namespace {
void initSodium() {
    // The static runs sodium_init once and keeps its result: after a failure every later call
    // throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw Exception(QStringLiteral("libsodium cannot be initialised"));
}
} // namespace

QString HashPassword(const QString& password) {
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("password hash failed"));
    // The string carries its own salt and cost settings, so hashing one password twice gives
    // different strings; compare with PasswordMatches, not with ==.
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
    // A typed password has at most 10 characters; a hash is much longer.
    return stored.size() > 10 && stored.startsWith(QLatin1String("$argon2"));
}

bool PasswordMatches(const QString& stored, const QString& typed, bool* storedAsText) {
    if (storedAsText) *storedAsText = false;
    if (!IsPasswordHash(stored)) {
        const bool same = stored == typed;
        if (storedAsText) *storedAsText = same;
        return same;
    }
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
