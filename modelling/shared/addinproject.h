#pragma once

#include "com/latebound.h"

#include <QString>
#include <QStringList>

namespace modelling {

// One open repository project of an add-in: the project object, the logon it
// was opened with (the password in memory only), the lock taken on it and the
// set of models using it (GUIDs, matched without regard to case).
class AddInProject {
public:
    // An entry for a project just opened with that logon ("" for no lock).
    static AddInProject opened(com::LateBound project, const QString& userId, const QString& password,
                               const QString& lockGuid);

    const QString& UserID() const { return m_userId; }
    void setUserID(const QString& value) { m_userId = value; }
    const QString& UserPassword() const { return m_userPassword; }
    void setUserPassword(const QString& value) { m_userPassword = value; }
    const QString& ProjectLockGuid() const { return m_projectLockGuid; }
    void setProjectLockGuid(const QString& value) { m_projectLockGuid = value; }
    const com::LateBound& VeltraProject() const { return m_project; }
    void setVeltraProject(com::LateBound project) { m_project = std::move(project); }

    // False for a blank GUID.
    bool ModelGuidExists(const QString& guid) const;
    // Nothing for a blank GUID or one already held.
    void AddModelGuid(const QString& guid);
    // Nothing for a blank or unknown GUID.
    void RemoveModelGuid(const QString& guid);
    int ModelGuidCount() const { return static_cast<int>(m_modelGuids.size()); }
    void AddModelGuidCollection(const QStringList& guids) { m_modelGuids = guids; }
    const QStringList& GetModelGuidCollection() const { return m_modelGuids; }

private:
    qsizetype indexOf(const QString& guid) const;

    com::LateBound m_project;
    QString m_userId;
    QString m_userPassword;
    QString m_projectLockGuid;
    QStringList m_modelGuids;
};

}  // namespace modelling
