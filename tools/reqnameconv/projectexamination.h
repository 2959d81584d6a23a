#pragma once

#include <QString>

#include <cstdint>

namespace reqnameconv {

// What the examination of a chosen project file found.
struct ExaminationVerdict {
    bool projectOk = false;
    bool needsUpgrade = false;    // the checker answered 4
    bool securityEnabled = false;
    bool tooLarge = false;        // the project file is over the size limit
    int32_t databaseKind = 0;     // 0 when the database was not opened
    int32_t projectKey = 0;
    QString connection;
};

// Examines a project: its file's size, its database (kinds 1, 3, 5 and 7 are accepted), the
// project checker, and whether its security is on. The database is closed on every path.
// Raises com::Error: object error 23501 without a connection string, 23502 when the database
// holds no row of the project.
class ProjectExamination {
public:
    static constexpr qint64 kMaximumProjectFileBytes = 400000;
    static constexpr int32_t kNoConnectionString = 23501;
    static constexpr int32_t kNoProjectRow = 23502;

    static ExaminationVerdict examine(const QString& projectFilePath);
};

}  // namespace reqnameconv
