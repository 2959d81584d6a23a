#pragma once

// VlWebDoc.Application: the web document service. Every member of
// _Application is in its table, in interface order (typelib.h); the
// offline and online editing members answer error 20318 until they are built.

#include "applicationstate.h"

#include "com/dispatch.h"

namespace vlwebdoc {

class Application final : public com::AutomationObject<Application> {
public:
    Application();
    ~Application() override;

    ApplicationState& state() { return m_state; }

    // Class information.
    ObjectPtr word() const { return m_state.m_oWord; }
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
    bool copyDocFile(const QString& sourceDir, const QString& destDir, QString& fileName);
    bool setDocToReadOrWrite(const QString& path, bool setToReadOnly);
    bool isFileOpenedExternal(const QString& path, com::Variant& userInfo);

    // Registry and folders.
    bool setAltTemplateDir(QString& altTemplateDir);
    bool setRegistryValue(int32_t hive, const QString& keyPath, const QString& valueName, const QString& value);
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
    QString getFormDateTime(const QString& date, const QString& time);

    // Online editing.
    bool prepareDocEditOnline(const ObjectPtr& doc, const QString& destDir, const QString& sessionId, const QString& baseUrl,
                              const QString& userId);

    // Bookmark names.
    bool isLastCharTabelBoundaryOrReqPostfix(const ObjectPtr& range);
    QString generateBookmarkName(int32_t docKey);

    // Utilities.
    int16_t arraySize(com::Variant& array);
    ObjectPtr getPackageFromIPackage(ObjectPtr& package);
    QString getTempFolder();

    static const com::DispatchTable& dispatchTable();

private:
    ApplicationState m_state;
};

}  // namespace vlwebdoc
