/*
 * Describes the automation server to its callers: the instance in use, a component list to read
 * out, and a dispatch table naming the properties and methods. The instance and the component list
 * are worked out from the application's open projects at each call, so they change as projects
 * open and close. The object keeps a counted pointer to the application for those lookups.
 */
#include "repository/model/serverinformation.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

#include <QStringList>
#include <QtGlobal>

namespace repository {

ServerInformation::ServerInformation(com::Ptr<Application> application) : m_application(std::move(application)) {}

QString ServerInformation::instance() const {
    // The list is taken once, so the empty test and back() look at the same projects. The test has
    // to come first, because back() on an empty list is undefined.
    const auto open = m_application->openProjects();
    // With several projects open, the last in the list decides the answer; with none, the text is
    // "default".
    return open.empty() ? QStringLiteral("default") : open.back()->serverInstance();
}

// Two fixed lines come first, then one for each open project, so two open projects give four
// lines. qVersion reports the Qt library loaded at run time, which can differ from the one the
// program was built with.
QString ServerInformation::versionComponents() const {
    // One line per component: what a person reads out to support.
    QStringList lines{QStringLiteral("Veltra40 automation model - %1").arg(classVersion()),
                      QStringLiteral("Qt - %1").arg(QLatin1String(qVersion()))};
    // Both values go into a single arg call, which fills the places in one pass: a project name
    // that itself contains "%2" stays as it is. Chained calls would put the database into the
    // name.
    for (const com::Ptr<Project>& project : m_application->openProjects())
        lines << QStringLiteral("Project %1 - database %2").arg(project->name(), project->serverInstance());
    // The line break stands only between lines, so the text doesn't end with one.
    return lines.join(QStringLiteral("\r\n"));
}

// In the order of the bridged interface's slots.
const com::DispatchTable& ServerInformation::dispatchTable() {
    using C = ServerInformation;
    // Built on the first call and shared by every instance afterwards. It has no let entries, so
    // the properties can't be assigned through it.
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("Comment", &C::comment)
        .get("Title", &C::title)
        .get("Version", &C::version)
        .get("CompanyName", &C::companyName)
        .get("Instance", &C::instance)
        .get("ProductName", &C::productName)
        .get("Filename", &C::filename)
        .get("Copyright", &C::copyright)
        .get("VersionCompatibleDBSchema", &C::versionCompatibleDBSchema)
        .get("VersionMajor", &C::versionMajor)
        .get("VersionMinor", &C::versionMinor)
        .get("VersionRev", &C::versionRev)
        .get("FileDescription", &C::fileDescription)
        .get("HelpFile", &C::helpFile)
        .get("Trademarks", &C::trademarks)
        .get("LogMode", &C::logMode)
        .get("LogPath", &C::logPath)
        .get("Path", &C::path)
        .get("PrevInstance", &C::prevInstance)
        .get("ThreadID", &C::threadId)
        .get("UnattendedApp", &C::unattendedApp)
        .get("VersionComponents", &C::versionComponents)
        .get("ConvClassID", &C::convClassId)
        .get("ConvEventType", &C::convEventType)
        .get("ConvContextState", &C::convContextState)
        .get("ConvAttrValueDataType", &C::convAttrValueDataType)
        .get("ConvRelationshipDirection", &C::convRelationshipDirection)
        .get("ConvRelationshipType", &C::convRelationshipType)
        .get("ConvRelationshipDirectionToType", &C::convRelationshipDirectionToType)
        .get("ConvQueryBaseType", &C::convQueryBaseType)
        .get("ConvEventSubType", &C::convEventSubType)
        .get("ConvEventDataType", &C::convEventDataType)
        .get("ConvRequirementWeight", &C::convRequirementWeight)
        .get("ConvViewVisibility", &C::convViewVisibility)
        .get("ConvViewType", &C::convViewType)
        .get("ConvReturnType", &C::convReturnType)
        .get("ConvParamType", &C::convParamType)
        .get("ConvDatabaseType", &C::convDatabaseType)
        .get("ConvPermissions", &C::convPermissions)
        .get("ConvReqTypesColor", &C::convReqTypesColor)
        .get("ConvReqTypesStyle", &C::convReqTypesStyle)
        .get("ConvProjectFlags", &C::convProjectFlags)
        .get("ConvDiscEmailConfigStatus", &C::convDiscEmailConfigStatus)
        .get("ObjectBlurb", &C::objectBlurb)
        .method("OKToRead", &C::okToRead)
        .method("OKToWrite", &C::okToWrite)
        .method("OKToWriteSecurity", &C::okToWriteSecurity)
        .method("OKToWriteStructure", &C::okToWriteStructure)
        .method("OKToCreate", &C::okToCreate)
        .method("OKToDelete", &C::okToDelete)
        .method("GetNextVersionNumber", &C::getNextVersionNumber)
        .method("CompareVersionNumber", &C::compareVersionNumber)
        .method("AutoCompactDatabase", &C::autoCompactDatabase)
        .method("ConvertDate", &C::convertDate);
    return table;
}

}  // namespace repository
