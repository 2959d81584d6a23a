#pragma once

#include "repository/dataservices/dataservices.h"
#include "repository/generalservices/projectfile.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace datatransport {

// One external project of the moved project, as the move sees it: the opened project, its two
// files, its key in its own database, its GUID, the key of its record of the moved project
// (before and after the move) and the key of the moved project's record of it (in the source
// and in the destination).
struct clsExternalProject {
    com::LateBound oProject;
    com::Ptr<repository::ProjectFile> oVLSFile;
    com::Ptr<repository::ProjectFile> oVLLFile;
    int32_t ProjectKey = 0;
    QString VlGUID;
    int32_t OriginalPointerKey = 0;
    int32_t NewPointerKey = 0;
    int32_t OriginalKey = 0;
    int32_t NewKey = 0;
};

// The moved project's external projects, in the order collected.
using clsExternalProjects = std::vector<clsExternalProject>;

// An external project's database with its repointing written in an open transaction, committed
// or rolled back when the move's outcome is known. `own` is false for the move's own connection
// to the source or the destination.
struct PendingExternalWrite {
    com::Ptr<repository::DataServices> data;
    bool own = true;
    QString name;
};

}  // namespace datatransport
