#include "application.h"

#include "bookmarknames.h"
#include "errorids.h"
#include "fileservices.h"
#include "htmlpublisher.h"
#include "macrosets.h"
#include "modmain.h"
#include "offlinecopy.h"
#include "offlinekey.h"
#include "onlinecopy.h"
#include "publishingutilities.h"
#include "registryvalues.h"
#include "versionfile.h"
#include "wordcontrol.h"
#include "wordlockfile.h"

#include "vlwebdoc/typelib.h"

#include "win/codepage.h"

namespace vlwebdoc {

namespace {

// The members of the offline and online editing, not built yet.
[[noreturn]] void notAvailable() {
    modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application"), kErrNotAvailable, QString());
}

struct Pending {
    static com::Variant member(Application&, const com::Variant&, const com::Variant&, const com::Variant&, const com::Variant&,
                               const com::Variant&) {
        notAvailable();
    }
    static com::Variant property(Application&) { notAvailable(); }
    static void assign(Application&, const com::Variant&) { notAvailable(); }
};

}  // namespace

Application::Application() {
    modMain::Main();
    m_state.m_lCodePage = win::ansiCodePage();
    const int32_t cp = m_state.m_lCodePage;
    m_state.m_lReqPostfixChar = (cp == 936 || cp == 949 || cp == 950) ? 127 : 160;
    m_state.m_bTrace = false;
}

Application::~Application() {
    m_state.m_oDocReqs = nullptr;
    if (m_state.m_oWord)
        WordControl::closeWord(m_state);
    m_state.m_oWord = nullptr;
    m_state.m_sBringOnlineDesc.clear();
}

QString Application::className() const {
    QString name = QStringLiteral("VlWebDoc.Application.");
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString Application::classVersion() const {
    return QStringLiteral("%1.%2.%3").arg(VL_WEBDOC_VERSION_MAJOR).arg(VL_WEBDOC_VERSION_MINOR).arg(VL_WEBDOC_VERSION_REVISION);
}

QString Application::classDescription() const { return QStringLiteral("Dunmore application class"); }
int32_t Application::classId() const { return eInterfaceID_Application; }

void Application::generateHTMLDoc(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath, const QString& destReqBaseUrl) {
    HtmlPublisher::publish(m_state, doc, sourceDir, destHtmlPath, destReqBaseUrl, false);
}

void Application::generateDocHtmlResources(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath,
                                           const QString& destReqBaseUrl) {
    HtmlPublisher::publish(m_state, doc, sourceDir, destHtmlPath, destReqBaseUrl, true);
}

bool Application::isHTMLDocUpdateRequired(const QString& htmlDocFilePath, const ObjectPtr& doc) {
    return VersionFile::isHTMLDocUpdateRequired(m_state, htmlDocFilePath, doc);
}

bool Application::createWord() { return WordControl::createWord(m_state); }
bool Application::lockWord(const QString& path) { return WordLockFile::lock(m_state, path); }
bool Application::unlockWord(const QString& path) { return WordLockFile::unlock(m_state, path); }

bool Application::isFileValid(const QString& pathName) { return FileServices::isFileValid(m_state, pathName); }
void Application::createTempPath(const QString& path) { FileServices::createTempPath(m_state, path); }

bool Application::copyDocFile(const QString& sourceDir, const QString& destDir, QString& fileName) {
    return FileServices::copyDocFile(m_state, sourceDir, destDir, fileName);
}

bool Application::setDocToReadOrWrite(const QString& path, bool setToReadOnly) {
    return FileServices::setDocToReadOrWrite(m_state, path, setToReadOnly);
}

bool Application::isFileOpenedExternal(const QString& path, com::Variant& userInfo) {
    std::optional<QString> user;
    const bool result = FileServices::isFileOpenedExternal(m_state, path, user);
    if (user && !userInfo.isMissing())
        userInfo.assign(*user);
    return result;
}

bool Application::setAltTemplateDir(QString& altTemplateDir) { return RegistryValues::setAltTemplateDir(m_state, altTemplateDir); }

bool Application::setRegistryValue(int32_t hive, const QString& keyPath, const QString& valueName, const QString& value) {
    return RegistryValues::setRegistryValue(m_state, hive, keyPath, valueName, value);
}

bool Application::getRegistryValue(int32_t hive, const QString& keyPath, int32_t access, const QString& valueName, com::Variant& value) {
    return RegistryValues::getRegistryValue(m_state, hive, keyPath, access, valueName, value);
}

QString Application::getVeltraInstallDirectory() { return RegistryValues::getVeltraInstallDirectory(m_state); }
QString Application::getAltTemplateDir() { return RegistryValues::getAltTemplateDir(m_state); }

bool Application::copyOfflineMacros(const QString& path) { return MacroSets::copyOfflineMacros(m_state, path); }
bool Application::copyOnlineMacros(const QString& path) { return MacroSets::copyOnlineMacros(m_state, path); }
bool Application::removeOfflineKey(ObjectPtr& offlineWordDoc) { return MacroSets::removeOfflineKey(m_state, offlineWordDoc); }
bool Application::removeOfflineMacros(const com::Variant& origDocPath) { return MacroSets::removeOfflineMacros(m_state, origDocPath); }
bool Application::removeOnlineMacros(const com::Variant& origDocPath) { return MacroSets::removeOnlineMacros(m_state, origDocPath); }
bool Application::removeAutoMacros(const com::Variant& origDocPath) { return MacroSets::removeAutoMacros(m_state, origDocPath); }

bool Application::prepareOfflineDoc(const ObjectPtr& doc, const QString& destDir, const QString& dbDate, const QString& dbTime) {
    return OfflineCopy::prepare(m_state, doc, destDir, dbDate, dbTime);
}

void Application::copyFileForOffline(const QString& source, const QString& dest) { OfflineCopy::copyFileForOffline(m_state, source, dest); }

bool Application::setOfflineKey(const QString& dbDate, const QString& dbTime, const ObjectPtr& wordDocument) {
    return OfflineCopy::setOfflineKey(m_state, dbDate, dbTime, wordDocument);
}

bool Application::verifyOfflineKey(const ObjectPtr& doc, const QString& offlineDocPath) {
    return OfflineCopy::verifyOfflineKey(m_state, doc, offlineDocPath);
}

QString Application::getFormDateTime(const QString& date, const QString& time) { return OfflineKey::formDateTime(date, time); }

bool Application::prepareDocEditOnline(const ObjectPtr& doc, const QString& destDir, const QString& sessionId, const QString& baseUrl,
                                       const QString& userId) {
    return OnlineCopy::prepare(m_state, doc, destDir, sessionId, baseUrl, userId);
}

bool Application::isLastCharTabelBoundaryOrReqPostfix(const ObjectPtr& range) {
    return BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(m_state, range);
}

QString Application::generateBookmarkName(int32_t docKey) { return BookmarkNames::generateBookmarkName(m_state, docKey); }

int16_t Application::arraySize(com::Variant& array) { return PublishingUtilities::arraySize(array); }
ObjectPtr Application::getPackageFromIPackage(ObjectPtr& package) { return PublishingUtilities::getPackageFromIPackage(package); }
QString Application::getTempFolder() { return PublishingUtilities::getTempFolder(); }

const com::DispatchTable& Application::dispatchTable() {
    auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"));
    const auto pending = [&](const char* name) { table.method(name, &Pending::member); };
    const auto pendingGet = [&](const char* name) { table.get(name, &Pending::property); };
    table.get("m_oWord", &Application::word).set("m_oWord", &Application::setWord)
        .get("ClassName", &Application::className)
        .get("ClassVersion", &Application::classVersion)
        .get("ClassDescription", &Application::classDescription)
        .get("ClassID", &Application::classId)
        .method("GenerateHTMLDoc", &Application::generateHTMLDoc)
        .method("GenerateDocHtmlResources", &Application::generateDocHtmlResources)
        .method("IsHTMLDocUpdateRequired", &Application::isHTMLDocUpdateRequired)
        .method("CreateWord", &Application::createWord)
        .method("isFileValid", &Application::isFileValid)
        .method("createTempPath", &Application::createTempPath)
        .method("LockWord", &Application::lockWord)
        .method("UnlockWord", &Application::unlockWord)
        .method("copyDocFile", &Application::copyDocFile)
        .method("SetAltTemplateDir", &Application::setAltTemplateDir)
        .method("SetRegistryValue", &Application::setRegistryValue)
        .method("setDocToReadOrWrite", &Application::setDocToReadOrWrite)
        .method("isFileOpenedExternal", &Application::isFileOpenedExternal);
    table.method("prepareOfflineDoc", &Application::prepareOfflineDoc)
        .method("CopyFileForOffline", &Application::copyFileForOffline)
        .method("setOfflineKey", &Application::setOfflineKey);
    table.method("copyOfflineMacros", &Application::copyOfflineMacros).method("copyOnlineMacros", &Application::copyOnlineMacros);
    table.method("verifyOfflineKey", &Application::verifyOfflineKey).method("getFormDateTime", &Application::getFormDateTime);
    for (const char* name : {"getBringOnlineReport", "isNewReqCreated", "isReqModified", "isReqNameModified"})
        pending(name);
    pendingGet("ReqsModified");
    for (const char* name : {"GetModReqTags", "GetNewReqTexts", "GetNewReqTags", "GetNewReqOldBookMarks", "GetNewReqNewBookMarks",
                             "GetNewReqsKeys", "GetNameModReqTags", "GetNameModReqNames", "GetModReqTexts", "GetDelReqTags"})
        pending(name);
    for (const char* name : {"ReqsDeleted", "ReqsCreated", "ReqsNameModified", "ReqsMissingNameBMs", "IsParentReqsDeleted"})
        pendingGet(name);
    table.let("BringOnlineDesc", &Pending::assign).let("ChildReqsDelOption", &Pending::assign);
    for (const char* name : {"processBringOnline", "buildDocVersionReason", "revertProcessBringOnline", "prepareForProcessBringOnline"})
        pending(name);
    table.method("removeOfflineKey", &Application::removeOfflineKey)
        .method("removeOfflineMacros", &Application::removeOfflineMacros)
        .method("removeOnlineMacros", &Application::removeOnlineMacros)
        .method("removeAutoMacros", &Application::removeAutoMacros);
    for (const char* name : {"DeleteRequirements", "BuildChildBMNames", "CreateRequirement", "RecreateBookMark"})
        pending(name);
    table.method("isLastCharTabelBoundaryOrReqPostfix", &Application::isLastCharTabelBoundaryOrReqPostfix)
        .method("GenerateBookmarkName", &Application::generateBookmarkName);
    for (const char* name : {"GetPendingDBChanges", "SyncDBPending", "ImportDocAndApplyTemplate", "doesDocHasReqBookMarks",
                             "deletReqBookMarks", "CreateNewDocument"})
        pending(name);
    table.method("GetVeltraInstallDirectory", &Application::getVeltraInstallDirectory)
        .method("GetAltTemplateDir", &Application::getAltTemplateDir);
    pending("releaseGetBringOnlineReportData");
    table.method("GetRegistryValue", &Application::getRegistryValue);
    table.method("prepareDocEditOnline", &Application::prepareDocEditOnline);
    table.method("ArraySize", &Application::arraySize)
        .method("GetPackageFromIPackage", &Application::getPackageFromIPackage)
        .method("GetTempFolder", &Application::getTempFolder);
    static const auto built = std::move(table);
    return built;
}

}  // namespace vlwebdoc
