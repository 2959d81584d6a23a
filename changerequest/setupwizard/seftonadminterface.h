#pragma once

#include "com/dispatch.h"
#include "vb/collection.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace plexorlinkstorage {
class Setup;
class YLSetup;
}  // namespace plexorlinkstorage

namespace setupwizard {

class AssociationRows;
class DVIAction;
class FrmLogin;
class PlexorSetupInfo;

// The wizard's administration interface: the repository project and the change-request
// session the wizard works on, and the schema checks of its associations.
class SeftonAdmInterface {
public:
    SeftonAdmInterface();
    // Shuts down.
    ~SeftonAdmInterface();
    SeftonAdmInterface(const SeftonAdmInterface&) = delete;
    SeftonAdmInterface& operator=(const SeftonAdmInterface&) = delete;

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
    QString ylPWD() const { return m_ylPassword; }
    void setYLPWD(const QString& password) { m_ylPassword = password; }
    // The change-request database carries the newer integration package: the wizard shows its
    // web URL step. Read at the first change-request logon that reaches such a database.
    bool showURLPage() const { return m_showUrlPage; }

    // Opens the repository project of the administration project as YLUID with YLPWD in a new
    // repository application (closing the one open before). A refused user name or password
    // shows 10011 with the repository's text and `login`; confirming it tries again.
    bool ylLogon(FrmLogin& login);
    // Logs on to the change-request database of the administration project as DVUID with
    // DVPWD. A refused logon shows 10013 and `login` with the tracker's database sets;
    // confirming it tries again with its user, password and set. The session is kept only
    // when the code pages fit, the session admits the user and it reached the administration
    // project's database and set; a failed logon keeps no change-request object. The stored
    // web URLs go to `info` when the URL step is shown.
    bool dvLogon(FrmLogin& login, PlexorSetupInfo& info);
    // Closes the repository project and the change-request session, releases the
    // administration project and the loaded setups; errors ignored.
    void shutDown();

    // The web URLs stored for the administration project: the KAProject record's
    // "DunmoreURL" and the repository project file's [Project] "DVWebURL"; empty when there is none.
    QString getDunmoreURL() const;
    QString getDVWebURL() const;
    // The URL step is shown and a stored URL differs (letter case aside) from the one entered.
    bool urlsChanged(const PlexorSetupInfo& info) const;
    // Stores the entered URLs: "DVWebURL" in the repository project file, "DunmoreURL" and the
    // repository project path in the KAProject record. True at once without the URL step; a
    // refusal of the tracker is shown, the record reverted and false answered.
    bool addWebUrls(const PlexorSetupInfo& info);

    // Some stored setup has an entry for this repository project (its path, letter case aside).
    bool dvSetupsExist();
    // Reads the stored setups with entries for this repository project.
    bool loadExistingSetups();
    const std::vector<com::Ptr<plexorlinkstorage::Setup>>& loadedSetups() const { return m_loadedSetups; }
    // One keep action per loaded entry of this project, appended to the grid; false when an
    // action cannot be filled.
    bool populateAssocGridWithExistingSetups(AssociationRows& grid);
    // The two out-of-box associations (FEAT's Defect and EnhancementRequest) as create
    // actions appended to the grid; errors ignored.
    bool addOOBActions(AssociationRows& grid);
    // Every stored row becomes a remove, every other row a keep.
    bool markAllAssocForDeletion(AssociationRows& grid);
    // Every modify row becomes a remove, and a create with its data is appended (rows added
    // during the walk are not visited); `createOf`, when given, maps each such row to its create's.
    bool splitModifyActions(AssociationRows& grid, std::map<int, int>* createOf = nullptr);
    // Fills `action` as a keep action for the stored entry; false when one of them is missing.
    bool fillActionWithExistingSetup(DVIAction* action, const plexorlinkstorage::Setup* setup,
                                     const plexorlinkstorage::YLSetup* entry) const;

    QString vlProjName() const { return m_projectName; }
    const com::Ptr<com::Dispatchable>& veltraProject() const { return m_project; }
    const com::Ptr<com::Dispatchable>& dovrelOleSession() const { return m_session; }
    // The session's record type of that name; none without a session or when the lookup fails.
    com::Ptr<com::Dispatchable> entityDef(const QString& name) const;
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
    bool veltraLogon(FrmLogin& login);
    bool dovrelLogon(FrmLogin& login, PlexorSetupInfo& info);
    // Asks the tracker for its database sets through a session of its own.
    static QStringList databaseSetNames();
    static bool checkDVCodePage(com::Dispatchable& session);
    void getURLInfo(PlexorSetupInfo& info);
    com::Ptr<com::Dispatchable> kaProjectRecord() const;
    void closeRepositoryProject();
    void dropDovrelLogon();
    void closeDovrelSession();
    void releaseAdminProject();
    void clearLoadedSetups();
    bool isSetupForThisProject(const plexorlinkstorage::YLSetup& entry) const;
    // Whether one of the setup's entries is of this project.
    bool holdsThisProject(const plexorlinkstorage::Setup& setup) const;
    // The stored setups listed for this project's name; 10027 under `member` when the storage
    // answers success without a list; none when it fails.
    com::Ptr<vb::Collection> listStoredSetups(const char* member) const;

    bool checkDVEntityDefForOOB(const QString& name, const QString& backListName);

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
    QString m_ylPassword;
    bool m_showUrlPage = false;
    com::Ptr<com::Dispatchable> m_application;
    com::Ptr<com::Dispatchable> m_project;
    com::Ptr<com::Dispatchable> m_dvApplication;
    com::Ptr<com::Dispatchable> m_dvLogon;
    com::Ptr<com::Dispatchable> m_session;
    QString m_projectName;
    std::vector<com::Ptr<plexorlinkstorage::Setup>> m_loadedSetups;
};

}  // namespace setupwizard
