#pragma once

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace setupwizard {

class SeftonAdmInterface;

// One association of the wizard: a row of its grid and one command for the console setup
// tool. It checks itself against the live repository project and change-request schema of
// the wizard's administration interface on every status, problem and message call.
class DVIAction {
public:
    enum ActionType : int32_t { Unchanged = 1, Create = 2, Remove = 3, Ignore = 4, Modify = 5 };
    enum Problem : int32_t {
        NoReqType = 1,
        NoAttr = 2,
        NoEntityDef = 4,
        BadReqListField = 8,
        BadBackRefField = 16,
        Conflict = 64,
        NoModifyAction = 128,
        OtherProject = 256,
        NotLinkAttr = 512,
    };
    enum ConflictMark : int32_t { RepositoryConflict = 1, TrackerConflict = 2 };
    enum Status : int32_t { NewWithoutProblems = 1, WithoutProblems = 2, WithProblems = 3 };

    explicit DVIAction(const SeftonAdmInterface& admin);

    int32_t actionType() const { return m_actionType; }
    void setActionType(int32_t type) { m_actionType = type; }
    // 1 becomes 5 and 4 becomes 2 when a row's data is edited.
    void resetActionAfterDataChange();

    QString ylProjName() const { return m_projectName; }
    void setYLProjName(const QString& name) { m_projectName = name; }
    QString ylReqTypeName() const;
    QString ylReqTypePrefix() const;
    const com::Ptr<com::Dispatchable>& ylReqType() const { return m_reqType; }
    void setYLReqType(const com::Ptr<com::Dispatchable>& type) { m_reqType = type; }
    // The requirement type's GUID; empty without a type.
    QString reqTypeGuid() const;
    // The type of the wizard's project by prefix or GUID; the link attribute is cleared.
    void resetReqTypeToPrefix(const QString& prefix);
    void resetReqTypeToGuid(const QString& guid);
    QString ylAttrLabel() const;
    const com::Ptr<com::Dispatchable>& ylAttr() const { return m_attr; }
    void setYLAttr(const com::Ptr<com::Dispatchable>& attr) { m_attr = attr; }
    void resetAttrToLabel(const QString& label);
    void resetAttrToGuid(const QString& guid);
    int16_t ylHelpContext() const { return m_ylHelpContext; }
    void setYLHelpContext(int16_t context) { m_ylHelpContext = context; }

    const com::Ptr<com::Dispatchable>& dvEntityDef() const { return m_entityDef; }
    void setDVEntityDef(const com::Ptr<com::Dispatchable>& entityDef) { m_entityDef = entityDef; }
    QString dvEntityDefName() const;
    // The session's record type of the name; the three change-request fields are emptied.
    void resetEDToName(const QString& name);
    QString dvReqListField() const { return m_reqListField; }
    void setDVReqListField(const QString& field) { m_reqListField = field; }
    QString dvBackReqListField() const { return m_backRefField; }
    void setDVBackReqListField(const QString& field) { m_backRefField = field; }
    QString dvKAProjRefField() const { return m_projectRefField; }
    void setDVKAProjRefField(const QString& field) { m_projectRefField = field; }
    QString dvDialogTitle() const { return m_dialogTitle; }
    void setDVDialogTitle(const QString& title) { m_dialogTitle = title; }
    int16_t dvHelpContext() const { return m_dvHelpContext; }
    void setDVHelpContext(int16_t context) { m_dvHelpContext = context; }
    QString dvAction() const { return m_dvAction; }
    void setDVAction(const QString& action) { m_dvAction = action; }
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }

    int32_t dbId() const { return m_dbId; }
    void setDBID(int32_t id) { m_dbId = id; }
    bool isExisting() const { return m_dbId != -1; }

    void setDVConflict(bool on) { setConflict(TrackerConflict, on); }
    void setYLConflict(bool on) { setConflict(RepositoryConflict, on); }
    int32_t actionConflict() const { return m_conflicts; }

    // Recomputes the problem marks.
    void resetStatus();
    int32_t actionProblem();
    int32_t actionStatus();
    // The heading, then "no problem" or one text per problem.
    QStringList getActionProblemCollection();
    QString getActionProblemString();
    // The marks of the last check include 16, 128 or 256.
    bool isExpertProblem() const;

    // The same record type and requirement-list field (letter case aside).
    bool isDVConflict(const DVIAction* other) const;
    // The same requirement type and link attribute, by GUID.
    bool isYLConflict(const DVIAction* other) const;

private:
    void setConflict(int32_t mark, bool on) { m_conflicts = on ? (m_conflicts | mark) : (m_conflicts & ~mark); }
    QString attrGuid() const;

    const SeftonAdmInterface& m_admin;
    int32_t m_problems = 0;
    int32_t m_conflicts = 0;
    int32_t m_actionType = Unchanged;
    int32_t m_dbId = -1;
    QString m_projectName;
    com::Ptr<com::Dispatchable> m_reqType;
    com::Ptr<com::Dispatchable> m_attr;
    int16_t m_ylHelpContext = 0;
    com::Ptr<com::Dispatchable> m_entityDef;
    QString m_reqListField;
    QString m_backRefField;
    QString m_projectRefField = QStringLiteral("KAProject");
    QString m_dvAction;
    QString m_dialogTitle;
    int16_t m_dvHelpContext = 0;
    QString m_helpFile;
};

}  // namespace setupwizard
