#pragma once

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

// Late-bound reads of the new project (Veltra40.Project) and its objects.
namespace createprojfrombl::projectcalls {

inline com::Variant get(com::Dispatchable& object, const char* member) {
    return com::getProperty(object, com::MemberName(member));
}
int32_t getLong(com::Dispatchable& object, const char* member);
QString getText(com::Dispatchable& object, const char* member);
com::Ptr<com::Dispatchable> getObject(com::Dispatchable& object, const char* member);
// The folder of the project's file (VLSFilepath).
QString folderOf(com::Dispatchable& project);
// The project's own data services (DataServices for its application's server instance).
com::Ptr<repository::DataServices> dataServicesOf(com::Dispatchable& project);

}  // namespace createprojfrombl::projectcalls
