#pragma once

#include "com/latebound.h"

#include <QString>

#include <optional>

namespace plexorintegration {

// The repository logons confirmed in the logon dialog, remembered by change-request session
// and repository project path (exactly as written) in the engine's own memory, never in the
// session's variables. A session's entries are wiped when the session ends: the first entry
// leaves an opaque notice object in the session that wipes them when the session drops it.
namespace rememberedlogons {

struct Credentials {
    QString userName;
    QString password;
};

void remember(const com::LateBound& session, const QString& projectPath, const Credentials& credentials);
std::optional<Credentials> find(const com::LateBound& session, const QString& projectPath);
// How many sessions have remembered logons (for tests).
int sessionCount();

}  // namespace rememberedlogons
}  // namespace plexorintegration
