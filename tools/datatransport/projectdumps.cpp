/*
 * Turns the content of a database, or of one file, into text that a test can compare with a plain
 * equality check. The listed tables are read whole in a fixed order, and each row becomes one
 * string with its table's name in front, so a difference shows which table it lies in.
 */
#include "projectdumps.h"

#include "repository/database/database.h"
#include "repository/testing/testdatabases.h"

#include <QFile>

namespace datatransport::testing {
namespace {

const char* const kTables[] = {
    "VLUSERGROUPS", "VLUSERS", "VLPROJECTS", "VLPROJECTUSERS", "VLPROJECTHISTORY", "VLREQUIREMENTTYPES", "VLREQUIREMENTTYPESTYLES",
    "VLREQUIREMENTTYPEUSERS", "VLPROJECTREQUIREMENTTYPES", "VLUSERDEFINEDFIELDS", "VLUSERDEFINEDFIELDUSERS", "VLREQUIREMENTTYPEFIELDS",
    "VLUSERDEFINEDLISTITEMS", "VLUSERDEFINEDLISTITEMUSERS", "VLDOCUMENTTYPES", "VLDOCUMENTTYPEUSERS", "VLPROJECTDOCUMENTTYPES",
    "VLDOCUMENTS", "VLPROJECTDOCUMENTS", "VLDOCUMENTHISTORY", "VLREQUIREMENTS", "VLPROJECTREQUIREMENTS", "VLUSERDEFINEDFIELDVALUES",
    "VLUSERDEFINEDLISTVALUES", "VLREQUIREMENTHISTORY", "VLDISCUSSIONS", "VLPROJECTDISCUSSIONS", "VLDISCUSSIONGROUPS",
    "VLDISCUSSIONUSERS", "VLDISCUSSIONSREAD", "VLDISCUSSIONREQUIREMENTS", "VLEXTERNALPROJECTS", "VLPROJECTEXTERNALPROJECTS",
    "VLTORELATIONSHIPS", "VLQUERYDEFINITIONS", "VLVIEWS", "VLPACKAGES", "VLPACKAGEELEMENTS", "VLRESOURCES", "VLPACKAGEUSERS",
    "VLOVERFLOWTEXT", "VLOVERFLOWVALUES", "VLOVERFLOWHISTORY",
};

}  // namespace

QStringList dumpOf(repository::Database& db) {
    QStringList all;
    for (const char* table : kTables) {
        QStringList rows = repository::testing::rowTexts(db, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
        // The SELECT gives no order, so a database may return equal rows in another sequence;
        // without the sort, equal contents could give unequal dumps.
        rows.sort();
        for (const QString& row : rows)
            all.append(QString::fromLatin1(table) + u':' + row);
    }
    return all;
}

QString fileText(const QString& path) {
    QFile f(path);
    // Latin-1 turns each byte into one character, so two texts are equal exactly when the bytes
    // are. An empty file compares equal to an unreadable one.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

}  // namespace datatransport::testing
