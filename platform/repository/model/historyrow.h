#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace repository {

class Database;

// One row of a version history (VLREQUIREMENTHISTORY, VLDOCUMENTHISTORY, VLPROJECTHISTORY):
// a reason longer than the limit (-1 = none) is cut in the row, marked OVERFLOWIND 1 and kept
// whole in VLOVERFLOWHISTORY under the history's overflow type.
struct HistoryRow {
    enum class Owner { Requirement = 1, Document = 2, Project = 3 };
    Owner owner = Owner::Requirement;
    int32_t key = 0;
    QString versionNumber;
    QString versionLabel;
    int32_t userKey = 0;
    QDateTime dateTime;
    QString reason;
    int32_t flags = 0;

    // The reason as the row keeps it.
    QString rowReason(int32_t limit) const;
    void write(Database& database, int32_t limit) const;
};

}  // namespace repository
