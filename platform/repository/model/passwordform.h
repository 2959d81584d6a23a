#pragma once

#include <QString>

namespace repository {

// The stored form of a user's password (VLUSERS.PASSWORD) that the model writes and checks: a
// salted PBKDF2-HMAC-SHA-256 verifier "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64), never
// the password itself. An empty stored value stands for an empty password. The form names its
// iteration count, so verifiers written with another count keep verifying.
QString makeStoredPassword(const QString& plain);
// True when `plain` is the password of the stored form. Stored forms of other kinds are not
// verifiable here and never match.
bool verifyStoredPassword(const QString& stored, const QString& plain);
// True when the stored form is a verifier of this kind (its shape only; an empty form is none).
bool isStoredPasswordVerifier(const QString& stored);

// The iteration count new verifiers get: kPasswordIterations, or the whole number in the
// environment variable VL_PASSWORD_ITERATIONS (at least kMinPasswordIterations; the test
// harness sets a low count to keep the tests fast).
inline constexpr int kPasswordIterations = 600000;
inline constexpr int kMinPasswordIterations = 1000;
int passwordIterations();

}  // namespace repository
