/*
 * Writes one version history row to the table of its owner, and a second row with the full reason
 * when that exceeds the limit. No transaction is opened here, so grouping the two inserts is up to
 * the caller.
 */
#include "repository/model/historyrow.h"

#include "repository/database/database.h"
#include "repository/model/textlimit.h"

namespace repository {

namespace {

QString historyTable(HistoryRow::Owner owner) {
    switch (owner) {
    case HistoryRow::Owner::Requirement: return QStringLiteral("VLREQUIREMENTHISTORY");
    case HistoryRow::Owner::Document: return QStringLiteral("VLDOCUMENTHISTORY");
    case HistoryRow::Owner::Project: return QStringLiteral("VLPROJECTHISTORY");
    }
    return {};
}

}  // namespace

QString HistoryRow::rowReason(int32_t limit) const {
    return cutToTextLimit(reason, limit);
}

void HistoryRow::write(Database& database, int32_t limit) const {
    const bool overflow = exceedsTextLimit(reason, limit);
    // The table name is inserted as text because SQL cannot bind identifiers; it comes from the
    // fixed names above.
    database.run(QStringLiteral("INSERT INTO %1 (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, "
                                "FLAGS, OVERFLOWIND) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(historyTable(owner)),
                 {key, versionNumber, versionLabel, userKey, dateTime, rowReason(limit), flags, overflow ? 1 : 0});
    // The numeric value of Owner is stored as the overflow type, so renumbering the enum would
    // detach existing rows.
    if (overflow)
        database.run(QStringLiteral("INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, "
                                    "OVERFLOWVERSIONREASON) VALUES (?, ?, ?, ?)"),
                     {int32_t(owner), key, versionNumber, reason});
}

}  // namespace repository
