#pragma once

#include "action.h"
#include "addinprojects.h"

#include "com/latebound.h"

#include <QList>
#include <QString>

#include <optional>

namespace calderaddin {

// The add-in's bookkeeping of open repository projects (with the logon each was opened with,
// the password in memory only), a saved copy of that list while the association form is up,
// and the pending link actions since the model was last saved.
class AddinProjectManager {
public:
    int32_t ClassDebugID() const { return 0; }

    // Appends one action (the list is made when there is none); always True.
    bool AddAction(const QString& projectPath, const QString& guid, int32_t type, int32_t action,
                   const QString& useCaseId);
    bool RemoveAction();
    // The live list; nothing when none was recorded since the last RemoveAction.
    Actions* GetAction() { return m_actions ? &*m_actions : nullptr; }
    // Every removal (code 1) of that type and GUID (exact) becomes cancelled (9, 9).
    void RemoveActionItem(const QString& guid, int32_t type);

    // Adds the project unless an entry has its GUID (case aside); False on a failure.
    bool AddProject(const com::LateBound& project, const QString& userId, const QString& password,
                    const QString& lockGuid);
    // The open project of a path (case aside, also its UNC form), refreshed, with its logon.
    bool GetProjectByPath(const QString& projectPath, com::LateBound& project, QString& userId, QString& password);
    // Drops the entry of a path (not closing the project); True also when there is no list.
    bool RemoveProjectByPath(const QString& projectPath);
    bool MakeCopyOfProjects();
    // The open-project list becomes the saved copy; projects the copy does not hold are closed.
    // Without a saved copy the list stays as it is.
    bool RestoreProjects();

    const AddInProjects& projects() const { return m_projects; }
    bool hasSavedCopy() const { return m_savedCopy.has_value(); }

    QList<int32_t> m_colRequirements;
    QString m_sReqTextChanged;

private:
    // The first entry whose project file is the path; -1 when none.
    int32_t findByPath(const QString& projectPath);

    std::optional<Actions> m_actions = Actions();
    AddInProjects m_projects;
    std::optional<AddInProjects> m_savedCopy = AddInProjects();
};

}  // namespace calderaddin
