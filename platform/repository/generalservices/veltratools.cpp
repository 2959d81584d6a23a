/*
 * Gives late-bound callers the project-file lock, the settings parser and the text hash. Locking
 * opens the file, takes the lock and ties it to the returned ProjectFile; parsing wraps its
 * outcome in a VeltraToolsResult. VeltraTools itself keeps no state between calls.
 */
#include "repository/generalservices/veltratools.h"

#include "repository/generalservices/propertystring.h"
#include "repository/generalservices/texthash.h"
#include "repository/generalservices/veltratoolsresult.h"

#include "com/error.h"
#include "win/path.h"

namespace repository {

com::Ptr<ProjectFile> VeltraTools::lockProjectFile(const QString& path, const QString& toolCode, const com::Variant&,
                                                   const com::Variant&, const com::Variant&, const com::Variant&) const {
    // One normalized path serves both the opening and the lock.
    const QString file = win::Path::normalize(path);
    com::Ptr<ProjectFile> projectFile = ProjectFile::open(file);
    if (!projectFile)
        throw com::Error(53, progId(), QStringLiteral("The project file %1 was not found.").arg(file));
    // When the lock is refused this throws, and the opened ProjectFile is let go without reaching
    // the caller.
    projectFile->keepLock(ToolLock::take(file, toolCode));
    return projectFile;
}

com::Ptr<com::Dispatchable> VeltraTools::parseSettings(const com::Variant& text) const {
    const com::Variant& v = text.value();
    // Empty, Null and a missing argument are all parsed as an empty text.
    const std::optional<PropertySettings> settings =
        parsePropertyString(v.isEmpty() || v.isNull() || v.isMissing() ? QString() : v.toString());
    if (!settings)
        return {};
    return com::makeObject<VeltraToolsResult>(*settings);
}

int32_t VeltraTools::hashText(const QString& text) const {
    // The qualifier is needed: unqualified, the name would find this member and recurse.
    return repository::hashText(text);
}

const com::DispatchTable& VeltraTools::dispatchTable() {
    static const auto table = serviceTable<VeltraTools>()
        .method("LockProjectFile", &VeltraTools::lockProjectFile)
        .method("ParseSettings", &VeltraTools::parseSettings)
        .method("ParsePropertyString", &VeltraTools::parseSettings)
        .method("HashText", &VeltraTools::hashText);
    return table;
}

}  // namespace repository
