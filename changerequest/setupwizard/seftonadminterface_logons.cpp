// SeftonAdmInterface: the repository and change-request logons, the sessions' end and the
// stored web URLs.
#include "seftonadminterface.h"

#include "frmlogin.h"
#include "plexorsetupinfo.h"
#include "seftonadminterface_p.h"
#include "wizarderror.h"
#include "wizardmodule.h"

#include "setupstorage.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/combobox.h"

namespace setupwizard {
namespace {

using namespace detail;

// The repository's refusals of a user name or password.
bool isLogonRefusal(int32_t number) {
    // The number arrives signed, so a failure code such as 0x8004042B is negative here; the cast
    // to unsigned is what lets it match the hexadecimal labels.
    switch (uint32_t(number)) {
    case 0x8004042B:
    case 0x8004088B:
    case 0x80040401:
    case 0x80046594:
        return true;
    default:
        return false;
    }
}

// Session members by dispatch identifier.
constexpr com::DispId kGetEntity = 12;
constexpr com::DispId kEditEntity = 9;
constexpr com::DispId kSessionDatabase = 31;
constexpr com::DispId kDatabaseName = 1;
constexpr com::DispId kDatabaseSetName = 2;
constexpr com::DispId kGetDatabaseSetNames = 32;
constexpr com::DispId kEndSession = 54;
constexpr com::DispId kIsUserAllowed = 64;
// Record members by dispatch identifier.
constexpr com::DispId kRevert = 6;
constexpr com::DispId kSetFieldValue = 9;
constexpr com::DispId kCommit = 25;
constexpr com::DispId kValidate = 26;
constexpr com::DispId kGetFieldValue = 29;

const QString kKaProjectType = QStringLiteral("KAProject");

// The repository project file of the open project; none when it cannot be had.
com::Ptr<com::Dispatchable> projectSettingsFile(const com::Ptr<com::Dispatchable>& project) {
    // With no open project, getDVWebURL gives an empty address and addWebUrls leaves the file step
    // out.
    if (!project)
        return {};
    const QString path = com::getProperty(*project, u"VLSFilepath").toString();
    const com::Ptr<com::Dispatchable> files = com::createObject(u"VlGeneralServices.Files");
    return files ? objectOf(com::callMethod(*files, u"RetrieveVLSFile", path)) : com::Ptr<com::Dispatchable>();
}

}  // namespace

// Closes the project and application of an earlier logon, then opens the project anew through
// veltraLogon. On false no project is open and m_projectName keeps its earlier value.
bool SeftonAdmInterface::ylLogon(FrmLogin& login) {
    return adminGuarded("YLLogon", [&] {
        closeRepositoryProject();
        m_application = com::createObject(u"Veltra40.Application");
        if (!veltraLogon(login))
            return false;
        // Can be read only once the project is open. listStoredSetups passes this name to
        // getList2, so the stored setups cannot be listed properly before this logon.
        m_projectName = com::getProperty(*m_project, u"Name").toString();
        return true;
    });
}

// Tries the stored user name and password first and shows the dialog only after a refusal. The
// loop ends when a project is open, when the error is not a refusal, or when the dialog is not
// confirmed. ylLogon must have created the application object, otherwise error 10010 is raised.
bool SeftonAdmInterface::veltraLogon(FrmLogin& login) {
    return adminGuarded("Veltra_Logon", [&] {
        if (!m_application)
            raiseAdminError("Veltra_Logon", 10010);
        for (;;) {
            // Each round starts with no project, number 0 and no description, so nothing of the
            // last attempt is taken for the result of this one.
            m_project = {};
            int32_t number = 0;
            QString description;
            try {
                m_project = objectOf(com::callMethod(*m_application, u"OpenProject", com::Variant(m_vlPath), int32_t(1), m_ylUser,
                                                     m_ylPassword, int32_t(0), int32_t(2)));
            } catch (const com::Error& error) {
                number = error.number();
                description = error.description();
            }
            if (m_project)
                return true;
            showMessage(appendLine(text(10011), description));
            // Asking again helps only against a refused name or password: 0x8004088B leads to the
            // dialog, while 0x80004005 ends the logon after the message. If the call returned no
            // project without an error, number is still 0 and the logon ends too.
            if (!isLogonRefusal(number))
                return false;
            // Stays false when showing the dialog fails, which then counts as a cancel and keeps
            // the loop from running on.
            bool confirmed = false;
            ignoringErrors([&] {
                login.load();
                login.setCaption(text(20010));
                login.setUID(m_ylUser);
                login.setPWD(m_ylPassword);
                // The form is shared with dovrelLogon, which offers the database sets; they have
                // no part in the repository logon.
                login.hideDatabaseSets();
                login.showModal();
                confirmed = login.dataOK();
            });
            if (!confirmed)
                return false;
            // The next round logs on with these values, and a further refusal shows them in the
            // dialog again.
            m_ylUser = login.uid();
            m_ylPassword = login.pwd();
        }
    });
}

bool SeftonAdmInterface::dvLogon(FrmLogin& login, PlexorSetupInfo& info) {
    return adminGuarded("DVLogon", [&] { return dovrelLogon(login, info); });
}

// Ends any earlier session, then loops until logged on or cancelled. A failed logon asks for new
// values; a session on another database or set is dropped and the user asked again; a failed code
// page check or a user who is not allowed ends the loop. m_session is set on return only after
// success, because the other outcomes close it at the end.
bool SeftonAdmInterface::dovrelLogon(FrmLogin& login, PlexorSetupInfo& info) {
    closeDovrelSession();
    bool result = false;
    const QString header = text(10013);
    QString message;
    ignoringErrors([&] { m_dvApplication = com::createObject(u"Dovrel.Application2"); });
    if (!m_dvApplication) {
        showMessage(appendLine(header, text(10012)));
    } else {
        bool loggedOn = false, cancelled = false, retry = false;
        while (!loggedOn && !cancelled) {
            // A round after a mismatch makes no logon. It drops the one just made, which empties
            // m_dvLogon, so the block below shows the 10016 message left by the last round and
            // asks. The round after that logs on with the answers.
            if (retry) {
                dropDovrelLogon();
            } else {
                ignoringErrors([&] {
                    m_dvLogon = objectOf(com::callMethod(*m_dvApplication, u"Logon", QString(), m_dvUser, m_dvPassword, m_dvDatabase,
                                                         m_dvDatabaseSet, int16_t(0), int16_t(0), int16_t(1)));
                });
                // Reset only after a logon attempt; doing so on the retry path as well would lose
                // the mismatch text before it is shown.
                message = header;
            }
            if (!m_dvLogon) {
                // Without this the next round would drop the logon again instead of trying the new
                // values.
                retry = false;
                showMessage(message);
                const QStringList sets = databaseSetNames();
                bool confirmed = false;
                ignoringErrors([&] {
                    login.load();
                    login.setCaption(text(20020));
                    login.setUID(m_dvUser);
                    login.setPWD(m_dvPassword);
                    login.offerDatabaseSets(sets, m_dvDatabaseSet);
                    login.showModal();
                    confirmed = login.dataOK();
                });
                if (confirmed) {
                    m_dvUser = login.uid();
                    m_dvPassword = login.pwd();
                    // The user can change the set but not the database: m_dvDatabase keeps its
                    // value, and a session on a database of another name still fails the
                    // comparison below.
                    m_dvDatabaseSet = login.dbSetNames().text();
                } else {
                    cancelled = true;
                }
                continue;
            }
            // Held in a local until the code page check has passed, so that m_session never refers
            // to a session that failed it.
            com::Ptr<com::Dispatchable> session;
            ignoringErrors([&] { session = objectOf(com::getProperty(*m_dvLogon, u"Session")); });
            if (!session || !checkDVCodePage(*session)) {
                cancelled = true;
                continue;
            }
            m_session = session;
            // Names that cannot be read stay empty and so count as a mismatch, unless the names
            // asked for are empty as well.
            QString database, databaseSet;
            bool allowed = false;
            ignoringErrors([&] {
                const com::Ptr<com::Dispatchable> description = objectOf(callId(*m_session, kSessionDatabase));
                database = callId(*description, kDatabaseName).toString();
                databaseSet = callId(*description, kDatabaseSetName).toString();
            });
            // An error here leaves allowed false, so a user whose permission cannot be established
            // is refused.
            ignoringErrors([&] { allowed = callId(*m_session, kIsUserAllowed).toBool(); });
            if (!allowed) {
                showMessage(appendLine(message, text(10014)));
                cancelled = true;
            } else if (database != m_dvDatabase || databaseSet != m_dvDatabaseSet) {
                // The comparison above respects case, so a session on "cq" does not satisfy a
                // request for "CQ".
                message = appendLine(header, text(10016));
                retry = true;
            } else {
                // Must follow the assignment of m_session, which getURLInfo uses. An error in
                // reading the addresses does not cost the user the logon.
                ignoringErrors([&] { getURLInfo(info); });
                result = true;
                loggedOn = true;
            }
        }
    }
    if (!result)
        closeDovrelSession();
    return result;
}

// Uses a session object of its own, because the list is needed just when no logon exists. The
// result is empty when the names cannot be read, and the dialog is shown all the same.
QStringList SeftonAdmInterface::databaseSetNames() {
    QStringList names;
    ignoringErrors([&] {
        const com::Ptr<com::Dispatchable> lister = com::createObject(u"Dovrel.session");
        com::Variant list, other;
        // The method answers through its two by-reference arguments; only the first is used, but
        // both have to be passed.
        callId(*lister, kGetDatabaseSetNames, com::Variant::byRef(list), com::Variant::byRef(other));
        names = arrayTexts(list);
        // The names are already stored, so an error while ending this session does not lose them.
        callId(*lister, kEndSession);
    });
    return names;
}

// Works on the session passed in, since m_session is not set yet when dovrelLogon calls it. False
// ends that logon without another dialog.
bool SeftonAdmInterface::checkDVCodePage(com::Dispatchable& session) {
    if (com::callMethod(session, u"IsClientCodePageCompatibleWithDVDataCodePage").toBool())
        return true;
    const QString data = com::callMethod(session, u"GetDVDataCodePage").toString();
    const QString client = com::callMethod(session, u"GetClientCodePage").toString();
    // The tab lines keep the message's spacing (appendLine would leave blank lines out).
    const QString spacer = QStringLiteral("\t");
    showMessage(QStringList{text(12120), spacer, text(12130) + data, text(12140) + client, spacer,
                            text(12150) + text(12151) + text(12152), spacer, text(12160)}
                    .join(QStringLiteral("\r\n")));
    return false;
}

// Once m_showUrlPage is true, later logons return at once and leave the addresses in info as they
// are; while it is false, each successful logon checks the package again. The web address comes
// from m_project, so it is empty unless the repository project is open.
void SeftonAdmInterface::getURLInfo(PlexorSetupInfo& info) {
    if (m_showUrlPage)
        return;
    adminGuarded("GetURLInfo", [&] {
        const auto storage = com::makeObject<plexorlinkstorage::SetupStorage>();
        storage->setDovrelOleServerSession(m_session);
        m_showUrlPage = storage->v2PackageApplied();
        if (m_showUrlPage) {
            info.setDunmoreURL(getDunmoreURL());
            info.setDVWebURL(getDVWebURL());
        }
    });
}

// Gives null without a session and also when the lookup fails; the callers treat both as a project
// without a record.
com::Ptr<com::Dispatchable> SeftonAdmInterface::kaProjectRecord() const {
    com::Ptr<com::Dispatchable> record;
    if (m_session)
        ignoringErrors([&] { record = objectOf(callId(*m_session, kGetEntity, kKaProjectType, m_kaName)); });
    return record;
}

QString SeftonAdmInterface::getDunmoreURL() const {
    return adminGuarded("GetDunmoreURL", [&] {
        const com::Ptr<com::Dispatchable> record = kaProjectRecord();
        if (!record)
            return QString();
        const com::Ptr<com::Dispatchable> field = objectOf(callId(*record, kGetFieldValue, QStringLiteral("DunmoreURL")));
        return field ? com::callMethod(*field, u"GetValue").toString() : QString();
    });
}

QString SeftonAdmInterface::getDVWebURL() const {
    return adminGuarded("GetDVWebURL", [&] {
        const com::Ptr<com::Dispatchable> file = projectSettingsFile(m_project);
        return file ? com::callMethod(*file, u"KeyValue", QStringLiteral("Project"), QStringLiteral("DVWebURL")).toString() : QString();
    });
}

// Reads both addresses afresh from where they are stored. A difference in case alone is no change:
// "Web/Home" equals "web/home".
bool SeftonAdmInterface::urlsChanged(const PlexorSetupInfo& info) const {
    if (!m_showUrlPage)
        return false;
    return getDunmoreURL().compare(info.dunmoreURL(), Qt::CaseInsensitive) != 0
           || getDVWebURL().compare(info.dvWebURL(), Qt::CaseInsensitive) != 0;
}

// Writes to two places: the web address to the repository project file, the other address and the
// project path to the record. The file is saved first and is not restored if the record refuses,
// so false speaks of the record only. Without the URL page, or without a record, the result is
// true.
bool SeftonAdmInterface::addWebUrls(const PlexorSetupInfo& info) {
    return adminGuarded("AddWebUrls", [&] {
        if (!m_showUrlPage)
            return true;
        if (const com::Ptr<com::Dispatchable> file = projectSettingsFile(m_project)) {
            com::callMethod(*file, u"CreateKey", QStringLiteral("Project"), QStringLiteral("DVWebURL"), info.dvWebURL());
            com::callMethod(*file, u"Save");
        }
        const com::Ptr<com::Dispatchable> record = kaProjectRecord();
        if (!record)
            return true;
        // The record has to be opened for editing before a field is set. Each later step returns a
        // refusal text, empty on success, and the first refusal skips the rest: if validation
        // answers "Field missing", nothing is committed, the text is shown and the edit is
        // reverted.
        callId(*m_session, kEditEntity, record, QStringLiteral("Modify"));
        QString refusal = callId(*record, kSetFieldValue, QStringLiteral("DunmoreURL"), info.dunmoreURL()).toString();
        if (refusal.isEmpty())
            refusal = callId(*record, kSetFieldValue, QStringLiteral("YLProjectPath"), m_vlPath).toString();
        if (refusal.isEmpty())
            refusal = callId(*record, kValidate).toString();
        if (refusal.isEmpty())
            refusal = callId(*record, kCommit).toString();
        if (refusal.isEmpty())
            return true;
        showMessage(refusal);
        callId(*record, kRevert);
        return false;
    });
}

// Each step has its own guard, so that one failing does not keep the later ones from releasing
// what they hold.
void SeftonAdmInterface::shutDown() {
    ignoringErrors([&] { closeRepositoryProject(); });
    ignoringErrors([&] { closeDovrelSession(); });
    ignoringErrors([&] { releaseAdminProject(); });
    ignoringErrors([&] { clearLoadedSetups(); });
}

// The member is emptied before CloseProject is called, so a failing call leaves no half-closed
// project behind and a second call does nothing. The application is released only after its
// project is closed.
void SeftonAdmInterface::closeRepositoryProject() {
    if (const com::Ptr<com::Dispatchable> project = std::exchange(m_project, {}))
        ignoringErrors([&] { com::callMethod(*project, u"CloseProject"); });
    m_application = {};
}

// Ends the session before logging off the logon it came from. m_dvApplication is kept, because the
// loop in dovrelLogon needs it for the next attempt.
void SeftonAdmInterface::dropDovrelLogon() {
    if (const com::Ptr<com::Dispatchable> session = std::exchange(m_session, {}))
        ignoringErrors([&] { callId(*session, kEndSession); });
    if (const com::Ptr<com::Dispatchable> logon = std::exchange(m_dvLogon, {}))
        ignoringErrors([&] { com::callMethod(*logon, u"Logoff"); });
}

void SeftonAdmInterface::closeDovrelSession() {
    dropDovrelLogon();
    m_dvApplication = {};
}

void SeftonAdmInterface::releaseAdminProject() {
    m_kaProject = {};
    m_kaServer = {};
}

}  // namespace setupwizard
