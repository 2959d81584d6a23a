/*
 * Keeps the refresh settings of tracker databases in one XML file and turns its elements into
 * DVDatabase entries in a keyed collection. getXMLDocument loads the file on first need and holds
 * the document; building, copying and saving go through it, so a change made by one call is seen
 * by the next call on the same object. An entry the file does not list gets an element in the held
 * document, which reaches the disk with the next saveDVDatabase. The static node functions work on
 * the document passed in and touch no member. The dispatch table at the end offers these
 * operations to late-bound callers.
 */
#include "refresh/reader/dvdatabases.h"

#include "refresh/reader/readermodule.h"

#include "notification/shared/generalservices.h"
#include "notification/shared/programfolders.h"
#include "notification/shared/settingsfile.h"
#include "notification/shared/xmlpositions.h"

namespace refresh::reader {

using notification::NodePtr;

namespace {

// Names the root of a newly written file; the functions below ask for the root node without
// checking its name.
const QString kRootName = QStringLiteral("DVDatabases");

NodePtr textElement(xml::Document& document, const QString& name, const QString& text) {
    const NodePtr element = document.createElement(name);
    element->setText(text);
    return element;
}

// The entry a late-bound argument holds; none raises 91.
DVDatabase& entryOf(const com::Variant& argument) {
    // An object that is no DVDatabase gives a null pointer here and so ends in the same error as
    // no object.
    const auto entry = argument.value().toObject().query<DVDatabase>();
    if (!entry)
        throw com::Error(com::kErrObjectNotSet);
    // The local pointer ends with this return. The reference relies on the caller's argument to
    // keep the object alive, so it is for use within the call and not for storing.
    return *entry;
}

// For the node methods that change a document and cannot go on without one. InitializeXMLDoc and
// DVDatabaseNodeList accept a missing document instead, and do nothing or return null.
xml::Document& documentArgument(const com::Variant& argument) {
    const auto document = notification::documentOf(argument);
    if (!document)
        throw com::Error(com::kErrObjectNotSet);
    return *document;
}

}  // namespace

DVDatabases::DVDatabases() : m_folder(notification::settingsFolder()) {}

DVDatabases::DVDatabases(QString folder) : m_folder(std::move(folder)) {}

// Ends the entries in the same way as a late-bound Class_Terminate. If that call came first, the
// collection is already empty and nothing is ended twice.
DVDatabases::~DVDatabases() {
    terminate();
}

// The file name is appended without a separator, so the result of correctPath has to end in one: a
// folder ".../machine" gives ".../machine/DVIRefresh.xml".
QString DVDatabases::configPath() const {
    return notification::correctPath(m_folder, {message(10000, {QStringLiteral("VlGeneralServices.General")})}) +
           kFileName;
}

// After the first success the held document is returned without a look at the disk, so what others
// write to the file later stays unseen by this object until terminate drops the document.
com::Ptr<xml::Document> DVDatabases::getXMLDocument() {
    if (m_document)
        return m_document;
    try {
        auto document = com::makeObject<xml::Document>();
        // Set before the steps that can fail: writeInitialConfigFile and saveXMLDocument write to
        // this member, and the messages below quote it.
        m_configFilePath = configPath();
        // It holds tracker logons and names the log file: obeyed only when no other account can have put it there.
        if (const QString refused = notification::untrustedSettings(m_configFilePath); !refused.isEmpty())
            raiseMessage(10002, QStringLiteral("getXMLDocument"), {m_configFilePath, refused});
        if (!notification::fileExists(m_configFilePath))
            writeInitialConfigFile();
        // The result of the initial write is not examined, so the file is looked for again; one
        // that is still absent becomes 10001 instead of a load error.
        if (!notification::fileExists(m_configFilePath))
            raiseMessage(10001, QStringLiteral("getXMLDocument"), {kFileName, m_configFilePath});
        if (!document->load(com::Variant(m_configFilePath)))
            raiseMessage(10002, QStringLiteral("getXMLDocument"), {m_configFilePath, document->parseError()->reason()});
        // Held only once the load has succeeded. After a failure nothing is held, so the next call
        // reads the file again and a repaired file is picked up.
        m_document = document;
        return m_document;
    } catch (const com::Error& e) {
        m_document = {};
        // Adds a layer of text but keeps the number. A 10002 raised above reaches the caller of
        // buildDVDatabases still as 10002, described as R10003[R10003[R10002[...: one layer from
        // here, one from there.
        rethrowWrapped(e, 10003);
    }
}

bool DVDatabases::writeInitialConfigFile() {
    return wrapped(10021, [&] {
        auto document = com::makeObject<xml::Document>();
        initializeXMLDoc(document.get());
        // A bare root is enough: a build on first use finds no children and leaves the collection
        // empty without an error.
        document->appendChild(document->createElement(kRootName));
        notification::saveSettingsFile(*document, m_configFilePath, win::kOwnerOnlyFileMode);
        return false;
    });
}

void DVDatabases::initializeXMLDoc(xml::Document* document) {
    if (document)
        notification::initializeDocument(*document);
}

com::Ptr<xml::NodeList> DVDatabases::dvDatabaseNodeList(const xml::Document& document) {
    const NodePtr root = notification::rootNode(document);
    return root ? root->childNodes() : nullptr;
}

NodePtr DVDatabases::findDVDatabaseNode(const xml::Document& document, const QString& dbName,
                                        const QString& connectionName) {
    const NodePtr root = notification::rootNode(document);
    if (!root)
        return nullptr;
    // Compares the first two attributes by position and does not look at their names. An element
    // with connectionname="S" other="o" is therefore found as database "S", connection "o".
    for (const NodePtr& node : root->children()) {
        if (!notification::hasAttributes(*node) || node->attributeNodes().size() < 2)
            continue;
        if (notification::attributeValue(*node, 0, false).compare(dbName, Qt::CaseInsensitive) == 0 &&
            notification::attributeValue(*node, 1, false).compare(connectionName, Qt::CaseInsensitive) == 0)
            return node;
    }
    return nullptr;
}

// Appends without looking for an element of the same database, so callers search or remove first.
// The password must arrive enciphered: the text is stored as given and marked with encryption "2",
// the scheme that encryptPasswordAES128 produces for the callers in this class.
NodePtr DVDatabases::addDVDatabaseNode(xml::Document& document, const QString& dbName, const QString& connectionName,
                                       const QString& userName, const QString& cipherText, int32_t triggerType,
                                       int32_t timeOfDay, int32_t interval, const QString& logFile) {
    const NodePtr root = notification::rootNode(document);
    if (!root)
        throw com::Error(com::kErrObjectNotSet);
    const NodePtr element = document.createElement(QStringLiteral("DVDatabase"));
    element->setAttribute(QStringLiteral("dbname"), com::Variant(dbName));
    element->setAttribute(QStringLiteral("connectionname"), com::Variant(connectionName));
    element->appendChild(textElement(document, QStringLiteral("user"), userName));
    const NodePtr password = textElement(document, QStringLiteral("password"), cipherText);
    password->setAttribute(QStringLiteral("encryption"), com::Variant(QStringLiteral("2")));
    element->appendChild(password);
    // Always written, so the reader finds the log file at its position.
    const NodePtr time = document.createElement(QStringLiteral("time"));
    time->setAttribute(QStringLiteral("type"), com::Variant(QString::number(triggerType)));
    // One value serves both settings, and the trigger type decides which is kept. Type 2 with
    // interval 3 and time of day 540 writes 540 and drops the 3; type 0 with the same numbers
    // writes 3 and drops the 540.
    time->appendChild(textElement(document, QStringLiteral("value"),
                                  QString::number(triggerType == notification::eTriggerTypes_TimeOfDay ? timeOfDay
                                                                                                      : interval)));
    element->appendChild(time);
    // Comes last, so leaving it out when there is no log file moves no other element from its
    // position.
    if (!logFile.isEmpty()) {
        const NodePtr error = document.createElement(QStringLiteral("error"));
        error->setAttribute(QStringLiteral("logfile"), com::Variant(logFile));
        element->appendChild(error);
    }
    root->appendChild(element);
    return element;
}

// Nothing is merged from the old element: whatever the caller does not pass is gone, and the names
// take the caller's spelling. One match is removed, the first; when there is none this is a plain
// add.
void DVDatabases::updateDVDatabaseNode(xml::Document& document, const QString& dbName, const QString& connectionName,
                                       const QString& userName, const QString& cipherText, int32_t triggerType,
                                       int32_t timeOfDay, int32_t interval, const QString& logFile) {
    if (const NodePtr found = findDVDatabaseNode(document, dbName, connectionName))
        notification::rootNode(document)->removeChild(found);
    addDVDatabaseNode(document, dbName, connectionName, userName, cipherText, triggerType, timeOfDay, interval, logFile);
}

void DVDatabases::loadDVDatabase(const xml::Node& element, const com::Ptr<DVDatabase>& entry) {
    try {
        // Set before the element is read and cleared again on failure, so after an error current()
        // does not show a half-read entry.
        m_current = entry;
        entry->buildDVDatabase(element);
        // The linked projects need a tracker session; an entry without one gets them at its logon.
        if (entry->getOleSession())
            entry->getYLProjects();
        // The key is asked for after the element has been read, because it is formed from the two
        // names. Adding a key that is already present raises an error, so a second element for
        // "a"/"s" after "A"/"S" fails here, while entries added earlier stay in the collection.
        m_collection->add(com::Variant(com::Ptr<com::Dispatchable>(entry)), com::Variant(entry->getKey()));
    } catch (const com::Error& e) {
        m_current = {};
        rethrowWrapped(e, 10021);
    }
}

// The collection is not emptied first. A second run on an object that still has its entries stops
// at the first repeated key; terminate clears them. The first element that fails also ends the
// loop.
void DVDatabases::buildDVDatabases() {
    wrapped(10003, [&] {
        const auto document = getXMLDocument();
        if (const NodePtr root = notification::rootNode(*document))
            for (const NodePtr& node : root->children())
                loadDVDatabase(*node, com::makeObject<DVDatabase>());
    });
}

// An element already in the document is returned as it stands; the entry's user, password and
// schedule are not written into it. Replacing stored values is the work of saveDVDatabase.
NodePtr DVDatabases::elementFor(xml::Document& document, DVDatabase& entry) {
    if (const NodePtr found = findDVDatabaseNode(document, entry.dbName(), entry.connectionName()))
        return found;
    const notification::Schedule& schedule = entry.schedule();
    return addDVDatabaseNode(document, entry.dbName(), entry.connectionName(), entry.userName(),
                             entry.encryptPasswordAES128(entry.password()), schedule.triggerType(),
                             schedule.timeOfDay(), schedule.interval(), schedule.logFile());
}

com::Ptr<DVDatabase> DVDatabases::buildDVDatabase(const QString& dbName, const QString& connectionName,
                                                  const QString& userName, const QString& password,
                                                  int32_t triggerType, int32_t timeOfDay, int32_t interval,
                                                  const QString& logFile) {
    const auto document = getXMLDocument();
    auto entry = com::makeObject<DVDatabase>();
    // The names must be set before elementFor searches by them, and the other values before it,
    // since they fill a new element when the search finds none.
    entry->setDbName(dbName);
    entry->setConnectionName(connectionName);
    entry->setUserName(userName);
    entry->setPassword(password);
    entry->schedule().storeTriggerType(triggerType);
    entry->schedule().setTimeOfDay(timeOfDay);
    entry->schedule().storeInterval(interval);
    entry->schedule().storeLogFile(logFile);
    loadDVDatabase(*elementFor(*document, *entry), entry);
    // This is the entry made above: loadDVDatabase has set it, and on failure it throws before
    // this line.
    return m_current;
}

// Despite the name, the caller's own object goes into the collection and becomes current(), so
// later changes to it show in both.
void DVDatabases::buildDVDatabaseCopy(const com::Ptr<DVDatabase>& entry) {
    const auto document = getXMLDocument();
    loadDVDatabase(*elementFor(*document, *entry), entry);
}

void DVDatabases::saveDVDatabase(DVDatabase& entry) {
    // The file is loaded first, so a save never drops the other databases.
    const auto document = getXMLDocument();
    const notification::Schedule& schedule = entry.schedule();
    updateDVDatabaseNode(*document, entry.dbName(), entry.connectionName(), entry.userName(),
                         entry.encryptPasswordAES128(entry.password()), schedule.triggerType(), schedule.timeOfDay(),
                         schedule.interval(), schedule.logFile());
    // The order matters on failure: if the write throws, entry.save() is not reached, but the held
    // document already has the new element and the next successful save writes it.
    saveXMLDocument();
    entry.save();
}

void DVDatabases::saveXMLDocument() {
    // Outside the wrapper, so a load failure keeps its own text and only a failed write gets the
    // 10007 layer.
    const auto document = getXMLDocument();
    wrapped(10007, [&] { notification::saveSettingsFile(*document, m_configFilePath, win::kOwnerOnlyFileMode); }, {kFileName});
}

// Ends in an error on either path: 10002 if the file does not load, otherwise 10008. It reads the
// file into a document of its own, so the held one is neither needed nor changed.
void DVDatabases::saveLastNotTime(const DVDatabase& entry) {
    // The member is empty until getXMLDocument has run once, so the path is worked out here for a
    // fresh object.
    const QString path = m_configFilePath.isEmpty() ? configPath() : m_configFilePath;
    try {
        auto document = com::makeObject<xml::Document>();
        if (!document->load(com::Variant(path)))
            raiseMessage(10002, QStringLiteral("saveLastNotTime"), {path, document->parseError()->reason()});
        // The file has no place for a last refresh time: nothing is stored, and the caller hears so.
        raiseMessage(10008, QStringLiteral("saveLastNotTime"), {entry.dbName()});
    } catch (const com::Error& e) {
        rethrowWrapped(e, 10002, {path});
    }
}

// Entries are ended while the collection still lists them. Dropping the document discards elements
// that were added but not saved; the object stays usable, and the next call loads the file again.
void DVDatabases::terminate() {
    for (const com::Variant& item : *m_collection)
        if (const auto entry = item.toObject().query<DVDatabase>())
            entry->terminate();
    m_current = {};
    m_collection = vb::Collection::create();
    m_document = {};
}

const com::DispatchTable& DVDatabases::dispatchTable() {
    using C = DVDatabases;
    static const auto table =
        com::DispatchTable::of<C>(QStringLiteral("DVDatabases"))
            .get("ConfigFilePath", &C::configFilePath)
            .method("getDVDatabaseCol", +[](C& c) { return com::Ptr<com::Dispatchable>(c.collection()); })
            .method("buildDVDatabases", +[](C& c) { c.buildDVDatabases(); return com::Variant(); })
            .method("buildDVDatabase",
                    +[](C& c, const QString& db, const QString& connection, const QString& user, const QString& password,
                        com::Optional<int32_t> trigger, com::Optional<int32_t> timeOfDay, com::Optional<int32_t> interval,
                        com::Optional<QString> logFile) {
                        // Omitted arguments mean no trigger and zeros here, unlike the two node
                        // methods below, which use -1.
                        return com::Variant(com::Ptr<com::Dispatchable>(c.buildDVDatabase(
                            db, connection, user, password, trigger.value_or(notification::eTriggerTypes_Nothing),
                            timeOfDay.value_or(0), interval.value_or(0), logFile.value_or(QString()))));
                    })
            .method("buildDVDatabaseCopy",
                    +[](C& c, const com::Variant& entry) {
                        c.buildDVDatabaseCopy(entry.value().toObject().query<DVDatabase>());
                        return com::Variant();
                    })
            .method("writeInitialConfigFile", &C::writeInitialConfigFile)
            .method("saveDVDatabase", +[](C& c, const com::Variant& entry) { c.saveDVDatabase(entryOf(entry)); return com::Variant(); })
            .method("saveLastNotTime", +[](C& c, const com::Variant& entry) { c.saveLastNotTime(entryOf(entry)); return com::Variant(); })
            .method("InitializeXMLDoc",
                    +[](C&, const com::Variant& document) {
                        C::initializeXMLDoc(notification::documentOf(document).get());
                        return com::Variant();
                    })
            .get("DVDatabaseNodeList",
                 +[](C&, const com::Variant& document) -> com::Ptr<xml::NodeList> {
                     const auto typed = notification::documentOf(document);
                     return typed ? C::dvDatabaseNodeList(*typed) : nullptr;
                 })
            .method("UpdateDVDatabaseNode",
                    +[](C&, const com::Variant& document, const QString& db, const QString& connection,
                        const QString& user, const QString& cipherText, com::Optional<int32_t> trigger,
                        com::Optional<int32_t> timeOfDay, com::Optional<int32_t> interval,
                        com::Optional<QString> logFile) {
                        // With the schedule left out, -1 is stored as such: the type is "-1" and,
                        // as that is not the time-of-day trigger, the value comes from the
                        // interval, also -1.
                        C::updateDVDatabaseNode(documentArgument(document), db, connection, user, cipherText,
                                                trigger.value_or(-1), timeOfDay.value_or(-1), interval.value_or(-1),
                                                logFile.value_or(QString()));
                        return com::Variant();
                    })
            .method("AddDVDatabaseNode",
                    +[](C&, const com::Variant& document, const QString& db, const QString& connection,
                        const QString& user, const QString& cipherText, com::Optional<int32_t> trigger,
                        com::Optional<int32_t> timeOfDay, com::Optional<int32_t> interval,
                        com::Optional<QString> logFile) {
                        return com::Ptr<com::Dispatchable>(C::addDVDatabaseNode(
                            documentArgument(document), db, connection, user, cipherText, trigger.value_or(-1),
                            timeOfDay.value_or(-1), interval.value_or(-1), logFile.value_or(QString())));
                    })
            .method("getDVDatabase", +[](C& c) { return com::Ptr<com::Dispatchable>(c.current()); })
            .method("Class_Terminate", +[](C& c) { c.terminate(); return com::Variant(); });
    return table;
}

}  // namespace refresh::reader
