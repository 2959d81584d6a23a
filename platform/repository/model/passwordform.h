#pragma once

#include <QString>

namespace repository {

// The stored form of a user's password (VLUSERS.PASSWORD) that the model writes and checks: a
// salted PBKDF2-SHA-256 verifier "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64), never
// the password itself. An empty stored value stands for an empty password.
QString makeStoredPassword(const QString& plain);
// True when `plain` is the password of the stored form. Stored forms of other kinds are not
// verifiable here and never match.
bool verifyStoredPassword(const QString& stored, const QString& plain);

}  // namespace repository
