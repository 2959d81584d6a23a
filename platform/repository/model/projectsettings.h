#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace repository {

// What the project's bridged settings and metadata members store in the object
// (projectedits.cpp); nothing here is written to the database.
struct ProjectSettings {
    bool autoSuspect = false;
    QString versionNumber;
    QString webServer;
    bool defaultTextEditor = false;
    bool shadowing = false;
    bool halvorSync = false;
    bool halvorSyncOn = false;
    QString halvorSyncUser;
    std::map<QString, QString> metadata;  // name -> value
    std::vector<QString> recorded;         // members recorded and not acted on, in calling order
};

}  // namespace repository
