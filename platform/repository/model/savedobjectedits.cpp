/*
 * Reads who last saved a row, turns that into a user object and a time text, and guards changes
 * with the project's write right.
 */
#include "repository/model/savedobjectedits.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"
#include "repository/model/user.h"
#include "repository/model/versionnumber.h"

namespace repository {

SavedVersion readSavedVersion(Project& project, const QString& sql, int32_t key) {
    SavedVersion version;
    // Key 0 skips the query and gives the same empty version as a key without a row, so userKey is
    // 0 in both cases.
    if (key == 0)
        return version;
    const ResultSet rows = project.database().run(sql, {key});
    if (rows.rowCount() == 0)
        return version;
    RowReader r(rows, 0);
    version.userKey = r.integer();
    version.dateTime = r.timestamp();
    version.reason = r.text();
    return version;
}

com::Ptr<com::Dispatchable> savedVersionUser(Project& project, const SavedVersion& version) {
    return version.userKey ? com::Ptr<com::Dispatchable>(project.user(version.userKey, 1)) : com::Ptr<com::Dispatchable>();
}

QString savedVersionTime(const SavedVersion& version) { return localeDateTimeText(version.dateTime); }

void requireProjectWrite(const Project& project, const char* className, const char* member) {
    project.requireWritable(className, member);
    // The project right is already masked by read-only here. Rights of 1 are refused, while 3
    // contains the write bit and passes.
    if (!right::grants(project.rights().project(), right::Write))
        raiseModelError(modelerr::WriteRefused, className, member, QStringLiteral("You may not change this project."));
}

}  // namespace repository
