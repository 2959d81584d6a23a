#pragma once

#include "com/dispatchable.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace repository {

class Project;

// What the saved views and queries share: who saved them last, when and why, and the project
// right their changes need.
struct SavedVersion {
    int32_t userKey = 0;
    QDateTime dateTime;
    QString reason;
};

// One row's user, time and reason (`sql` selects those three columns of the row whose key it binds).
SavedVersion readSavedVersion(Project& project, const QString& sql, int32_t key);

// The user who saved it (Nothing when unknown) and when, as the model shows times.
com::Ptr<com::Dispatchable> savedVersionUser(Project& project, const SavedVersion& version);
QString savedVersionTime(const SavedVersion& version);

// Raises 0x800403E8 unless the project is open for writing and the user may change it.
void requireProjectWrite(const Project& project, const char* className, const char* member);

}  // namespace repository
