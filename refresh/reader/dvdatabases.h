#pragma once

#include "refresh/reader/dvdatabase.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "vb/collection.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QString>

namespace refresh::reader {

// The refresh settings of every tracker database, DVIRefresh.xml in `folder`:
// one "DVDatabase" element per database (user, password, time, error by
// position). The document is loaded once and held; saves write the whole
// held document through a temporary file. A file that does not parse is
// never replaced; a missing one is created with the initial content.
class DVDatabases final : public com::AutomationObject<DVDatabases> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{D318C6C6-4531-484A-B744-D6AE10320D43}");
    static inline const QString kFileName = QStringLiteral("DVIRefresh.xml");

    // DVIRefresh.xml in the machine-wide settings folder (notification::settingsFolder()).
    DVDatabases();
    explicit DVDatabases(QString folder);
    ~DVDatabases() override;

    const QString& configFilePath() const { return m_configFilePath; }
    const com::Ptr<vb::Collection>& collection() const { return m_collection; }
    const com::Ptr<DVDatabase>& current() const { return m_current; }

    void buildDVDatabases();
    com::Ptr<DVDatabase> buildDVDatabase(const QString& dbName, const QString& connectionName, const QString& userName,
                                         const QString& password, int32_t triggerType = notification::eTriggerTypes_Nothing,
                                         int32_t timeOfDay = 0, int32_t interval = 0, const QString& logFile = QString());
    void buildDVDatabaseCopy(const com::Ptr<DVDatabase>& entry);
    bool writeInitialConfigFile();
    void saveDVDatabase(DVDatabase& entry);
    void saveLastNotTime(const DVDatabase& entry);

    static void initializeXMLDoc(xml::Document* document);
    static com::Ptr<xml::NodeList> dvDatabaseNodeList(const xml::Document& document);
    // Replaces the database's element by a new last one.
    static void updateDVDatabaseNode(xml::Document& document, const QString& dbName, const QString& connectionName,
                                     const QString& userName, const QString& cipherText, int32_t triggerType,
                                     int32_t timeOfDay, int32_t interval, const QString& logFile);
    static com::Ptr<xml::Node> addDVDatabaseNode(xml::Document& document, const QString& dbName,
                                                 const QString& connectionName, const QString& userName,
                                                 const QString& cipherText, int32_t triggerType, int32_t timeOfDay,
                                                 int32_t interval, const QString& logFile);
    // The first element whose first two attributes name the database (without
    // regard to case); elements with fewer attributes are passed over.
    static com::Ptr<xml::Node> findDVDatabaseNode(const xml::Document& document, const QString& dbName,
                                                  const QString& connectionName);

    void terminate();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<xml::Document> getXMLDocument();
    QString configPath() const;
    void loadDVDatabase(const xml::Node& element, const com::Ptr<DVDatabase>& entry);
    // The element of the entry's database, added to the held document when there is none.
    com::Ptr<xml::Node> elementFor(xml::Document& document, DVDatabase& entry);
    void saveXMLDocument();

    QString m_folder;
    QString m_configFilePath;
    com::Ptr<vb::Collection> m_collection = vb::Collection::create();
    com::Ptr<DVDatabase> m_current;
    com::Ptr<xml::Document> m_document;
};

}  // namespace refresh::reader
