/*
 * Creates project entries and keeps the GUIDs of the models using each one. Testing, adding and
 * removing all go through indexOf, which ignores letter case and answers -1 for a blank GUID.
 */
#include "modelling/shared/addinproject.h"

namespace modelling {

AddInProject AddInProject::opened(com::LateBound project, const QString& userId, const QString& password,
                                  const QString& lockGuid) {
    AddInProject entry;
    entry.m_project = std::move(project);
    entry.m_userId = userId;
    entry.m_userPassword = password;
    entry.m_projectLockGuid = lockGuid;
    return entry;
}

qsizetype AddInProject::indexOf(const QString& guid) const {
    if (guid.trimmed().isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_modelGuids.size(); ++i) {
        if (m_modelGuids.at(i).compare(guid, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool AddInProject::ModelGuidExists(const QString& guid) const { return indexOf(guid) >= 0; }

void AddInProject::AddModelGuid(const QString& guid) {
    // The blank test is needed besides indexOf, which answers -1 for a blank GUID just as for a
    // new one.
    if (guid.trimmed().isEmpty() || indexOf(guid) >= 0)
        return;
    m_modelGuids.append(guid);
}

void AddInProject::RemoveModelGuid(const QString& guid) {
    const qsizetype index = indexOf(guid);
    if (index >= 0)
        m_modelGuids.removeAt(index);
}

}  // namespace modelling
