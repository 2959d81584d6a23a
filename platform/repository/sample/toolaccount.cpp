#include "repository/sample/toolaccount.h"

#include "repository/database/database.h"
#include "repository/project/newproject.h"

namespace repository::sample {
namespace {

const QString kToolLogin = QStringLiteral("dtcw");
const QString kToolFullName = QStringLiteral("Project tools");
// Not a password verifier: no password given at a logon matches it.
const QString kNoPassword = QStringLiteral("!");
const QString kToolGroup = QStringLiteral("Users");

}  // namespace

void addToolAccount(Database& db) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS WHERE LOWER(LOGINNAME) = ?"), {kToolLogin}).toInt() > 0)
        return;
    Transaction transaction(db);
    const QVariant group = db.scalar(QStringLiteral("SELECT ID FROM VLUSERGROUPS WHERE NAME = ?"), {kToolGroup});
    db.run(QStringLiteral("INSERT INTO VLUSERS (ID, VLGUID, LOGINNAME, PASSWORD, ACTIVE, FULLNAME, GROUPID) VALUES (?, ?, ?, ?, 1, ?, ?)"),
           {db.nextKey(QStringLiteral("User")), newGuid(), kToolLogin, kNoPassword, kToolFullName, group});
    transaction.commit();
}

}  // namespace repository::sample
