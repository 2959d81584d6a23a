/*
 * Keeps the add-in's list of open projects and its list of pending link actions, which do not
 * depend on each other. Projects are added once per GUID and later found by file path through one
 * shared search. A copy of the project list can be taken and later put back, which closes the
 * projects opened in between. COM errors in the project methods end there and come back as False.
 */
#include "addinprojectmanager.h"

#include "com/activation.h"

namespace calderaddin {

namespace {

QString projectGuid(const com::LateBound& project) { return project.get("GUID").toString(); }

// Builds new entries around the same project objects with their logon and lock GUID, so adding to
// or removing from one list leaves the other as it was.
AddInProjects copyOf(const AddInProjects& projects) {
    AddInProjects copy;
    for (const modelling::AddInProject& entry : projects)
        copy.Add(entry.VeltraProject(), entry.UserID(), entry.UserPassword(), entry.ProjectLockGuid());
    return copy;
}

}  // namespace

bool AddinProjectManager::AddAction(const QString& projectPath, const QString& guid, int32_t type, int32_t action,
                                    const QString& useCaseId) {
    if (!m_actions)
        m_actions.emplace();
    // The list takes the action before the type, the reverse of this method's own parameters; both
    // are int32_t, so a swap would compile unnoticed.
    m_actions->Add(action, type, guid, projectPath, useCaseId);
    return true;
}

bool AddinProjectManager::RemoveAction() {
    // Destroys the list, so a pointer obtained from GetAction earlier must not be used after this.
    m_actions.reset();
    return true;
}

void AddinProjectManager::RemoveActionItem(const QString& guid, int32_t type) {
    if (!m_actions)
        return;
    // Matches stay in the list with new codes instead of being erased, so positions and count do
    // not change during the loop.
    for (Action& action : *m_actions) {
        if (action.ActionCode == kActionRemoved && action.ActionType == type && action.Guid == guid) {
            action.ActionCode = kActionCancelled;
            action.ActionType = kActionTypeCancelled;
        }
    }
}

bool AddinProjectManager::AddProject(const com::LateBound& project, const QString& userId, const QString& password,
                                     const QString& lockGuid) {
    try {
        const QString guid = projectGuid(project).toUpper();
        for (const modelling::AddInProject& entry : m_projects) {
            // For a project already listed the new logon and lock GUID are dropped and the first
            // entry stays, yet the answer is True.
            if (projectGuid(entry.VeltraProject()).toUpper() == guid)
                return true;
        }
        m_projects.Add(project, userId, password, lockGuid);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

int32_t AddinProjectManager::findByPath(const QString& projectPath) {
    const QString wanted = projectPath.toUpper();
    // The file service is made only when a path is to be translated.
    com::LateBound files;
    // Positions count from 1, which leaves -1 free for "not found". The plain path is compared
    // first and translated only on a mismatch. Errors pass through to the callers, which catch
    // them.
    for (int32_t i = 1; i <= m_projects.Count(); ++i) {
        const QString file = m_projects.Item(i).VeltraProject().get("VLSFilepath").toString();
        if (wanted == file.toUpper())
            return i;
        if (!files)
            files = com::LateBound(com::createObject(u"VlGeneralServices.Files"));
        if (wanted == files.call("TranslatePathToUNC", file).toString().toUpper())
            return i;
    }
    return -1;
}

bool AddinProjectManager::GetProjectByPath(const QString& projectPath, com::LateBound& project, QString& userId,
                                           QString& password) {
    try {
        const int32_t at = findByPath(projectPath);
        if (at < 0)
            return false;
        const modelling::AddInProject& entry = m_projects.Item(at);
        // Refreshing comes before the out parameters are set, so a failure here leaves the
        // caller's values untouched.
        entry.VeltraProject().call("Refresh", true);
        project = entry.VeltraProject();
        userId = entry.UserID();
        password = entry.UserPassword();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::RemoveProjectByPath(const QString& projectPath) {
    try {
        const int32_t at = findByPath(projectPath);
        if (at < 0)
            return false;
        m_projects.Remove(at);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::MakeCopyOfProjects() {
    try {
        m_savedCopy = copyOf(m_projects);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::RestoreProjects() {
    if (!m_savedCopy)
        return true;
    try {
        // Works on a second copy, so the saved one is still there if an error ends the restore
        // early.
        AddInProjects restored = copyOf(*m_savedCopy);
        const auto kept = [&](const com::LateBound& project) {
            for (const modelling::AddInProject& entry : restored) {
                if (entry.VeltraProject() == project)
                    return true;
            }
            return false;
        };
        // Closing must come before the list is replaced, while the newer entries can still be
        // reached. With A saved and A and B open, B is closed and A remains.
        for (const modelling::AddInProject& entry : m_projects) {
            if (!kept(entry.VeltraProject())) {
                try {
                    entry.VeltraProject().call("CloseProject");
                } catch (const com::Error&) {
                    // A project that cannot be closed is released with its entry.
                }
            }
        }
        m_projects = std::move(restored);
        // The saved copy serves once: a second call finds none and changes nothing.
        m_savedCopy.reset();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
