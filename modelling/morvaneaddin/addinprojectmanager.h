#pragma once

#include "action.h"
#include "addinprojects.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QList>
#include <QString>

#include <list>
#include <optional>

namespace morvaneaddin {

struct AddinContext;

// The add-in's open repository projects (each with the logon it was opened with, the password
// in memory only, its lock and the models using it), a saved copy of that set while the
// association form is up, and per model the association actions since it was last saved.
class AddinProjectManager {
public:
    explicit AddinProjectManager(AddinContext& context) : m_context(context) {}

    int32_t ClassDebugID() const { return 0; }

    // Updates the active action's current value and path, else appends one; True.
    bool AddAction(const QString& modelGuid, const QString& projectPath, const QString& elementId,
                   const QString& veltraGuid, int32_t elementType, int32_t actionCode, const QString& origValue,
                   const QString& value, const QString& origPath, const QString& path, int32_t elementKind);
    // The model's action of that element, repository element, path and codes (exact); nullptr.
    Action* GetActiveAction(const QString& modelGuid, const QString& projectPath, const QString& elementId,
                            const QString& veltraGuid, int32_t elementType, int32_t actionCode);
    // False when the model has no action set.
    bool RemoveActions(const QString& modelGuid);

    // The model is added to the entry of the same project GUID (case aside), else a new entry;
    // False on a failure.
    bool AddProject(const com::LateBound& project, const QString& userId, const QString& password,
                    const QString& modelGuid, const QString& lockGuid);
    // The open project of the path (case aside, also in UNC form), refreshed, with the user it
    // was opened with and an empty password; the model is added to it.
    bool GetProjectByPath(const QString& projectPath, com::LateBound& project, const QString& modelGuid,
                          QString& userId, QString& password);
    // The model leaves the entry of the path (callers pass the UNC form); the last model closes
    // the project and drops the entry. False when no entry was acted on or the close failed.
    bool RemoveProjectByPath(const QString& projectPath, const QString& modelGuid);
    bool MakeCopyOfProjects();
    // The live set becomes the saved copy; projects only the live set held are closed.
    bool RestoreProjects();
    // The model's action set, made empty when it has none.
    Actions& GetModelActions(const QString& modelGuid);
    // The actions whose element lies inside the package.
    QList<Action> GetPackageActions(const Actions& actions,
                                    const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& package);
    // Removes the actions of the package itself and of elements inside it; True.
    bool RemovePackageActions(Actions& actions, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& package);
    // The model leaves every entry; entries it alone used are closed and dropped; True.
    bool RemoveProjectByModel(const QString& modelGuid);

    // The user the open entry of the project was opened with; nothing when none holds it.
    std::optional<QString> userOpenedWith(const com::LateBound& project) const;

    const AddInProjects& projects() const { return m_oProjects; }
    bool hasSavedCopy() const { return m_oProjectsCopy.has_value(); }

    QList<int32_t> m_colRequirements;
    // The requirement name and text the user chose when a requirement was associated.
    QString m_sReqNameChanged;
    QString m_sReqTextChanged;

private:
    // Whether the element of the action is inside the package (or is it, with `itself`).
    bool inPackage(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model, const Action& action,
                   const QString& packageId, bool itself);
    vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> currentModel();

    AddinContext& m_context;
    std::list<Actions> m_colModelActions;
    AddInProjects m_oProjects;
    std::optional<AddInProjects> m_oProjectsCopy = AddInProjects();
};

}  // namespace morvaneaddin
