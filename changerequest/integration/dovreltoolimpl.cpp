/*
 * Carries out the link engine's work in the tracker, through late-bound objects of the tracker
 * application and the link storage. A session comes from the administration project's logon, from
 * a silent logon or from the caller; each way checks code page and packages and ends by giving the
 * session to the link storage, which must have it before any link or proxy call. Link edits wait
 * there until commit or rollback for the same value. The open administration project, not the
 * tracker logon, decides whether a later call may reuse the session, so failed logons have to
 * close it. Unloading comes last.
 */
#include "dovreltoolimpl.h"

#include "dovrelutil.h"
#include "entry.h"
#include "integrationmodule.h"
#include "main.h"
#include "setupview.h"

#include "setup.h"

#include "com/activation.h"
#include "com/hresult.h"
#include "com/safearray.h"
#include "ui/services.h"
#include "vb/conversions.h"

#include <QScopeGuard>

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "DovrelToolImpl";
// The ids in the 22000 range are raised through raiseError, and the same id selects the error's
// resource text. A new one needs a text under its number.
constexpr int32_t kErrUnloaded = 22003;
constexpr int32_t kErrNoValue = 22005;
constexpr int32_t kErrNotCompliant = 22018;
constexpr int32_t kErrNoApplication = 22031;
constexpr int32_t kErrNoDatabase = 22032;
constexpr int32_t kErrCannotCreate = 22033;
constexpr int32_t kErrNoSilentLogon = 22043;
constexpr int32_t kErrOldPackage = 22045;
constexpr int32_t kErrNotStored = 22060;
// The cast is needed because 0x80070002 doesn't fit a positive int32_t; error numbers are signed,
// and this one reads -2147024894.
constexpr int32_t kErrFileNotFound = int32_t(0x80070002);
constexpr int32_t kTitleRecordForm = 22029;
constexpr int32_t kTextNoProxy = 22042;

// Set to "Running" on a session while the integration works in it, so that commit hooks in the
// tracker can tell its edits from a user's. An empty value means it is not at work.
const QString kIntegrationVariable = QStringLiteral("DVI_Integration");
const QString kDialogVariable = QStringLiteral("DVI_YLAssociateDlg");
const QString kRunning = QStringLiteral("Running");

// Being [[noreturn]], it can end a branch of a lambda with a deduced return type without a dummy
// return after it.
[[noreturn]] void raiseError(const char* member, int32_t id) {
    common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), id);
}

// 0x80070002 and 429 from the tracker's application become 22031 and 22033.
template <class Body>
decltype(auto) mappingApplicationErrors(const char* member, Body&& body) {
    // guarded stands outside the try, so a replaced error gets the member's name in its source
    // just like one that passes through unchanged.
    return guarded(kUnit, member, [&] {
        try {
            return body();
        } catch (const com::Error& error) {
            if (error.number() == kErrFileNotFound)
                raiseError(member, kErrNoApplication);
            // The number for a class that can't be created may arrive plain or combined with the
            // object error base, and both mean the same here.
            if (error.number() == com::kErrCantCreateObject ||
                error.number() == (com::kObjectErrorBase | com::kErrCantCreateObject))
                raiseError(member, kErrCannotCreate);
            // Errors raised on purpose inside the body, such as 22018 from a compliance check,
            // keep their number.
            throw;
        }
    });
}

// Does nothing without a session, so clean-up code may call it after a logon that never came
// about.
void setVariable(const com::LateBound& session, const QString& name, const QString& value) {
    if (session)
        session.call(u"SetSessionVariable", name, value);
}

// Anything that isn't an object, Empty included, becomes null, so callers have one test for a
// missing value.
com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) { return value.isObject() ? value.toObject() : nullptr; }

const com::Ptr<plexorlinkstorage::Setup>& storageSetup(const com::Ptr<Setup>& setup) { return setup->storageSetup(); }

// The version goes into m_packageVersion at every caller, and refreshRequirementFromYL later
// decides by it, so a session has to pass here before a refresh.
bool compliant(const com::Ptr<com::Dispatchable>& session, QString& packageVersion) {
    return common::dovrelutil::testDVDatabaseCompliance<IntegrationModule>(session, packageVersion);
}

}  // namespace

// A link storage that can't be created makes the construction fail with Class_Initialize in the
// error's source, so no tool exists without one. The engine receives a plain pointer to this
// object for its calls back.
DovrelToolImpl::DovrelToolImpl() {
    guarded(kUnit, "Class_Initialize", [&] {
        m_linkStorage = com::LateBound(com::createObject(u"PlexorLinkStorage.DVLinkStorage"));
        m_engine.setTool(this);
    });
}

// Logs off first, while the link storage is still loaded, and unloads afterwards. Nothing may
// leave a destructor, as an escaping exception would end the process.
DovrelToolImpl::~DovrelToolImpl() {
    try {
        logoff();
        toolUnload();
    } catch (...) {
        // nobody to report a failed release to
    }
}

// Once toolUnload has run, the members that check here raise 22003 under their own name; nothing
// sets the flag back.
void DovrelToolImpl::requireEngine(const char* member) const {
    if (m_unloaded)
        raiseError(member, kErrUnloaded);
}

// Turns a missing logon into the object-not-set error before a call is made on it.
com::LateBound DovrelToolImpl::requireLogon() const {
    if (!m_logon)
        throw com::Error(com::kErrObjectNotSet);
    return m_logon;
}

// Keeps two kinds of failure apart: an application that is missing or can't be created raises
// 22031 or 22033, while a logon that is refused answers False. That is why the object is created
// outside the inner try.
bool DovrelToolImpl::dovrelLogon(const QString& dvDatabase, const QString& dvSchema, const QString& userName,
                                 const QString& password) {
    constexpr const char* kMember = "Dovrel_Logon";
    return mappingApplicationErrors(kMember, [&] {
        m_application = com::LateBound(com::createObject(u"Dovrel.Application2"));
        // The database name doubles as the prefix of record ids: with CQ, record 9999 is
        // CQ00009999.
        m_prefix = dvDatabase;
        if (!m_application)
            raiseError(kMember, kErrNoApplication);
        try {  // a refusal, whatever its cause, is False
            m_logon = m_application.object(u"Logon", QString(), userName, password, dvDatabase, dvSchema, QString(),
                                           false, false);
            if (!m_logon)
                return false;
            setSessionInfos(m_logon.object(u"Session").ptr());
            return true;
        } catch (const com::Error&) {
            return false;
        }
    });
}

// Every change of session goes through here, so the handle, the two names and the "Running" mark
// stay in step. Null is the way to forget a session and empties the names.
void DovrelToolImpl::setSessionInfos(const com::Ptr<com::Dispatchable>& session) {
    m_session = com::LateBound(session);
    if (!session) {
        m_databaseSetName.clear();
        m_databaseName.clear();
        return;
    }
    setVariable(m_session, kIntegrationVariable, kRunning);
    const com::LateBound database = m_session.object(u"GetSessionDatabase");
    m_databaseSetName = database.call(u"GetDatabaseSetName").toString();
    m_databaseName = database.call(u"GetDatabaseName").toString();
    // Without an open administration project, as after a silent logon on a new tool, there is
    // nothing to compare with.
    if (m_admin.projectName().isEmpty())
        return;
    QString adminDatabase;
    QString adminSet;
    if (!m_admin.getDovrelDatabaseInfos(adminDatabase, adminSet))
        return;
    // Keeps the administration project only while it names the database of this session. If it
    // names CQ and the caller hands in a session on JP, it is closed; otherwise isLoggedOn would
    // be true and the next call would work in JP for a CQ project. Case is ignored, so cq and CQ
    // are the same.
    if (adminDatabase.compare(m_databaseName, Qt::CaseInsensitive) != 0 ||
        adminSet.compare(m_databaseSetName, Qt::CaseInsensitive) != 0)
        m_admin.logoff();
}

// Looks at the open administration project only. This holds as an answer because the failing
// branches of logOnThroughAdministration close that project before they leave.
bool DovrelToolImpl::isLoggedOn(const QString& projectPath, const QString& projectName) const {
    return m_admin.projectPath().compare(projectPath, Qt::CaseInsensitive) == 0 &&
           m_admin.projectName().compare(projectName, Qt::CaseInsensitive) == 0;
}

// Goes from the administration project to the tracker database it names, with one user name and
// password for both. False means a refused logon or code page; a project without a database raises
// 22032 and missing packages raise 22018. The raises carry the name Logon2 also when the call came
// through logon.
bool DovrelToolImpl::logOnThroughAdministration(const QString& projectName, const QString& projectPath,
                                                const QString& userName, const QString& password) {
    if (!m_admin.logon(projectName, projectPath, userName, password))
        return false;
    QString database;
    QString set;
    if (!m_admin.getDovrelDatabaseInfos(database, set)) {
        m_admin.logoff();
        raiseError("Logon2", kErrNoDatabase);
    }
    if (!dovrelLogon(database, set, userName, password)) {
        m_admin.logoff();
        return false;
    }
    // A database the engine cannot work in leaves no logon behind: the next call checks again.
    bool raiseCodePage = false;
    const com::Ptr<com::Dispatchable> session = m_logon.object(u"Session").ptr();
    if (!common::dovrelutil::checkDVCodePage<IntegrationModule>(session, raiseCodePage)) {
        m_admin.logoff();
        return false;
    }
    if (!compliant(session, m_packageVersion)) {
        m_admin.logoff();
        raiseError("Logon2", kErrNotCompliant);
    }
    // The link storage gets the session only after both checks, so it doesn't start work in a
    // database that failed one of them. The other two ways to a session keep the same order.
    m_linkStorage.set(u"DovrelOleServerSession", session);
    return true;
}

bool DovrelToolImpl::logon2(const QString& projectName, const QString& projectPath, const QString& userName,
                            const QString& password) {
    return guarded(kUnit, "Logon2", [&] {
        // The short circuit is what saves the user a second logon window for the same project.
        // Another project name or path leads to a new logon.
        return isLoggedOn(projectPath, projectName) ||
               logOnThroughAdministration(projectName, projectPath, userName, password);
    });
}

// The engine's logon, which also prepares setup for the value: after True it holds the tracker
// session and the settings loaded for the value's project. After False setup is untouched.
bool DovrelToolImpl::logon(const com::Variant& value, const QString&, const com::Ptr<Setup>& setup,
                           QString& projectName, QString& path, QString& userName, QString& password) {
    constexpr const char* kMember = "Tool_Logon";
    return guarded(kUnit, kMember, [&] {
        if (!isLoggedOn(path, projectName)) {
            // Checked before the logon, so a call without a value fails with 22005 and opens no
            // window.
            if (!objectOf(value))
                raiseError(kMember, kErrNoValue);
            if (!logOnThroughAdministration(projectName, path, userName, password))
                return false;
        }
        setup->setDovrelOleServerSession(m_session.ptr());
        QString ylProjectName;
        QString ylPath;
        // Asks the administration project for the repository that belongs to the session's
        // database. Only the path is used below; the project name is read from the value itself.
        m_admin.getVeltraProjectInfos(m_databaseName, m_databaseSetName, m_admin.projectName(), m_admin.projectPath(),
                                      ylProjectName, ylPath);
        const com::LateBound attrValue(objectOf(value));
        const QString repositoryProject = attrValue.object(u"Project").get(u"Name").toString();
        // Loading comes before cleaning, since clean works on what load has put into setup for the
        // same project.
        setup->load(2, attrValue.ptr(), attrValue.get(u"Key").toString(), repositoryProject, ylPath);
        setup->clean(2, repositoryProject);
        return true;
    });
}

// The logon without windows or an administration project, for callers that bring the database and
// credentials themselves. In contrast to dovrelLogon, a refusal raises here. m_silent becomes true
// only when every step succeeded, because a raise skips the assignment.
bool DovrelToolImpl::logon2Silent(const QString& dvSchema, const QString& dvDatabase, const QString& userName,
                                  const QString& password) {
    constexpr const char* kMember = "Logon2_Silent";
    m_silent = mappingApplicationErrors(kMember, [&] {
        if (!m_application)
            m_application = com::LateBound(com::createObject(u"Dovrel.Application2"));
        if (!m_application)
            raiseError(kMember, kErrNoApplication);
        // Held in a local first, so m_logon is replaced only once the application has returned a
        // logon.
        const com::LateBound logon =
            m_application.object(u"Logon", QString(), userName, password, dvDatabase, dvSchema, QString(), false, true);
        if (!logon)
            raiseError(kMember, kErrNoApplication);
        m_logon = logon;
        const com::Ptr<com::Dispatchable> session = logon.object(u"Session").ptr();
        bool raiseCodePage = true;
        common::dovrelutil::checkDVCodePage<IntegrationModule>(session, raiseCodePage);
        if (!compliant(session, m_packageVersion))
            raiseError(kMember, kErrNotCompliant);
        // Comes after the compliance check, so a database without the needed packages is not
        // marked "Running" and leaves m_session as it was.
        setSessionInfos(session);
        m_prefix = dvDatabase;
        m_linkStorage.set(u"DovrelOleServerSession", session);
        return true;
    });
    return m_silent;
}

bool DovrelToolImpl::getDVInfo(const QString& kaProjectName, const QString& kaProjectPath, QString& dvSchema,
                               QString& dvDatabase) {
    // Needs no credentials, as it only reads which tracker database the project names; no tracker
    // logon takes place.
    if (!m_admin.logon(kaProjectName, kaProjectPath, QString(), QString()))
        return false;
    // The pair is read as database first and set second, the reverse of this method's own
    // parameters. For the sample project dvSchema becomes TestSet and dvDatabase CQ.
    if (m_admin.getDovrelDatabaseInfos(dvDatabase, dvSchema))
        return true;
    m_admin.logoff();
    return false;
}

void DovrelToolImpl::logoff() {
    // From here on web calls raise 22043 until the next silent logon.
    m_silent = false;
    // Runs even when the tracker's Logoff raises, so no half-open state stays behind. Dropping the
    // session also empties the two database names.
    const auto cleanUp = qScopeGuard([&] {
        m_logon = {};
        setSessionInfos({});
        m_application = {};
        m_admin.logoff();
    });
    // Only a logon made by this object is ended. The variable has to be emptied first, while the
    // session can still take it. A session adopted from a caller, with no logon here, is just let
    // go.
    if (m_logon) {
        setVariable(m_session, kIntegrationVariable, QString());
        m_logon.call(u"Logoff");
    }
}

void DovrelToolImpl::toolUnload() {
    m_engine.unload();
    // Set before the storage is called, so later calls are refused even if its Unload raises.
    m_unloaded = true;
    if (m_linkStorage)
        m_linkStorage.call(u"Unload");
}

Returns DovrelToolImpl::toolValidate(const com::Variant& object, const QString& attributeName, int32_t hwnd,
                                     int32_t top, int32_t left, const QString& projectName,
                                     const QString& projectPath, QString& userName, QString& password,
                                     QString& returnValue, QString& listDbIds, QString& error,
                                     com::Ptr<Setup>& setup) {
    const Returns result = m_engine.validate(object, attributeName, hwnd, top, left, projectName, projectPath, userName,
                                             password, returnValue, listDbIds, error, setup);
    // The check may already have edited records, for instance to restore a missing link. After any
    // answer but OK those edits are undone, so that a later Commit for this value can't store
    // them; after OK they wait for the caller's commit or rollback.
    if (result != Returns::OK)
        rollback(object);
    return result;
}

// Pads a number to eight digits after the prefix: CQ with " 42 " gives CQ00000042. Eight is a
// minimum, so 123456789 keeps its nine digits. A negative number or other text is appended as it
// stands, spaces included, so CQ with -5 gives CQ-5.
QString DovrelToolImpl::idFormat(const QString& prefix, const QString& value) {
    bool numeric = false;
    const qlonglong number = value.trimmed().toLongLong(&numeric);
    if (numeric && number >= 0)
        return prefix + QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
    return prefix + value;
}

bool DovrelToolImpl::testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                              const QString& recordId) {
    return m_linkStorage
        .call(u"TestLink", value, recordId, setup->dvEntityDefName(), setup->dvReqListAttName())
        .toBool();
}

// Besides the answer, the record found comes back through the by-reference Variant.
bool DovrelToolImpl::recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                                 QString&) {
    return m_linkStorage.call(u"RecordExist", com::Variant::byRef(record), setup->dvEntityDefName(), recordId).toBool();
}

bool DovrelToolImpl::removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                                         const com::Variant& table) {
    return m_linkStorage.call(u"RemoveBadReferences", value, table, storageSetup(setup)).toBool();
}

// The setup supplies the tracker's side of the link: the record type, the fields for the
// requirement list and the repository project, and the action that opens a record for editing. The
// edit is stored by commit, not here.
bool DovrelToolImpl::createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                                QString& repoName, QString& repoPath, QString&) {
    return m_linkStorage
        .call(u"CreateLink", value, recordId, setup->dvEntityDefName(), setup->dvReqListAttName(),
              setup->dvRepoProjectAttName(), setup->dvModifyAction(), repoName, repoPath)
        .toBool();
}

bool DovrelToolImpl::removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                                QString&) {
    return m_linkStorage
        .call(u"RemoveLink", value, recordId, setup->dvEntityDefName(), setup->dvReqListAttName(),
              setup->dvModifyAction())
        .toBool();
}

void DovrelToolImpl::removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup,
                                        const QString& idsToRemove, QString& projectGuid) {
    m_linkStorage.call(u"RemoveLinkAtSource", value, storageSetup(setup), idsToRemove, projectGuid);
}

Returns DovrelToolImpl::dialogAssociate(const com::Variant&, const com::Ptr<Setup>& setup,
                                        const com::Variant& tableBefore, int32_t, int32_t, int32_t,
                                        QString& returnValue, QString&) {
    return guarded(kUnit, "Tool_DialogAssociate", [&] {
        const com::LateBound dialog = requireLogon().object(u"AssociationDialog");
        // Placed before the variable is set, so "Running" can't stay on the session when a
        // property or the dialog itself raises.
        const auto cleanUp = qScopeGuard([&] { setVariable(m_session, kDialogVariable, QString()); });
        dialog.let(u"Title", setup->dvDialogTitle());
        dialog.let(u"entityDefName", setup->dvEntityDefName());
        dialog.let(u"AssociatedDefectArray", tableBefore);
        setVariable(m_session, kDialogVariable, kRunning);
        if (tableBefore.isArray()) {
            // The dialog wants a type name for each id, at the same position. With three ids and
            // the type Defect, the joined text names Defect three times, and getIDsList splits it
            // into an array of three.
            const QStringList names(qsizetype(tableBefore.toArray().elementCount()), setup->dvEntityDefName());
            com::Variant table;
            common::entry::getIDsList(names.join(Setup::kIdSeparator), Setup::kIdSeparator.toString(), table);
            dialog.let(u"AssociatedEntDefNames", table);
        } else {
            // Without earlier links the property is set to a null object, since there is no array
            // to match.
            dialog.set(u"AssociatedEntDefNames", com::Ptr<com::Dispatchable>());
        }
        dialog.let(u"HelpFileName", setup->helpFileName());
        dialog.let(u"HelpID", setup->dvHelpContextId());
        // The dialog's 0 becomes OK, 1 becomes Cancel and any other number Error. returnValue is
        // rewritten only for 0, so after a cancel the caller still has its old list.
        switch (dialog.call(u"StartDialog", false, false, true).toLong()) {
        case 0: {
            returnValue.clear();
            const com::LateBound chosen = dialog.object(u"AssociatedEntities");
            const int32_t count = chosen.get(u"Count").toLong();
            // The collection counts from 1, so the last index is count itself.
            for (int32_t i = 1; i <= count; ++i) {
                const com::LateBound entry = chosen.object(u"Item", i);
                if (!entry)
                    continue;
                const QString id =
                    entry.object(u"OAdEntity").object(u"GetFieldValue", QStringLiteral("id")).call(u"GetValue").toString();
                // Skipped before the separator is added. As the separator goes in only when the
                // list already has an id, skipped entries leave no empty places in it.
                if (id.isEmpty())
                    continue;
                if (!returnValue.isEmpty())
                    returnValue += Setup::kIdSeparator;
                returnValue += id;
            }
            return Returns::OK;
        }
        case 1:
            return Returns::Cancel;
        default:
            return Returns::Error;
        }
    });
}

// Stores the edits the link storage has collected for this value. It reports failure by False,
// which becomes 22060 here so that the caller can't take lost links for stored ones.
void DovrelToolImpl::commit(const com::Variant& value) {
    guarded(kUnit, "Tool_Commit", [&] {
        if (m_linkStorage && !m_linkStorage.call(u"Commit", value).toBool())
            raiseError("Tool_Commit", kErrNotStored);
    });
}

// Undoes the pending edits for the value. A failure raises the same 22060 as in commit, and the
// member's name in the source tells them apart.
void DovrelToolImpl::rollback(const com::Variant& value) {
    guarded(kUnit, "Tool_Rollback", [&] {
        if (m_linkStorage && !m_linkStorage.call(u"Rollback", value).toBool())
            raiseError("Tool_Rollback", kErrNotStored);
    });
}

// This tool offers no properties dialog, so any call raises E_NOTIMPL; the same goes for doRefresh
// below, as refreshing has its own members here.
PropertiesResult DovrelToolImpl::dialogProperties(const com::Variant&, const com::Ptr<Setup>&, const QString&,
                                                  QString&, QString&) {
    throw com::Error(com::E_NOTIMPL);
}

bool DovrelToolImpl::doRefresh(const com::Variant&, const QString&, const QString&, const com::Ptr<Setup>&, QString&,
                               QString&) {
    throw com::Error(com::E_NOTIMPL);
}

// Returns Empty in every case: after a refused logon, after the form and after the message. What
// happened is visible to the user only.
com::Variant DovrelToolImpl::viewDVRequirement(int32_t dbId, const QString& projectName, const QString& projectPath,
                                               const QString& userName, const QString& password) {
    constexpr const char* kMember = "ViewDVRequirement";
    return guarded(kUnit, kMember, [&] {
        requireEngine(kMember);
        if (!logon2(projectName, projectPath, userName, password))
            return com::Variant();
        com::Variant record;
        // Looked up first because the form needs an existing record; a number without a proxy
        // leads to the message with that number in it.
        if (m_linkStorage.call(u"RecordExist", com::Variant::byRef(record), mainText(kProxyRecordType), QString::number(dbId))
                .toBool()) {
            requireLogon().object(u"RecordForm", mainText(kProxyRecordType), dbId, true, QString()).call(u"Show");
        } else {
            const com::Ptr<com::Dispatchable> resource = IntegrationModule::resource();
            const QString text = com::callMethod(*resource, u"ResourceStringS", kTextNoProxy, QString::number(dbId),
                                                 QStringLiteral(","), com::Variant())
                                     .toString();
            ui::Services::current().messageBoxes().show(text, 64, common::resourceText(resource, kTitleRecordForm));
        }
        return com::Variant();
    });
}

// Two ways to a session for one member. Outside the web it logs on through the administration
// project, and False means refused. A web call must not open a window, so it demands an earlier
// logon2Silent, ignores the project and user arguments and raises 22043 without one.
bool DovrelToolImpl::logOnFor(const char* member, const QString& projectName, const QString& projectPath,
                              const QString& userName, const QString& password, bool web) {
    requireEngine(member);
    if (!web)
        return logon2(projectName, projectPath, userName, password);
    if (!m_silent)
        raiseError(member, kErrNoSilentLogon);
    return true;
}

bool DovrelToolImpl::createFromVeltra(com::Ptr<com::Dispatchable>& proxy, const com::Ptr<com::Dispatchable>& attrValue,
                                      const QString& projectName, const QString& projectPath,
                                      const QString& userName, const QString& password, bool web) {
    constexpr const char* kMember = "CreateFromVeltra";
    return guarded(kUnit, kMember, [&] {
        if (!logOnFor(kMember, projectName, projectPath, userName, password, web))
            return false;
        com::Variant record;
        const bool made = m_linkStorage
                              .call(u"CreateFromVeltra", m_session.variant(), attrValue, com::Variant::byRef(record),
                                    projectName)
                              .toBool();
        // Set whatever the storage answered, so it is null when no record came back. After a
        // refused logon the line isn't reached and proxy keeps its value.
        proxy = objectOf(record);
        return made;
    });
}

bool DovrelToolImpl::createDVReqWithSession(com::Ptr<com::Dispatchable>& proxy,
                                            const com::Ptr<com::Dispatchable>& attrValue, const QString& projectName,
                                            const com::Ptr<com::Dispatchable>& session) {
    constexpr const char* kMember = "CreateDVReqWithSession";
    return guarded(kUnit, kMember, [&] {
        // Declared before the checks so that the caller's session gets its variable emptied on
        // each way out, including the early False and the raise. Otherwise the caller's own later
        // edits would look like the integration's to the commit hooks.
        const auto reset = qScopeGuard([&] { setVariable(com::LateBound(session), kIntegrationVariable, QString()); });
        bool raiseCodePage = false;
        if (!common::dovrelutil::checkDVCodePage<IntegrationModule>(session, raiseCodePage))
            return false;
        if (!compliant(session, m_packageVersion))
            raiseError(kMember, kErrNotCompliant);
        // Adopts the session without a logon, so m_logon is not set here. It also marks the
        // session "Running" for the creation below and closes an administration project that names
        // another database.
        setSessionInfos(session);
        m_linkStorage.set(u"DovrelOleServerSession", session);
        com::Variant record;
        const bool made =
            m_linkStorage.call(u"CreateFromVeltra", session, attrValue, com::Variant::byRef(record), projectName).toBool();
        proxy = objectOf(record);
        return made;
    });
}

RefreshReturn DovrelToolImpl::refreshRequirementFromYL(const com::Ptr<com::Dispatchable>& requirement,
                                                       const QString& dbId, const QString& projectName,
                                                       const QString& projectPath, const QString& userName,
                                                       const QString& password, bool web) {
    constexpr const char* kMember = "RefreshRequirementFromYL";
    return guarded(kUnit, kMember, [&] {
        if (!logOnFor(kMember, projectName, projectPath, userName, password, web))
            return RefreshReturn::None;
        // Judged by the version noted at the last compliance check. It comes after the logon
        // because before that the version may be empty or belong to another database.
        if (!common::dovrelutil::isV2Package(m_packageVersion))
            raiseError(kMember, kErrOldPackage);
        // A local copy, because the refresh may write the key back and this member doesn't pass it
        // on.
        QString key = dbId;
        return RefreshReturn(refreshRequirement(m_session.ptr(), requirement, key, QString(), false));
    });
}

int32_t DovrelToolImpl::refreshRequirement(const com::Ptr<com::Dispatchable>& session,
                                           const com::Ptr<com::Dispatchable>& requirement, QString& dbId,
                                           const QString& logFile, bool cache) {
    return guarded(kUnit, "RefreshRequirement", [&] {
        // Set here as well, because the batch refresh hands in a session that need not have gone
        // through setSessionInfos.
        setVariable(com::LateBound(session), kIntegrationVariable, kRunning);
        com::Variant key(dbId);
        // The requirement is refreshed first, then its proxy. Both calls share key, so a key
        // written by the first is the one the second works with.
        const bool requirementRefreshed = m_linkStorage
                                              .call(u"RefreshYLRequirement", session, requirement,
                                                    com::Variant::byRef(key), logFile, cache)
                                              .toBool();
        const bool proxyRefreshed = m_linkStorage
                                        .call(u"RefreshDVRequirement", session, requirement, com::Variant::byRef(key),
                                              logFile, true, cache)
                                        .toBool();
        dbId = key.toString();
        // Combines the two results as bits: 1 for the requirement, 2 for the proxy, 3 for both, 0
        // when nothing was refreshed. The second call runs whatever the first answered, so 2 alone
        // is possible.
        return int32_t(requirementRefreshed ? 1 : 0) | int32_t(proxyRefreshed ? 2 : 0);
    });
}

}  // namespace plexorintegration
