#pragma once

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// The library's start-up, once per thread before its first object: the trace's top-down
// direction off and the trace on, then the schema names 5200 to 5250 read from the resource
// library into this thread's module data.
void runMain();

// Class_Initialize of a public class: runMain, then the class's serial number, under the
// class's name.
void initializeClass(const char* unit);

// A schema name read by runMain on this thread (5200 to 5250); runMain runs first when it has
// not run on this thread.
const QString& schemaName(int32_t id);

// The schema names by what they name.
namespace schema {
inline constexpr int32_t kRepositoryProjectType = 5200;
inline constexpr int32_t kRepositoryProjectName = 5201;
inline constexpr int32_t kRepositoryProjectPath = 5202;
inline constexpr int32_t kProxyModifyAction = 5204;
inline constexpr int32_t kSetupDeleteAction = 5205;
inline constexpr int32_t kProxyKey = 5209;
inline constexpr int32_t kProxyGuid = 5210;
inline constexpr int32_t kProxyText = 5211;
inline constexpr int32_t kProxyTag = 5212;
inline constexpr int32_t kProxyProject = 5213;
inline constexpr int32_t kSetupType = 5214;
inline constexpr int32_t kSetupFirstField = 5216;
inline constexpr int32_t kSetupLastField = 5229;
inline constexpr int32_t kSetupModifyAction = 5230;
inline constexpr int32_t kSetupHelpFile = 5231;
inline constexpr int32_t kProxyTypeName = 5232;
inline constexpr int32_t kProxyTypeGuid = 5233;
inline constexpr int32_t kProxyVersion = 5234;
inline constexpr int32_t kProxyVersionDate = 5235;
inline constexpr int32_t kProxyAdminProject = 5236;
inline constexpr int32_t kRepositoryProjectComparedPath = 5238;
inline constexpr int32_t kProxyReferenceLabel = 5250;
}  // namespace schema

}  // namespace plexorlinkstorage
