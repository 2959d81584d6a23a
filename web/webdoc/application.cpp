/*
 * Forwards the calls of the automation object to helpers grouped by subject, such as
 * HtmlPublisher, FileServices, OfflineCopy and BringOnline. Helpers that need shared data get
 * m_state by reference, and through it one call leaves Word, the report lists and the options for
 * the next. The methods here therefore hold little logic: a fixed flag, a list that must be
 * prepared first, or the conversion of an optional argument. The constructor sets the state up,
 * the destructor releases it in a fixed order, and dispatchTable binds the names that clients call
 * to the methods.
 */
#include "application.h"

#include "bookmarknames.h"
#include "bringonline.h"
#include "bringonlinereport.h"
#include "documentcreation.h"
#include "errorids.h"
#include "fileservices.h"
#include "htmlpublisher.h"
#include "macrosets.h"
#include "modmain.h"
#include "offlinecopy.h"
#include "offlinekey.h"
#include "onlinecopy.h"
#include "pendingsync.h"
#include "publishingutilities.h"
#include "registryvalues.h"
#include "requirementchanges.h"
#include "requirementdeletion.h"
#include "versionfile.h"
#include "wordcontrol.h"
#include "wordlockfile.h"

#include "vlwebdoc/typelib.h"

#include "win/codepage.h"

namespace vlwebdoc {

// Runs modMain::Main before the state is filled, then derives the postfix character from the ANSI
// code page of the machine.
Application::Application() {
    modMain::Main();
    m_state.m_lCodePage = win::ansiCodePage();
    const int32_t cp = m_state.m_lCodePage;
    // The character depends on the code page alone: 936, 949 and 950 give 127, any other gives
    // 160, for example 1252 or 932. It is chosen once per object, so later calls that use the
    // state see the same value.
    m_state.m_lReqPostfixChar = (cp == 936 || cp == 949 || cp == 950) ? 127 : 160;
    m_state.m_bTrace = false;
}

// Lets go of the requirements and the report data first and of Word last.
// releaseGetBringOnlineReportData therefore still finds m_oWord in the state.
Application::~Application() {
    m_state.m_oDocReqs = nullptr;
    BringOnlineReport::releaseGetBringOnlineReportData(m_state);
    // closeWord finds Word through the state, so the reference may be dropped only after this
    // call. A Word given by setWord is closed here as well, since the state does not record where
    // it came from.
    if (m_state.m_oWord)
        WordControl::closeWord(m_state);
    m_state.m_oWord = nullptr;
    m_state.m_sBringOnlineDesc.clear();
}

// The literal carries a trailing dot, which is chopped, so the result is "VlWebDoc.Application".
QString Application::className() const {
    QString name = QStringLiteral("VlWebDoc.Application.");
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

// Joins the three version macros with dots; 4, 0 and 12 would give "4.0.12".
QString Application::classVersion() const {
    return QStringLiteral("%1.%2.%3").arg(VL_WEBDOC_VERSION_MAJOR).arg(VL_WEBDOC_VERSION_MINOR).arg(VL_WEBDOC_VERSION_REVISION);
}

QString Application::classDescription() const { return QStringLiteral("Dunmore application class"); }
int32_t Application::classId() const { return eInterfaceID_Application; }

// Shares publish with generateDocHtmlResources; the last argument, false here and true there, is
// the one difference. A change to publish affects both.
void Application::generateHTMLDoc(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath, const QString& destReqBaseUrl) {
    HtmlPublisher::publish(m_state, doc, sourceDir, destHtmlPath, destReqBaseUrl, false);
}

void Application::generateDocHtmlResources(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath,
                                           const QString& destReqBaseUrl) {
    HtmlPublisher::publish(m_state, doc, sourceDir, destHtmlPath, destReqBaseUrl, true);
}

// The answer comes from VersionFile, not from HtmlPublisher, and nothing is published here.
bool Application::isHTMLDocUpdateRequired(const QString& htmlDocFilePath, const ObjectPtr& doc) {
    return VersionFile::isHTMLDocUpdateRequired(m_state, htmlDocFilePath, doc);
}

bool Application::createWord() { return WordControl::createWord(m_state); }
// Locking and unlocking work on a path, so both calls need the same path to concern the same lock.
bool Application::lockWord(const QString& path) { return WordLockFile::lock(m_state, path); }
bool Application::unlockWord(const QString& path) { return WordLockFile::unlock(m_state, path); }

bool Application::isFileValid(const QString& pathName) { return FileServices::isFileValid(m_state, pathName); }
void Application::createTempPath(const QString& path) { FileServices::createTempPath(m_state, path); }

// fileName is passed on as a writable reference, so a name changed by the helper reaches the
// caller.
bool Application::copyDocFile(const QString& sourceDir, const QString& destDir, QString& fileName) {
    return FileServices::copyDocFile(m_state, sourceDir, destDir, fileName);
}

// The flag gives the direction: true asks for read-only, false for writable.
bool Application::setDocToReadOrWrite(const QString& path, bool setToReadOnly) {
    return FileServices::setDocToReadOrWrite(m_state, path, setToReadOnly);
}

// The helper reports the user as an optional, which is turned here into the optional argument of
// the interface. The returned answer does not depend on whether the caller asked for the user.
bool Application::isFileOpenedExternal(const QString& path, com::Variant& userInfo) {
    std::optional<QString> user;
    const bool result = FileServices::isFileOpenedExternal(m_state, path, user);
    // Both conditions are needed: without a user there is nothing to assign, and an omitted
    // argument has no variable to receive it. In either case userInfo stays as it was, so a caller
    // must not take an old value in it for a new answer.
    if (user && !userInfo.isMissing())
        userInfo.assign(*user);
    return result;
}

// The directory is a writable reference here, unlike the value of setRegistryValue, so the
// caller's string may change.
bool Application::setAltTemplateDir(QString& altTemplateDir) { return RegistryValues::setAltTemplateDir(m_state, altTemplateDir); }

bool Application::setRegistryValue(int32_t hive, const QString& keyPath, const QString& valueName, const QString& value) {
    return RegistryValues::setRegistryValue(m_state, hive, keyPath, valueName, value);
}

// The bool is the result of the call; the data itself travels through the value argument.
bool Application::getRegistryValue(int32_t hive, const QString& keyPath, int32_t access, const QString& valueName, com::Variant& value) {
    return RegistryValues::getRegistryValue(m_state, hive, keyPath, access, valueName, value);
}

QString Application::getVeltraInstallDirectory() { return RegistryValues::getVeltraInstallDirectory(m_state); }
QString Application::getAltTemplateDir() { return RegistryValues::getAltTemplateDir(m_state); }

// The offline and online macro sets have separate copy and remove calls, so a switch from one to
// the other takes a call of each kind.
bool Application::copyOfflineMacros(const QString& path) { return MacroSets::copyOfflineMacros(m_state, path); }
bool Application::copyOnlineMacros(const QString& path) { return MacroSets::copyOnlineMacros(m_state, path); }
// Takes the open document by writable reference, whereas the macro removals below take a path as a
// Variant and pass it on unchecked.
bool Application::removeOfflineKey(ObjectPtr& offlineWordDoc) { return MacroSets::removeOfflineKey(m_state, offlineWordDoc); }
bool Application::removeOfflineMacros(const com::Variant& origDocPath) { return MacroSets::removeOfflineMacros(m_state, origDocPath); }
bool Application::removeOnlineMacros(const com::Variant& origDocPath) { return MacroSets::removeOnlineMacros(m_state, origDocPath); }
bool Application::removeAutoMacros(const com::Variant& origDocPath) { return MacroSets::removeAutoMacros(m_state, origDocPath); }

// The database date and time are handed on as text. setOfflineKey takes the same pair, so both
// should get the values in the same form.
bool Application::prepareOfflineDoc(const ObjectPtr& doc, const QString& destDir, const QString& dbDate, const QString& dbTime) {
    return OfflineCopy::prepare(m_state, doc, destDir, dbDate, dbTime);
}

void Application::copyFileForOffline(const QString& source, const QString& dest) { OfflineCopy::copyFileForOffline(m_state, source, dest); }

bool Application::setOfflineKey(const QString& dbDate, const QString& dbTime, const ObjectPtr& wordDocument) {
    return OfflineCopy::setOfflineKey(m_state, dbDate, dbTime, wordDocument);
}

// Needs the document and the path of its offline copy, because the key is checked for that pair.
bool Application::verifyOfflineKey(const ObjectPtr& doc, const QString& offlineDocPath) {
    return OfflineCopy::verifyOfflineKey(m_state, doc, offlineDocPath);
}

// Works from its two arguments alone; the state is not involved, so it can be called at any time.
QString Application::getFormDateTime(const QString& date, const QString& time) { return OfflineKey::formDateTime(date, time); }

// The online counterpart of prepareOfflineDoc: it takes the session, base address and user in
// place of the database date and time.
bool Application::prepareDocEditOnline(const ObjectPtr& doc, const QString& destDir, const QString& sessionId, const QString& baseUrl,
                                       const QString& userId) {
    return OnlineCopy::prepare(m_state, doc, destDir, sessionId, baseUrl, userId);
}

bool Application::getBringOnlineReport(const ObjectPtr& doc, const QString& path) {
    return BringOnlineReport::getBringOnlineReport(m_state, doc, path);
}

// Clients can call this without getBringOnlineReport before it, so the list of created
// requirements has to be prepared here.
bool Application::isNewReqCreated(ObjectPtr& doc, ObjectPtr& docBookMarks) {
    // Must come before the call below, which gets the list through m_state and not as an argument.
    ReportLists::ensure(m_state.m_oReqsCreated);
    return BringOnlineReport::isNewReqCreated(m_state, doc, docBookMarks);
}

// Returns the verdict and hands the text of the bookmark back through bookMarkText, a writable
// reference. isReqNameModified follows the same pattern for the name.
bool Application::isReqModified(const ObjectPtr& req, const ObjectPtr& reqBookMark, QString& bookMarkText) {
    return BringOnlineReport::isReqModified(m_state, req, reqBookMark, bookMarkText);
}

bool Application::isReqNameModified(const ObjectPtr& req, const ObjectPtr& reqBookMark, QString& reqNameFromBookMark) {
    return BringOnlineReport::isReqNameModified(m_state, req, reqBookMark, reqNameFromBookMark);
}

// The destructor makes the same call, so for a client that has already released the data it runs a
// second time on the same state.
com::Variant Application::releaseGetBringOnlineReportData() { return BringOnlineReport::releaseGetBringOnlineReportData(m_state); }

bool Application::processBringOnline(const ObjectPtr& doc, const QString& offlineDocPath) {
    return BringOnline::processBringOnline(m_state, doc, offlineDocPath);
}

// doc is a writable reference here and in revertProcessBringOnline, so the helper can replace the
// caller's pointer; processBringOnline takes it as const.
QString Application::buildDocVersionReason(ObjectPtr& doc) { return BringOnline::buildDocVersionReason(m_state, doc); }
com::Variant Application::revertProcessBringOnline(ObjectPtr& doc) { return BringOnline::revertProcessBringOnline(m_state, doc); }

// Takes the same document and offline path as processBringOnline, but returns its own result;
// neither method calls the other here.
bool Application::prepareForProcessBringOnline(ObjectPtr& doc, const QString& offlineDocPath) {
    return BringOnline::prepareForProcessBringOnline(m_state, doc, offlineDocPath);
}

// The Word document is a separate, writable argument beside the stored one, so the caller decides
// which open document is changed.
com::Variant Application::deleteRequirements(const ObjectPtr& doc, ObjectPtr& wordDoc) {
    return RequirementDeletion::deleteRequirements(m_state, doc, wordDoc);
}

// bmNames is passed by writable reference and serves as the place where the names are gathered for
// parentReq.
com::Variant Application::buildChildBMNames(ObjectPtr& bmNames, const ObjectPtr& parentReq) {
    return RequirementDeletion::buildChildBMNames(m_state, bmNames, parentReq);
}

// Prepares the two lists behind getNewReqOldBookMarks, getNewReqNewBookMarks and getNewReqsKeys
// before the helper runs. A second call works on the same state, so entries of several new
// requirements can be read together afterwards.
bool Application::createRequirement(int32_t reqPosition, const ObjectPtr& bookmark, const ObjectPtr& doc, ObjectPtr& wordDoc) {
    // Both lists must be in place before createRequirement, which receives them only through
    // m_state.
    ReportLists::ensure(m_state.m_oNewReqBookMarks);
    ReportLists::ensure(m_state.m_oNewReqsKeys);
    return RequirementChanges::createRequirement(m_state, reqPosition, bookmark, doc, wordDoc);
}

// Unlike createRequirement, this prepares no report list and hands the resulting bookmark back to
// the caller.
ObjectPtr Application::recreateBookMark(const ObjectPtr& bookmark, const ObjectPtr& doc, ObjectPtr& wordDoc) {
    return RequirementChanges::recreateBookMark(m_state, bookmark, doc, wordDoc);
}

// Asking for the pending changes and carrying them out are separate calls, and syncDBPending does
// not take the object returned here.
ObjectPtr Application::getPendingDBChanges(const ObjectPtr& doc) { return PendingSync::getPendingDBChanges(m_state, doc); }
bool Application::syncDBPending(const ObjectPtr& doc) { return PendingSync::syncDBPending(m_state, doc); }

// The document type is always passed on; applyDocTypeFormat tells the helper whether its format is
// to be applied.
void Application::importDocAndApplyTemplate(const QString& fullPath, const ObjectPtr& docType, const QString& sourceDoc, bool applyDocTypeFormat) {
    DocumentCreation::importDocAndApplyTemplate(m_state, fullPath, docType, sourceDoc, applyDocTypeFormat);
}

// Asks about the bookmarks of a source file by path, so a client can decide whether to call
// deletReqBookMarks on the same path.
bool Application::doesDocHasReqBookMarks(const QString& sourceDoc) { return DocumentCreation::doesDocHasReqBookMarks(m_state, sourceDoc); }
bool Application::deletReqBookMarks(const QString& sourceDoc) { return DocumentCreation::deletReqBookMarks(m_state, sourceDoc); }
bool Application::createNewDocument(const QString& fullPath, const ObjectPtr& docType) {
    return DocumentCreation::createNewDocument(m_state, fullPath, docType);
}

// The helper gets the state because the postfix character depends on the code page found in the
// constructor.
bool Application::isLastCharTabelBoundaryOrReqPostfix(const ObjectPtr& range) {
    return BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(m_state, range);
}

QString Application::generateBookmarkName(int32_t docKey) { return BookmarkNames::generateBookmarkName(m_state, docKey); }

// The three utilities work without m_state. The size comes back as int16_t, so the largest count
// it can express is 32767.
int16_t Application::arraySize(com::Variant& array) { return PublishingUtilities::arraySize(array); }
ObjectPtr Application::getPackageFromIPackage(ObjectPtr& package) { return PublishingUtilities::getPackageFromIPackage(package); }
QString Application::getTempFolder() { return PublishingUtilities::getTempFolder(); }

// Binds each name that clients use to a method. The strings are the contract with late-bound
// clients: a C++ method can be renamed freely, but a changed string breaks callers. Spelling and
// capitals differ between entries, as in "LockWord" and "isFileValid", and must be kept. A new
// method has to be entered here too, or clients cannot reach it by name.
const com::DispatchTable& Application::dispatchTable() {
    auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"));
    // The object property is registered with set, while the text and number properties further
    // down use let, following the Automation distinction between object and value assignment.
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
    // The report offers two views of its lists: properties such as ReqsModified return the list
    // object, methods such as GetModReqTags return its keys or items as a Variant. BringOnlineDesc
    // and ChildReqsDelOption have a let and no get, so clients can write them but not read them
    // back.
    table.method("getBringOnlineReport", &Application::getBringOnlineReport)
        .method("isNewReqCreated", &Application::isNewReqCreated)
        .method("isReqModified", &Application::isReqModified)
        .method("isReqNameModified", &Application::isReqNameModified)
        .get("ReqsModified", &Application::reqsModified)
        .method("GetModReqTags", &Application::getModReqTags)
        .method("GetNewReqTexts", &Application::getNewReqTexts)
        .method("GetNewReqTags", &Application::getNewReqTags)
        .method("GetNewReqOldBookMarks", &Application::getNewReqOldBookMarks)
        .method("GetNewReqNewBookMarks", &Application::getNewReqNewBookMarks)
        .method("GetNewReqsKeys", &Application::getNewReqsKeys)
        .method("GetNameModReqTags", &Application::getNameModReqTags)
        .method("GetNameModReqNames", &Application::getNameModReqNames)
        .method("GetModReqTexts", &Application::getModReqTexts)
        .method("GetDelReqTags", &Application::getDelReqTags)
        .get("ReqsDeleted", &Application::reqsDeleted)
        .get("ReqsCreated", &Application::reqsCreated)
        .get("ReqsNameModified", &Application::reqsNameModified)
        .get("ReqsMissingNameBMs", &Application::reqsMissingNameBMs)
        .get("IsParentReqsDeleted", &Application::isParentReqsDeleted)
        .let("BringOnlineDesc", &Application::setBringOnlineDesc)
        .let("ChildReqsDelOption", &Application::setChildReqsDelOption);
    // These methods return their changed documents through reference arguments, so the signature
    // of the bound method matters as much as its name.
    table.method("processBringOnline", &Application::processBringOnline)
        .method("buildDocVersionReason", &Application::buildDocVersionReason)
        .method("revertProcessBringOnline", &Application::revertProcessBringOnline)
        .method("prepareForProcessBringOnline", &Application::prepareForProcessBringOnline);
    table.method("removeOfflineKey", &Application::removeOfflineKey)
        .method("removeOfflineMacros", &Application::removeOfflineMacros)
        .method("removeOnlineMacros", &Application::removeOnlineMacros)
        .method("removeAutoMacros", &Application::removeAutoMacros);
    // Names here start with a capital while the C++ methods do not; the string is what a client
    // has to use.
    table.method("DeleteRequirements", &Application::deleteRequirements)
        .method("BuildChildBMNames", &Application::buildChildBMNames)
        .method("CreateRequirement", &Application::createRequirement)
        .method("RecreateBookMark", &Application::recreateBookMark);
    table.method("isLastCharTabelBoundaryOrReqPostfix", &Application::isLastCharTabelBoundaryOrReqPostfix)
        .method("GenerateBookmarkName", &Application::generateBookmarkName);
    // "deletReqBookMarks" is spelled alike in the string and in the method; correcting the string
    // alone would cut off existing callers.
    table.method("GetPendingDBChanges", &Application::getPendingDBChanges)
        .method("SyncDBPending", &Application::syncDBPending)
        .method("ImportDocAndApplyTemplate", &Application::importDocAndApplyTemplate)
        .method("doesDocHasReqBookMarks", &Application::doesDocHasReqBookMarks)
        .method("deletReqBookMarks", &Application::deletReqBookMarks)
        .method("CreateNewDocument", &Application::createNewDocument);
    table.method("GetVeltraInstallDirectory", &Application::getVeltraInstallDirectory)
        .method("GetAltTemplateDir", &Application::getAltTemplateDir);
    // Registered as a method, so a client can free the report data without waiting for the object
    // to be destroyed.
    table.method("releaseGetBringOnlineReportData", &Application::releaseGetBringOnlineReportData);
    table.method("GetRegistryValue", &Application::getRegistryValue);
    table.method("prepareDocEditOnline", &Application::prepareDocEditOnline);
    table.method("ArraySize", &Application::arraySize)
        .method("GetPackageFromIPackage", &Application::getPackageFromIPackage)
        .method("GetTempFolder", &Application::getTempFolder);
    table.get("ReqsForeignTags", &Application::reqsForeignTags);
    // The static is initialised on the first call, and later calls return that same object. The
    // reference therefore stays valid until the program ends, and C++ makes the first
    // initialisation thread-safe.
    static const auto built = std::move(table);
    return built;
}

}  // namespace vlwebdoc
