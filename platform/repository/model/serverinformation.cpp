#include "repository/model/serverinformation.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

ServerInformation::ServerInformation(com::Ptr<Application> application) : m_application(std::move(application)) {}

QString ServerInformation::instance() const {
    const auto open = m_application->openProjects();
    return open.empty() ? QStringLiteral("default") : open.back()->serverInstance();
}

QString ServerInformation::versionComponents() const {
    return QStringLiteral("Veltra40 automation model - %1").arg(classVersion());
}

const com::DispatchTable& ServerInformation::dispatchTable() {
    static const auto table = modelTable<ServerInformation>()
        .get("Instance", &ServerInformation::instance)
        .method("OKToRead", &ServerInformation::okToRead)
        .method("OKToWrite", &ServerInformation::okToWrite)
        .method("OKToCreate", &ServerInformation::okToCreate)
        .get("VersionComponents", &ServerInformation::versionComponents);
    return table;
}

}  // namespace repository
