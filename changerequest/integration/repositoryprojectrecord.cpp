/*
 * Follows a change-request record to the name and path of its repository project: the setup
 * supplies the field to read, the record its value, and the record's session the project entity of
 * that name. The setup must be loaded beforehand, or asking it for the field name raises an error.
 * The two outputs are written at the end, so a False answer leaves them as they were.
 */
#include "repositoryprojectrecord.h"

#include "integrationmodule.h"
#include "main.h"
#include "setupview.h"

#include "com/latebound.h"

namespace plexorintegration {

namespace {

constexpr int32_t kErrNoRepositoryProject = 22020;
constexpr int32_t kMissingRecord = 18028;

QString fieldText(const com::LateBound& record, const QString& field) {
    return record.object(u"GetFieldValue", field).call(u"GetValue").toString();
}

}  // namespace

bool getDovrelRepositoryProject(const com::Ptr<com::Dispatchable>& entity, const com::Ptr<Setup>& setup,
                                QString& repositoryProjectName, QString& repositoryPath) {
    constexpr const char* kUnit = "DovrelUtil";
    constexpr const char* kMember = "GetDovrelRepositoryProject";
    runMain();  // the schema names
    return guarded(kUnit, kMember, [&] {
        if (!entity || !setup)
            return false;
        const com::LateBound record(entity);
        const QString name = fieldText(record, setup->dvRepoProjectAttName());
        if (name.isEmpty())
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrNoRepositoryProject);
        const com::LateBound session = record.object(u"GetSession");
        if (!session)
            return false;
        com::LateBound project;
        // A missing project can show up as error 18028 or as Nothing; both leave project empty and
        // end in False. Other errors travel on to guarded.
        try {
            project = session.object(u"GetEntity", mainText(kRepositoryProjectType), name);
        } catch (const com::Error& error) {
            if (error.number() != kMissingRecord)
                throw;
        }
        if (!project)
            return false;
        // The reload has to come before the two reads below, so that they see its result.
        if (!project.call(u"IsOriginal").toBool())
            project.call(u"Reload");
        repositoryProjectName = fieldText(project, mainText(kRepositoryProjectNameField));
        repositoryPath = fieldText(project, mainText(kRepositoryProjectPathField));
        return true;
    });
}

}  // namespace plexorintegration
