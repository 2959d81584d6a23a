#pragma once

#include "com/dispatch.h"

#include <QString>

namespace plexorintegration {

class Setup;

// GetDovrelRepositoryProject: the administration project a change-request record names
// through the setup's repository-project field (22020 when the field is empty). False when
// there is no record, setup, session or repository-project record.
bool getDovrelRepositoryProject(const com::Ptr<com::Dispatchable>& entity, const com::Ptr<Setup>& setup,
                                QString& repositoryProjectName, QString& repositoryPath);

}  // namespace plexorintegration
