#include "repository/generalservices/veltratools.h"

#include "repository/generalservices/propertystring.h"
#include "repository/generalservices/texthash.h"
#include "repository/generalservices/veltratoolsresult.h"

#include "com/error.h"
#include "win/path.h"

namespace repository {

com::Ptr<ProjectFile> VeltraTools::lockProjectFile(const QString& path, const QString&, const com::Variant&,
                                                   const com::Variant&, const com::Variant&, const com::Variant&) const {
    const QString file = win::Path::normalize(path);
    com::Ptr<ProjectFile> projectFile = ProjectFile::open(file);
    if (!projectFile)
        throw com::Error(53, progId(), QStringLiteral("The project file %1 was not found.").arg(file));
    auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);  // stale only when its process has ended
    if (!lock->tryLock(0)) {
        qint64 pid = 0;
        QString host, application;
        lock->getLockInfo(&pid, &host, &application);
        throw com::Error(int32_t(0x80070020), progId(),
                         QStringLiteral("The project file %1 is locked by another tool (process %2).").arg(file).arg(pid));
    }
    projectFile->keepLock(std::move(lock));
    return projectFile;
}

com::Ptr<com::Dispatchable> VeltraTools::parseSettings(const com::Variant& text) const {
    const com::Variant& v = text.value();
    const std::optional<PropertySettings> settings =
        parsePropertyString(v.isEmpty() || v.isNull() || v.isMissing() ? QString() : v.toString());
    if (!settings)
        return {};
    return com::makeObject<VeltraToolsResult>(*settings);
}

int32_t VeltraTools::hashText(const QString& text) const {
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
