#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <map>

namespace setupwizard {

// The wizard's administration interface: the repository project and the change-request
// session the wizard works on, and the schema checks of its associations.
class SeftonAdmInterface {
public:
    static QString reqRefFieldName() { return QStringLiteral("Requirements_List"); }

    // Opens the administration project of the path: its repository project path, database set,
    // database and name are kept. False when no server or no project can be had.
    bool kaLogon(const QString& path);
    QString kaProjPath() const { return m_kaPath; }
    QString kaProjName() const { return m_kaName; }
    QString vlProjPath() const { return m_vlPath; }
    QString dvDBName() const { return m_dvDatabase; }
    QString dvDBSetName() const { return m_dvDatabaseSet; }

    // The console setup tool "PlexorSetup" (letter case aside) in the SDLCCommonDir folder:
    // 12110 shown and false when the folder is not set, false when the tool is missing.
    bool validateActionExecuter();
    QString toolPath() const { return m_toolPath; }

    // The logons' user names ("admin" at first) and the change-request password.
    QString dvUID() const { return m_dvUser; }
    void setDVUID(const QString& user) { m_dvUser = user; }
    QString dvPWD() const { return m_dvPassword; }
    void setDVPWD(const QString& password) { m_dvPassword = password; }
    QString ylUID() const { return m_ylUser; }
    void setYLUID(const QString& user) { m_ylUser = user; }

    QString vlProjName() const { return m_projectName; }
    const com::Ptr<com::Dispatchable>& veltraProject() const { return m_project; }
    const com::Ptr<com::Dispatchable>& dovrelOleSession() const { return m_session; }
    // The open repository project (its name is read once) and the change-request session.
    void setVeltraProject(const com::Ptr<com::Dispatchable>& project);
    void setDovrelOleSession(const com::Ptr<com::Dispatchable>& session) { m_session = session; }

    // The record type has "Requirements_List", a reference list to "Requirement".
    static bool isDVRefListValid(const com::Ptr<com::Dispatchable>& entityDef);
    // The record type has a modify action; named `action` (letter case aside) when one is given.
    static bool isEDModifyActionPresent(const com::Ptr<com::Dispatchable>& entityDef, const QString* action);
    // The attribute is custom of the type "PlexorConnector.Connector"; false when a read fails.
    static bool isAttrDVCustom(const com::Ptr<com::Dispatchable>& attr);
    // The field of the record type exists, is of `kind` and refers to the record type `refName`
    // (letter case aside).
    static bool isEDFieldRefToEDName(const com::Ptr<com::Dispatchable>& entityDef, const QString& field, const QString& refName,
                                     int32_t kind);
    // The first field of the record type that does so; its name goes to `field`.
    static bool isEDRefToEDName(const com::Ptr<com::Dispatchable>& entityDef, const QString& refName, int32_t kind,
                                QString* field = nullptr);

    // Whether each side has an element of every kind an association needs; the bits say what
    // is missing, the texts explain it (indented by `tabs`).
    bool isCustomSetupAvailable();
    bool isYLCustomSetupAvailable();
    QString getYLCustomProblemInfo(int tabs);
    bool isDVCustomSetupAvailable();
    QString getDVCustomProblemInfo(int tabs);
    // Whether both sides carry the out-of-box schema; the texts read the last check's bits.
    bool isYLOOBOK();
    QString getYLOOBProblemInfo(int tabs) const;
    bool isDVOOBOK();
    QString getDVOOBProblemInfo(int tabs) const;
    int32_t ylCustomProblems() const { return m_ylCustomProblems; }
    int32_t dvCustomProblems() const { return m_dvCustomProblems; }
    int32_t ylOobProblems() const { return m_ylOobProblems; }
    const std::map<QString, int32_t>& dvOobProblems() const { return m_dvOobProblems; }

    // "|" and the name of the first reference-list field of each of the session's record types
    // that refers to `entityDefName`, in the session's order.
    QString findBackRefEDToEDName(const QString& entityDefName) const;

private:
    bool checkDVEntityDefForOOB(const QString& name, const QString& backListName);
    com::Ptr<com::Dispatchable> entityDef(const QString& name) const;

    int32_t m_ylCustomProblems = 0;
    int32_t m_dvCustomProblems = 0;
    int32_t m_ylOobProblems = 0;
    std::map<QString, int32_t> m_dvOobProblems;
    com::Ptr<com::Dispatchable> m_kaServer;
    com::Ptr<com::Dispatchable> m_kaProject;
    QString m_kaPath;
    QString m_kaName;
    QString m_vlPath;
    QString m_dvDatabase;
    QString m_dvDatabaseSet;
    QString m_toolPath;
    QString m_dvUser = QStringLiteral("admin");
    QString m_dvPassword;
    QString m_ylUser = QStringLiteral("admin");
    com::Ptr<com::Dispatchable> m_project;
    com::Ptr<com::Dispatchable> m_session;
    QString m_projectName;
};

}  // namespace setupwizard
