/*
 * Keeps two sets of in-memory state: the open repository projects with the models that use them,
 * and a list of association actions per model. Projects are found by GUID, by path or by model,
 * and an entry lives until its last model leaves, at which point the project is closed.
 * MakeCopyOfProjects and RestoreProjects work as a pair around a change that may be abandoned. COM
 * errors in most project operations are turned into a False result. The package functions resolve
 * elements through the application's current model, so they find only actions whose elements are
 * in it.
 */
#include "addinprojectmanager.h"

#include "addincontext.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "com/activation.h"

namespace morvaneaddin {

namespace {

namespace mc = vlmorvaneconduit;

// Rebuilds the entries in order with their own model lists, so later model changes in one set do
// not reach the other. Keys are not carried over.
AddInProjects copyOf(const AddInProjects& projects) {
    AddInProjects copy;
    for (const modelling::AddInProject& entry : projects)
        copy.AddForCopy(entry.VeltraProject(), entry.UserID(), entry.UserPassword(), entry.GetModelGuidCollection(),
                        entry.ProjectLockGuid());
    return copy;
}

QString projectFile(const modelling::AddInProject& entry) {
    return entry.VeltraProject().get("VLSFilepath").toString();
}

// Gives paths one common form, so a mapped drive and its network share can compare as equal.
QString uncOf(const com::LateBound& files, const QString& path) {
    return files.call("TranslatePathToUNC", path).toString();
}

void closeQuietly(const com::LateBound& project) {
    try {
        project.call("CloseProject");
    } catch (const com::Error&) {
        // A project that cannot be closed is released with its entry.
    }
}

}  // namespace

// The sets sit in a std::list, so a returned reference stays valid while sets for other models are
// added; RemoveActions on the same model ends it.
Actions& AddinProjectManager::GetModelActions(const QString& modelGuid) {
    for (Actions& actions : m_colModelActions) {
        if (actions.ModelGuid == modelGuid)
            return actions;
    }
    Actions& created = m_colModelActions.emplace_back();
    created.ModelGuid = modelGuid;
    return created;
}

// Looking up an action also creates an empty set for a model that had none. The pointer refers
// into that set, so use it before the set is changed.
Action* AddinProjectManager::GetActiveAction(const QString& modelGuid, const QString& projectPath,
                                             const QString& elementId, const QString& veltraGuid, int32_t elementType,
                                             int32_t actionCode) {
    for (Action& action : GetModelActions(modelGuid)) {
        if (action.VeltraProjectPath == projectPath && action.VeltraElementGuid == veltraGuid &&
            action.MorvaneElementGuid == elementId && action.ActionCode == actionCode &&
            action.ElementType == elementType)
            return &action;
    }
    return nullptr;
}

bool AddinProjectManager::AddAction(const QString& modelGuid, const QString& projectPath, const QString& elementId,
                                    const QString& veltraGuid, int32_t elementType, int32_t actionCode,
                                    const QString& origValue, const QString& value, const QString& origPath,
                                    const QString& path, int32_t elementKind) {
    if (Action* active = GetActiveAction(modelGuid, projectPath, elementId, veltraGuid, elementType, actionCode)) {
        // Only the current value and path move; the original ones stay. A change from "A" to "B"
        // followed by "B" to "C" leaves one action going from "A" to "C".
        active->CurrentValue = value;
        active->CurrentPath = path;
        return true;
    }
    GetModelActions(modelGuid).Add(elementId, projectPath, veltraGuid, elementType, actionCode, origValue, value,
                                   origPath, path, elementKind);
    return true;
}

bool AddinProjectManager::RemoveActions(const QString& modelGuid) {
    for (auto it = m_colModelActions.begin(); it != m_colModelActions.end(); ++it) {
        if (it->ModelGuid == modelGuid) {
            m_colModelActions.erase(it);
            // Returning at once matters, as the iterator is no longer valid after the erase.
            return true;
        }
    }
    return false;
}

mc::Ptr<mc::IMorvaneModel> AddinProjectManager::currentModel() {
    mc::Ptr<mc::IMorvaneApplication> application;
    if (!m_context.g_oMorvaneMediator || !m_context.g_oMorvaneMediator->getMorvaneApplication(application) ||
        !application)
        return {};
    return application->CurrentModel();
}

bool AddinProjectManager::inPackage(const mc::Ptr<mc::IMorvaneModel>& model, const Action& action,
                                    const QString& packageId, bool itself) {
    // A model comes from currentModel only if the mediator exists, so this test also covers the
    // mediator call below.
    if (!model)
        return false;
    const mc::Ptr<mc::IMorvaneItem> element = model->FindItemWithID(action.MorvaneElementGuid);
    // An element that is no longer in the model counts as outside, so its action is neither listed
    // nor removed with the package.
    if (!element)
        return false;
    return (itself && element->GetUniqueID() == packageId) ||
           m_context.g_oMorvaneMediator->IsParentPackage(packageId, element);
}

// Returns copies, so changing them leaves the model's set untouched. An action on the package
// itself is left out, unlike in RemovePackageActions.
QList<Action> AddinProjectManager::GetPackageActions(const Actions& actions, const mc::Ptr<mc::IMorvaneItem>& package) {
    QList<Action> inside;
    const QString packageId = package->GetUniqueID();
    const mc::Ptr<mc::IMorvaneModel> model = currentModel();
    for (const Action& action : actions) {
        if (inPackage(model, action, packageId, false))
            inside.append(action);
    }
    return inside;
}

bool AddinProjectManager::RemovePackageActions(Actions& actions, const mc::Ptr<mc::IMorvaneItem>& package) {
    const QString packageId = package->GetUniqueID();
    const mc::Ptr<mc::IMorvaneModel> model = currentModel();
    // Positions start at 1 and advance only when nothing was removed. If item 2 of 3 goes, the old
    // item 3 becomes item 2 and is tested next.
    for (int32_t i = 1; i <= actions.Count();) {
        if (inPackage(model, actions.Item(i), packageId, true))
            actions.Remove(i);
        else
            ++i;
    }
    return true;
}

bool AddinProjectManager::AddProject(const com::LateBound& project, const QString& userId, const QString& password,
                                     const QString& modelGuid, const QString& lockGuid) {
    try {
        const QString guid = project.get("GUID").toString().toUpper();
        for (modelling::AddInProject& entry : m_oProjects) {
            if (entry.VeltraProject().get("GUID").toString().toUpper() == guid) {
                // A known project keeps its first object, user, password and lock; the values
                // passed in this time are dropped and only the model is added.
                entry.AddModelGuid(modelGuid);
                return true;
            }
        }
        m_oProjects.Add(project, userId, password, modelGuid, lockGuid);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

std::optional<QString> AddinProjectManager::userOpenedWith(const com::LateBound& project) const {
    for (const modelling::AddInProject& entry : m_oProjects) {
        // Matches on the project object rather than on its GUID. An entry with an empty user still
        // gives a value, which differs from nullopt.
        if (entry.VeltraProject() == project)
            return entry.UserID();
    }
    return std::nullopt;
}

bool AddinProjectManager::GetProjectByPath(const QString& projectPath, com::LateBound& project,
                                           const QString& modelGuid, QString& userId, QString& password) {
    try {
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        for (modelling::AddInProject& entry : m_oProjects) {
            const QString file = projectFile(entry);
            // The plain comparison comes first, so the UNC translation calls are made only when
            // the paths differ as text.
            if (projectPath.compare(file, Qt::CaseInsensitive) != 0 &&
                uncOf(files, projectPath).compare(uncOf(files, file), Qt::CaseInsensitive) != 0)
                continue;
            if (m_context.g_oVeltraMediator)
                m_context.g_oVeltraMediator->RefreshLoggedInUser(entry.VeltraProject());
            // The refresh precedes the output assignments, so if it fails the caller's variables
            // are unchanged and the model is not added.
            entry.VeltraProject().call("Refresh", true);
            project = entry.VeltraProject();
            userId = entry.UserID();
            password.clear();
            entry.AddModelGuid(modelGuid);
            return true;
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::RemoveProjectByPath(const QString& projectPath, const QString& modelGuid) {
    try {
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        const QString wanted = projectPath.toUpper();
        for (int32_t i = 1; i <= m_oProjects.Count(); ++i) {
            modelling::AddInProject& entry = m_oProjects.Item(i);
            const QString file = uncOf(files, projectFile(entry));
            if (wanted != file.toUpper() && wanted != uncOf(files, file).toUpper())
                continue;
            // Other models still use the project, so it stays open. With models M1 and M2,
            // removing M1 leaves the entry with M2; removing M2 later reaches the close below.
            if (entry.ModelGuidCount() > 1) {
                entry.RemoveModelGuid(modelGuid);
                return true;
            }
            // An entry whose single model is a different one is passed over, and the search goes
            // on.
            if (entry.ModelGuidCount() == 0 || entry.ModelGuidExists(modelGuid)) {
                // Closed before the entry is dropped: if the close raises an error, the entry
                // stays and the result is False.
                entry.VeltraProject().call("CloseProject");
                m_oProjects.Remove(i);
                return true;
            }
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::RemoveProjectByModel(const QString& modelGuid) {
    for (int32_t i = 1; i <= m_oProjects.Count(); ++i) {
        modelling::AddInProject& entry = m_oProjects.Item(i);
        if (entry.ModelGuidCount() > 1) {
            entry.RemoveModelGuid(modelGuid);
        } else if (entry.ModelGuidCount() == 0 || entry.ModelGuidExists(modelGuid)) {
            // A failed close is ignored here, so the entry is dropped regardless and the loop can
            // go on to the remaining projects.
            closeQuietly(entry.VeltraProject());
            m_oProjects.Remove(i);
            // Offsets the loop's increment: after entry 1 is removed, the old entry 2 is at
            // position 1 and is visited next.
            --i;
        }
    }
    return true;
}

bool AddinProjectManager::MakeCopyOfProjects() {
    try {
        // The previous copy is replaced only after the new one is complete, so an error while
        // copying keeps the old one.
        m_oProjectsCopy = copyOf(m_oProjects);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinProjectManager::RestoreProjects() {
    try {
        // Built before anything is closed, so an error here leaves the live set as it was. Without
        // a saved copy the result is empty, and every live project is closed below.
        AddInProjects restored = m_oProjectsCopy ? copyOf(*m_oProjectsCopy) : AddInProjects();
        const auto kept = [&](const com::LateBound& project) {
            for (const modelling::AddInProject& entry : restored) {
                if (entry.VeltraProject() == project)
                    return true;
            }
            return false;
        };
        // With A saved and A and B live, B is closed and A stays open, returning with the models
        // it had when saved. This must run before the move, which discards the live entries.
        for (const modelling::AddInProject& entry : m_oProjects) {
            if (!kept(entry.VeltraProject()))
                closeQuietly(entry.VeltraProject());
        }
        m_oProjects = std::move(restored);
        // The copy is used up, so hasSavedCopy is false until MakeCopyOfProjects runs again.
        m_oProjectsCopy.reset();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
