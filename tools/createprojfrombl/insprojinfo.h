#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The project record: the settings of the baseline's "Project.xml" in the new project's row of
// vlProjects, and its version history (the baseline's, or one record naming the baseline).
class InsProjInfo {
public:
    explicit InsProjInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLProjInfo(repository::DataServices& data, com::Dispatchable& project);

private:
    ImportContext& m_context;
};

}  // namespace createprojfrombl
