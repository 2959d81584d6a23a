#include "repository/model/serverinformation.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

#include <QStringList>
#include <QtGlobal>

namespace repository {

ServerInformation::ServerInformation(com::Ptr<Application> application) : m_application(std::move(application)) {}

QString ServerInformation::instance() const {
    const auto open = m_application->openProjects();
    return open.empty() ? QStringLiteral("default") : open.back()->serverInstance();
}

QString ServerInformation::versionComponents() const {
    // One line per component: what a person reads out to support.
    QStringList lines{QStringLiteral("Veltra40 automation model - %1").arg(classVersion()),
                      QStringLiteral("Qt - %1").arg(QLatin1String(qVersion()))};
    for (const com::Ptr<Project>& project : m_application->openProjects())
        lines << QStringLiteral("Project %1 - database %2").arg(project->name(), project->serverInstance());
    return lines.join(QStringLiteral("\r\n"));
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
