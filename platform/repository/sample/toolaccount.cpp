/*
 * Looks the login up first and inserts a user row only when none is found, so repeated calls on
 * one database answer the same key.
 */
#include "repository/sample/toolaccount.h"

#include "repository/database/database.h"
#include "repository/project/newproject.h"

namespace repository::sample {
namespace {

const QString kToolFullName = QStringLiteral("Project tools");
// Not a password verifier: no password given at a logon matches it.
const QString kNoPassword = QStringLiteral("!");
const QString kToolGroup = QStringLiteral("Users");

}  // namespace

int32_t addToolAccount(Database& db) {
    // Only the stored name is lowered, so kToolAccountLogin itself has to stay lower-case; a row
    // holding "DTCW" counts as the account too.
    const QVariant existing = db.scalar(QStringLiteral("SELECT ID FROM VLUSERS WHERE LOWER(LOGINNAME) = ?"), {kToolAccountLogin});
    if (existing.isValid() && !existing.isNull())
        return existing.toInt();
    // The new key and the row that uses it belong to one transaction.
    Transaction transaction(db);
    const QVariant group = db.scalar(QStringLiteral("SELECT ID FROM VLUSERGROUPS WHERE NAME = ?"), {kToolGroup});
    const int32_t key = db.nextKey(QStringLiteral("User"));
    db.run(QStringLiteral("INSERT INTO VLUSERS (ID, VLGUID, LOGINNAME, PASSWORD, ACTIVE, FULLNAME, GROUPID) VALUES (?, ?, ?, ?, 1, ?, ?)"),
           {key, newGuid(), kToolAccountLogin, kNoPassword, kToolFullName, group});
    transaction.commit();
    return key;
}

}  // namespace repository::sample
