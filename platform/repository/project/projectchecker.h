#pragma once

#include "repository/project/scriptedresults.h"

#include <QString>

#include <cstdint>

namespace repository {

class DataServices;

// Examines a project before a tool works on it: its project file and the open data-services
// object bound to its database. Answers 0 when the project opens as it is, 4 when its database's
// schema needs an upgrade (tables missing or an older version), and 99 when it cannot be opened
// (no readable project file, no open database, a database the schema check cannot read, or a
// database that holds no project with the file's key). Nothing is written. Scripted results
// (scriptedResults) come first, one a call.
class ProjectChecker {
public:
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kNeedsUpgrade = 4;
    static constexpr int32_t kCannotOpen = 99;

    void CheckProject(const QString& projectFilePath, const DataServices* dataServices, int32_t& result) const;

    // Results a test scripts for the process, given before the examination.
    static ScriptedResults& scriptedResults();
};

}  // namespace repository
