#include "repository/model/projectopener.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/model/application.h"
#include "repository/model/catalog.h"
#include "repository/model/modelerrors.h"
#include "repository/model/passwordform.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/rowvalues.h"
#include "repository/model/sessionmarker.h"
#include "repository/model/toollock.h"
#include "repository/project/creationmark.h"
#include "repository/project/projectstore.h"

#include <QFileInfo>

namespace repository {

namespace {

[[noreturn]] void cannotOpen(const QString& path, const QString& why) {
    raiseModelError(modelerr::ProjectCannotOpen, "Application", "OpenProject",
                    QStringLiteral("The project %1 cannot be opened: %2").arg(path, why));
}

TextLimits readLimits(Database& db) {
    TextLimits limits;
    const ResultSet rows = db.run(QStringLiteral(
        "SELECT REQUIREMENTTEXTSIZE, VERSIONREASONSIZE, FIELDVALUESIZE FROM VLVELTRA"));
    if (rows.rowCount() > 0) {
        RowReader row(rows, 0);
        limits.requirementText = row.integer(-1);
        limits.versionReason = row.integer(-1);
        limits.fieldValue = row.integer(-1);
    }
    return limits;
}

}  // namespace

std::optional<ProjectOpener::FileProperties> ProjectOpener::readProperties(const QString& path) {
    try {
        OpenedProject opened = openProject(path);
        const ResultSet rows = opened.database->run(
            QStringLiteral("SELECT NAME, SECURITYENABLED FROM VLPROJECTS WHERE ID = ?"), {opened.file.key});
        if (rows.rowCount() == 0)
            return std::nullopt;
        RowReader row(rows, 0);
        FileProperties properties;
        properties.name = row.text();
        properties.securityEnabled = row.integer() != 0;
        return properties;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

com::Ptr<Project> ProjectOpener::open(const Request& request) {
    if (const auto& injected = m_application->faults().logonRefusal())
        raiseModelError(injected->number, "Application", "OpenProject",
                        injected->description.isEmpty() ? m_application->logonRefusalDescription() : injected->description);
    // A project still being made, or left half made by a maker that ended, is not whole.
    if (CreationMark::refusesOpen(request.path))
        cannotOpen(request.path, QStringLiteral("it was not completely created (the mark %1 is beside it); a new creation run "
                                                "removes it, or remove its files.")
                                     .arg(QFileInfo(CreationMark::pathFor(request.path)).fileName()));
    Project::Setup setup;
    setup.application = m_application;
    setup.vlsPath = request.path;
    setup.readOnly = (request.flags & kFlagReadOnly) != 0;
    setup.logon = Project::Logon{request.user, request.password, request.flags};
    ResultSet userRows;
    try {
        OpenedProject opened = openProject(request.path);
        setup.key = opened.file.key;
        setup.database = std::move(opened.database);
        Database& db = *setup.database;
        const ResultSet rows = db.run(QStringLiteral(
            "SELECT VLGUID, NAME, PREFIX, DESCRIPTION, FLAGS, SECURITYENABLED FROM VLPROJECTS WHERE ID = ?"),
            {setup.key});
        if (rows.rowCount() == 0)
            cannotOpen(request.path, QStringLiteral("the database holds no project with the key %1.").arg(setup.key));
        RowReader row(rows, 0);
        setup.guid = row.text();
        setup.name = row.text();
        setup.prefix = row.text();
        setup.description = row.text();
        setup.flags = row.integer();
        setup.securityEnabled = row.integer() != 0;
        setup.limits = readLimits(db);
        userRows = db.run(QStringLiteral(
            "SELECT U.ID, U.PASSWORD, U.ACTIVE, U.GROUPID, G.NAME, U.LOGINNAME FROM VLUSERS U "
            "LEFT JOIN VLUSERGROUPS G ON G.ID = U.GROUPID WHERE LOWER(U.LOGINNAME) = LOWER(?) ORDER BY U.ID"),
            {request.user});
    } catch (const DbError& e) {
        cannotOpen(request.path, e.description());
    }
    const auto refuse = [&](int32_t number, const QString& description) {
        raiseModelError(number, "Application", "OpenProject", description);
    };
    if (userRows.rowCount() == 0)
        refuse(modelerr::LogonRefused, m_application->logonRefusalDescription());
    RowReader user(userRows, 0);
    setup.user.key = user.integer();
    const QString stored = user.text();
    const bool active = user.integer(1) != 0;
    setup.user.groupKey = user.integer();
    setup.user.administrator = user.text() == QLatin1String("Administrators");
    setup.user.loginName = user.text();
    if (setup.securityEnabled && !request.trusted && !verifyStoredPassword(stored, request.password))
        refuse(modelerr::LogonRefused, m_application->logonRefusalDescription());
    if (!active)
        refuse(modelerr::UserInactive, QStringLiteral("The user %1 is not active.").arg(setup.user.loginName));

    setup.session = openSession(request, setup.user.loginName);
    // After this session's marker is in place, so that a tool locking the project meanwhile sees
    // the session or this open sees the lock.
    if (!setup.readOnly)
        refuseWhileToolHolds(request.path);

    auto project = com::makeObject<Project>(std::move(setup));
    if (project->securityEnabled() && !project->isCurrentUserAdmin() && project->rights().project() == 0)
        refuse(modelerr::LogonRefused, m_application->logonRefusalDescription());
    if ((request.flags & kFlagReadOnly) == 0)
        settleKilledMove(*project, request.path);
    m_application->registerProject(project.get());
    Catalog::record(project->name(), request.path, project->guid());
    openRelated(*project, request);
    return project;
}

std::shared_ptr<SessionMarker> ProjectOpener::openSession(const Request& request, const QString& login) {
    std::shared_ptr<SessionMarker> session = SessionMarker::create(request.path, login);
    const SessionMarker::Others others = session ? session->others() : SessionMarker::survey(request.path);
    if (others.exclusive)
        raiseModelError(modelerr::OpenedExclusively, "Application", "OpenProject",
                        QStringLiteral("The project %1 is opened exclusively by another session.").arg(request.path));
    if (session && (request.flags & kFlagExclusive))
        session->claimExclusive();
    return session;
}

void ProjectOpener::refuseWhileToolHolds(const QString& path) {
    if (const std::optional<ToolLock::Holder> holder = ToolLock::heldByAnother(path))
        raiseModelError(modelerr::ProjectLocked, "Application", "OpenProject",
                        QStringLiteral("The project %1 is held by %2 of the user %3 (process %4); it opens read-only until the tool ends.")
                            .arg(path, holder->tool, holder->user.isEmpty() ? QStringLiteral("?") : holder->user)
                            .arg(holder->process));
}

void ProjectOpener::openRelated(Project& project, const Request& request) {
    if (request.relatedOption != 1 && request.relatedOption != 3)
        return;
    for (const RelatedContextRow& context : RelatedProjectContexts::loadRows(project)) {
        if (request.relatedOption == 3 && !context.connectAtOpen)
            continue;
        if (m_application->findOpenProject(context.guid) || m_application->findOpenProjectByPath(context.fullPath()))
            continue;
        Request related = request;
        related.path = context.fullPath();
        related.relatedOption = 2;
        try {
            project.keepRelatedOpen(open(related));
        } catch (const com::Error&) {
            // A related project that cannot be opened stays closed; its context reports IsOpen False.
        }
    }
}

}  // namespace repository
