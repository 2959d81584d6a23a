#pragma once

#include <QString>

// The reversible password schemes of the system's own, over a key text. Their outputs are
// stored by several deliverables, so the forms are kept exactly.
namespace common::legacycipher {

enum class Failure { IllegalCharacter, Damaged };

// What a scheme cannot do with its input.
struct LegacyFailure {
    Failure failure;
};

// The legacy scheme (key text B): characters of codes 14 to 124 only (else IllegalCharacter);
// the output has 30 characters or more and holds no "|" or ";".
QString encrypt(const QString& text, const QString& key);
// Its inverse; Damaged for a text the scheme did not make, as one shorter than 30 characters.
QString decrypt(const QString& text, const QString& key);

// The wide-range variant (key text A): any character codes, "P" and "S" as fillers; its
// outputs too have 30 characters or more.
QString encipherWide(const QString& text, const QString& key);
QString decipherWide(const QString& text, const QString& key);

}  // namespace common::legacycipher
