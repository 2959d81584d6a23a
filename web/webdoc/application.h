/*
 * Puts one ApplicationState behind a late-bound Automation object. Work on files, Word, macros and
 * requirements is declared here and forwarded in the source file, while small accessors on the
 * state are written inline. The bring-online calls fill report lists in that state, and the
 * getters below hand them out as objects or as arrays of keys and items. Results thus depend on
 * earlier calls on the same object, and the lists can be read until the report data is released.
 */
#pragma once

// VlWebDoc.Application: the web document service. Every member of
// _Application is in its table, in interface order (typelib.h).

#include "applicationstate.h"
#include "reportlists.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"

namespace vlwebdoc {

// Passes itself to AutomationObject as a template argument, which lets the base work with this
// class without virtual calls. The identifier is part of the binary contract with clients and must
// not change.
class Application final : public com::AutomationObject<Application, com::LateBoundInterface<"{ADB0710A-D9BB-40F1-9575-F57FD41CF869}">> {
public:
    Application();
    ~Application() override;

    // Hands out the live state, not a copy, so changes take effect at once and the reference ends
    // with the object. It has no entry in the dispatch table, so late-bound clients cannot get at
    // it.
    ApplicationState& state() { return m_state; }

    // Class information.
    ObjectPtr word() const { return m_state.m_oWord; }
    // Replaces the reference without closing the Word held before. Passing null makes the
    // destructor skip closeWord.
    void setWord(const ObjectPtr& word) { m_state.m_oWord = word; }
    QString className() const;
    QString classVersion() const;
    QString classDescription() const;
    int32_t classId() const;

    // Publishing and the version file.
    void generateHTMLDoc(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath, const QString& destReqBaseUrl);
    void generateDocHtmlResources(const ObjectPtr& doc, const QString& sourceDir, const QString& destHtmlPath, const QString& destReqBaseUrl);
    bool isHTMLDocUpdateRequired(const QString& htmlDocFilePath, const ObjectPtr& doc);

    // Word and its lock file.
    bool createWord();
    bool lockWord(const QString& path);
    bool unlockWord(const QString& path);

    // Files.
    bool isFileValid(const QString& pathName);
    void createTempPath(const QString& path);
    // fileName can be changed by the call; pass a variable whose old value is no longer needed.
    bool copyDocFile(const QString& sourceDir, const QString& destDir, QString& fileName);
    bool setDocToReadOrWrite(const QString& path, bool setToReadOnly);
    // userInfo may be omitted. It is written only when a user was found, so clear it before the
    // call if an old value would mislead.
    bool isFileOpenedExternal(const QString& path, com::Variant& userInfo);

    // Registry and folders.
    bool setAltTemplateDir(QString& altTemplateDir);
    bool setRegistryValue(int32_t hive, const QString& keyPath, const QString& valueName, const QString& value);
    // The return value tells how the call went; the data read arrives in the last argument.
    bool getRegistryValue(int32_t hive, const QString& keyPath, int32_t access, const QString& valueName, com::Variant& value);
    QString getVeltraInstallDirectory();
    QString getAltTemplateDir();

    // Macro sets and the offline key.
    bool copyOfflineMacros(const QString& path);
    bool copyOnlineMacros(const QString& path);
    bool removeOfflineKey(ObjectPtr& offlineWordDoc);
    bool removeOfflineMacros(const com::Variant& origDocPath);
    bool removeOnlineMacros(const com::Variant& origDocPath);
    bool removeAutoMacros(const com::Variant& origDocPath);

    // Taking a document offline.
    bool prepareOfflineDoc(const ObjectPtr& doc, const QString& destDir, const QString& dbDate, const QString& dbTime);
    void copyFileForOffline(const QString& source, const QString& dest);
    bool setOfflineKey(const QString& dbDate, const QString& dbTime, const ObjectPtr& wordDocument);
    bool verifyOfflineKey(const ObjectPtr& doc, const QString& offlineDocPath);
    // Depends on its arguments alone, so it needs no document and no earlier call.
    QString getFormDateTime(const QString& date, const QString& time);

    // Online editing.
    bool prepareDocEditOnline(const ObjectPtr& doc, const QString& destDir, const QString& sessionId, const QString& baseUrl,
                              const QString& userId);

    // The bring-online report.
    bool getBringOnlineReport(const ObjectPtr& doc, const QString& path);
    bool isNewReqCreated(ObjectPtr& doc, ObjectPtr& docBookMarks);
    // bookMarkText is an output beside the verdict, as reqNameFromBookMark is in the next method.
    bool isReqModified(const ObjectPtr& req, const ObjectPtr& reqBookMark, QString& bookMarkText);
    bool isReqNameModified(const ObjectPtr& req, const ObjectPtr& reqBookMark, QString& reqNameFromBookMark);
    // Passes the state's own pointer to ensure instead of just reading it, which is why this
    // getter and the five after it are not const.
    ObjectPtr reqsModified() { return ReportLists::ensure(m_state.m_oReqsModified); }
    ObjectPtr reqsDeleted() { return ReportLists::ensure(m_state.m_oReqsDeleted); }
    ObjectPtr reqsCreated() { return ReportLists::ensure(m_state.m_oReqsCreated); }
    ObjectPtr reqsNameModified() { return ReportLists::ensure(m_state.m_oReqsNameModified); }
    // The one list that is requested with a second argument of true; keep it if these getters are
    // ever merged.
    ObjectPtr reqsMissingNameBMs() { return ReportLists::ensure(m_state.m_oReqsMissingNameBMs, true); }
    ObjectPtr reqsForeignTags() { return ReportLists::ensure(m_state.m_oReqsForeignTags); }
    bool isParentReqsDeleted() const { return m_state.m_bParentReqsDeleted; }
    // Goes through reqsModified() and so through ensure, as getModReqTexts does. The const getters
    // that follow take the pointer as it stands and leave a list that was not yet prepared to
    // ReportLists.
    com::Variant getModReqTags() { return ReportLists::keys(reqsModified()); }
    com::Variant getModReqTexts() { return ReportLists::items(reqsModified()); }
    com::Variant getNewReqTags() const { return ReportLists::keys(m_state.m_oReqsCreated); }
    com::Variant getNewReqTexts() const { return ReportLists::items(m_state.m_oReqsCreated); }
    com::Variant getNameModReqTags() const { return ReportLists::keys(m_state.m_oReqsNameModified); }
    com::Variant getNameModReqNames() const { return ReportLists::items(m_state.m_oReqsNameModified); }
    // The tags of deleted requirements are the items of their list, whereas those of modified and
    // created ones are the keys.
    com::Variant getDelReqTags() const { return ReportLists::items(m_state.m_oReqsDeleted); }
    // The two bookmark getters read the same list: the old name is the key and the new name is the
    // item, so the arrays belong together. createRequirement prepares that list.
    com::Variant getNewReqOldBookMarks() const { return ReportLists::keys(m_state.m_oNewReqBookMarks); }
    com::Variant getNewReqNewBookMarks() const { return ReportLists::items(m_state.m_oNewReqBookMarks); }
    com::Variant getNewReqsKeys() const { return ReportLists::keys(m_state.m_oNewReqsKeys); }
    // The text stays in the state until it is set again or the object is destroyed, so it also
    // applies to later calls on the same object.
    void setBringOnlineDesc(const QString& text) { m_state.m_sBringOnlineDesc = text; }
    void setChildReqsDelOption(int32_t option) { m_state.m_lChildReqsDelOption = option; }
    // Ends the life of the report data; fetch what is needed from the getters above first.
    com::Variant releaseGetBringOnlineReportData();

    // Bringing a document online.
    bool processBringOnline(const ObjectPtr& doc, const QString& offlineDocPath);
    // A writable document pointer, here and in the next two methods, means that the caller's
    // reference may be another one after the call.
    QString buildDocVersionReason(ObjectPtr& doc);
    com::Variant revertProcessBringOnline(ObjectPtr& doc);
    bool prepareForProcessBringOnline(ObjectPtr& doc, const QString& offlineDocPath);
    com::Variant deleteRequirements(const ObjectPtr& doc, ObjectPtr& wordDoc);
    com::Variant buildChildBMNames(ObjectPtr& bmNames, const ObjectPtr& parentReq);
    bool createRequirement(int32_t reqPosition, const ObjectPtr& bookmark, const ObjectPtr& doc, ObjectPtr& wordDoc);
    ObjectPtr recreateBookMark(const ObjectPtr& bookmark, const ObjectPtr& doc, ObjectPtr& wordDoc);

    // The pending synchronisation.
    ObjectPtr getPendingDBChanges(const ObjectPtr& doc);
    bool syncDBPending(const ObjectPtr& doc);

    // New and imported documents.
    void importDocAndApplyTemplate(const QString& fullPath, const ObjectPtr& docType, const QString& sourceDoc, bool applyDocTypeFormat);
    bool doesDocHasReqBookMarks(const QString& sourceDoc);
    bool deletReqBookMarks(const QString& sourceDoc);
    bool createNewDocument(const QString& fullPath, const ObjectPtr& docType);

    // Bookmark names.
    bool isLastCharTabelBoundaryOrReqPostfix(const ObjectPtr& range);
    QString generateBookmarkName(int32_t docKey);

    // Utilities.
    int16_t arraySize(com::Variant& array);
    ObjectPtr getPackageFromIPackage(ObjectPtr& package);
    QString getTempFolder();

    // Static, so one table serves every instance; the entries point to methods and hold no object
    // data.
    static const com::DispatchTable& dispatchTable();

private:
    // Held by value: each Application has its own lists, options and Word reference, and two
    // objects share none of these members.
    ApplicationState m_state;
};

}  // namespace vlwebdoc
