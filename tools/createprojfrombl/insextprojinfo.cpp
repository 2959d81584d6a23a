/*
 * Links the new project with the external projects its baseline names, in both directions.
 * CopyXMLExtProjInfo goes through ExternalProjects.xml, opens each located project, records it in
 * the new database and removes it from the list; what remains is parked as UnResExtProjs.xml in
 * the new project's folder. For each project it opens, the run also reads that project's own
 * parking file and, if this baseline waits there, records the new project on that side. The
 * parking file is thus how projects created in separate runs find each other later. Both sides use
 * one key, whose choice depends on whether they share a database.
 */
#include "insextprojinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "scripting/fileoperations.h"

#include <QFileInfo>

namespace createprojfrombl {
namespace {

constexpr int32_t kImportingExternal = 20052;
constexpr int32_t kAccessDatabase = 1;
constexpr int32_t kConnects = -1;
constexpr int32_t kObjectNotSet = 91;
// The length of a dot and three letters, cut from the file name before it is stored.
constexpr qsizetype kExtensionLength = 4;
const QString kFileName = QStringLiteral("ExternalProjects.xml");
const QString kParkingFile = QStringLiteral("UnResExtProjs.xml");
const QString kCaller = QStringLiteral("VlCreateProjFromBaselineWiz");

using modWizard::FormatSQLValue;

// Only -1 means yes. A missing attribute, text that is no number, or a 1 all give False.
bool connectsAtOpen(xml::Node& element) {
    const com::Variant flag = xmlvalues::attribute(element, QStringLiteral("ConnectAtOpen"));
    return !flag.isNull() && xmlvalues::wholeNumberOf(flag.toString()) == kConnects;
}

// The values must already be formatted as SQL text and stand in the order of the columns, since
// they are joined as they are.
void insert(repository::DataServices& data, const char* table, const char* columns, const QStringList& values) {
    importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QString::fromLatin1(table)) + QStringLiteral(" (") +
                                  QString::fromLatin1(columns) + QStringLiteral(") VALUES (") + values.join(u',') + u')');
}

}  // namespace

// Returns True even when some external projects could not be opened, because those are parked for
// later. False means that the list itself could not be read or processed, or that the parking file
// could not be saved.
bool InsExtProjInfo::CopyXMLExtProjInfo(repository::DataServices& data, com::Dispatchable& project, const QString& user,
                                        const QString& password) {
    try {
        com::Ptr<xml::Document> file;
        const com::Ptr<xml::Node> root = baselinefiles::rootElement(m_context, kFileName, QStringLiteral("PROJECT"), &file);
        if (!root)
            return false;
        // The new project stands for its own baseline in the map, and it is entered before any
        // external project is handled.
        m_context.projGuidMap.add(m_context.settings.baselineGuid, projectcalls::getText(project, "GUID"));
        bool unresolved = false;
        // The elements are collected first because the loop below removes some of them from the
        // root while it runs.
        std::vector<com::Ptr<xml::Node>> elements;
        for (const com::Ptr<xml::Node>& c : root->children())
            if (c->nodeType() == xml::NodeType::Element)
                elements.push_back(c);
        for (const com::Ptr<xml::Node>& element : elements) {
            const QString guid = xmlvalues::requiredAttribute(*element, QStringLiteral("GUID"));
            m_context.addTextResultsLine(m_context.resourceText(kImportingExternal, {xmlvalues::attribute(*element, QStringLiteral("Name")).toString()}));
            // A GUID that is not in the settings gives an empty location, just like one that was
            // not located, and both end up parked.
            const QString location = m_context.settings.externalProjectLocations.value(guid);
            // A located project leaves the list only once it is open and recorded.
            if (!location.isEmpty() && openAndProcessExtProjInfo(location, *element, data, project, user, password))
                root->removeChild(element);
            else
                unresolved = true;
        }
        // By now the document holds only the unresolved projects, as the others were removed from
        // it. When all were resolved, no parking file is written.
        if (unresolved)
            file->save(com::Variant(m_context.settings.projectFolder + u'/' + kParkingFile));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLExtProjInfo"), error);
        return false;
    }
}

// Opens one external project, records it and links it here, then has the reverse link made. An
// error is shown and returned as False, which keeps the element in the caller's list.
bool InsExtProjInfo::openAndProcessExtProjInfo(const QString& location, xml::Node& element, repository::DataServices& data,
                                               com::Dispatchable& project, const QString& user, const QString& password) {
    try {
        const QString guid = xmlvalues::requiredAttribute(element, QStringLiteral("GUID"));
        const bool connect = connectsAtOpen(element);
        // The user name alone decides which login is used: with an empty name both name and
        // password come from the creation login, even if a password was passed.
        const bool asked = !user.isEmpty();
        const com::Ptr<com::Dispatchable> application = projectcalls::getObject(project, "Application");
        const com::Variant opened = com::callMethod(*application, com::MemberName("TqLogin"), kCaller, location, QString(),
                                                    asked ? user : m_context.settings.creationUser,
                                                    asked ? password : m_context.settings.creationPassword, true, true, QString());
        // A login that gives no object or a null one is raised here, before the result is used as
        // a project.
        if (!opened.isObject() || !opened.toObject())
            throw com::Error(kObjectNotSet, QStringLiteral("openAndProcessExtProjInfo"),
                             QStringLiteral("The project %1 could not be opened.").arg(location));
        const com::Ptr<com::Dispatchable> external = opened.toObject();
        const QString externalGuid = projectcalls::getText(*external, "GUID");
        // Entered as soon as it is open, so a failure in the steps below still leaves the project
        // in the run's list of open projects.
        m_context.openExtProjects.push_back({externalGuid, external});
        const com::Ptr<repository::DataServices> externalData = projectcalls::dataServicesOf(*external);
        const bool same = areProjectsFromSameDB(data, *externalData, *external);
        // In a shared database the project already has a key that is valid on both sides.
        // Otherwise a number is needed that is free in both databases.
        const int32_t key = same ? projectcalls::getLong(*external, "Key") : getNextExtProjKey(data, *externalData);
        if (!isExtProjRecorded(data, externalGuid))
            recordExternal(data, key, *external, location);
        insert(data, "vlProjectExternalProjects", "PROJECTID,EXTERNALPROJECTID,CONNECTATOPEN",
               {FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key"))), FormatSQLValue(com::Variant(key)),
                FormatSQLValue(com::Variant(connect))});
        // Mapped only after the rows are in, so that a project whose recording failed is not taken
        // for a resolved one.
        m_context.projGuidMap.add(guid, externalGuid);
        // The result is not used: a failed reverse link is shown to the user by the method itself,
        // and the project still counts as resolved on this side.
        addCurrProjectAsExtProj(*external, project, key, same);
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("openAndProcessExtProjInfo"), error);
        return false;
    }
}

void InsExtProjInfo::recordExternal(repository::DataServices& data, int32_t key, com::Dispatchable& other, const QString& path) {
    const QFileInfo file(path);
    // Stores folder and name apart and drops the last four characters of the name: D:/P/Main.abc
    // gives the directory D:/P and the file name Main. The minimum keeps the cut within a name
    // shorter than four characters, which then becomes empty.
    insert(data, "vlExternalProjects", "ID,NAME,VLGUID,PREFIX,DIRECTORY,FILENAME",
           {FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(projectcalls::getText(other, "Name"))),
            FormatSQLValue(com::Variant(projectcalls::getText(other, "GUID"))),
            FormatSQLValue(com::Variant(projectcalls::getText(other, "Prefix"))), FormatSQLValue(com::Variant(file.absolutePath())),
            FormatSQLValue(com::Variant(file.fileName().chopped(std::min(kExtensionLength, file.fileName().size()))))});
}

// An Access database on either side settles the answer as different without a query. An error is
// shown and also answered with False, so the caller goes on as with two databases.
bool InsExtProjInfo::areProjectsFromSameDB(repository::DataServices& data, repository::DataServices& externalData,
                                           com::Dispatchable& external) {
    try {
        if (data.databaseKind() == kAccessDatabase || externalData.databaseKind() == kAccessDatabase)
            return false;
        // Key and GUID are tested together, because another database may use the same key for a
        // different project.
        const com::Ptr<repository::DataRecordset> rows = importdata::getRecordset(
            data, QStringLiteral("SELECT VlGUID, ID FROM ") + modWizard::Table(QStringLiteral("vlProjects")) + QStringLiteral(" WHERE ID = ") +
                      FormatSQLValue(com::Variant(projectcalls::getLong(external, "Key"))) + QStringLiteral(" AND VlGUID = ") +
                      FormatSQLValue(com::Variant(projectcalls::getText(external, "GUID"))));
        // The row of the other project in this database: both live in one database.
        return !rows->eof();
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("areProjectsFromSameDB"), error, error.description());
        return false;
    }
}

// Finds one project key that both databases can use. Each counter is advanced, the larger number
// wins and the lagging counter is raised to it, so that it does not give out that number again.
// With 12 here and 40 there the result is 40 and LastKey here becomes 40; equal numbers need no
// change.
int32_t InsExtProjInfo::getNextExtProjKey(repository::DataServices& data, repository::DataServices& externalData) {
    const int32_t a = importdata::nextKey(data, QStringLiteral("Project"));
    const int32_t b = importdata::nextKey(externalData, QStringLiteral("Project"));
    const auto raise = [](repository::DataServices& target, int32_t to) {
        importdata::execute(target, QStringLiteral("UPDATE ") + modWizard::Table(QStringLiteral("VlKeys")) + QStringLiteral(" SET LastKey = ") +
                                        FormatSQLValue(com::Variant(to)) + QStringLiteral(" WHERE KeyClass = ") +
                                        FormatSQLValue(com::Variant(QStringLiteral("Project"))));
    };
    if (b > a)
        raise(data, b);
    else if (a > b)
        raise(externalData, a);
    return std::max(a, b);
}

// Records the new project in the external project's database, provided that project's parking file
// lists this baseline. A missing file or entry is raised and shown as an error.
bool InsExtProjInfo::addCurrProjectAsExtProj(com::Dispatchable& external, com::Dispatchable& project, int32_t key, bool sameDatabase) {
    try {
        const QString path = projectcalls::folderOf(external) + u'/' + kParkingFile;
        const com::Ptr<repository::DataServices> externalData = projectcalls::dataServicesOf(external);
        auto file = com::makeObject<xml::Document>();
        const QString baselineGuid = m_context.settings.baselineGuid;
        // The order of the tests matters: the GUID's form is checked before it is placed between
        // quotes in the query below, and the file is loaded only if it exists.
        if (!modWizard::IsGUIDText(baselineGuid) || !QFileInfo::exists(path) || !file->load(com::Variant(path)))
            throw com::Error(kObjectNotSet, QStringLiteral("addCurrProjectAsExtProj"), QStringLiteral("%1 could not be read.").arg(path));
        const com::Ptr<xml::Node> root = file->selectSingleNode(QStringLiteral("//PROJECT"));
        const com::Ptr<xml::Node> element =
            root ? root->selectSingleNode(QStringLiteral("//ExternalProject[@GUID='") + baselineGuid + QStringLiteral("']")) : nullptr;
        if (!element)
            throw com::Error(kObjectNotSet, QStringLiteral("addCurrProjectAsExtProj"), QStringLiteral("%1 does not list this baseline.").arg(path));
        // The flag is read from the external project's own entry, so each direction of the link
        // keeps its own setting.
        const bool connect = connectsAtOpen(*element);
        // In a shared database the new project is known by its own key; otherwise the key agreed
        // on for both databases is used on this side too.
        const int32_t ownKey = sameDatabase ? projectcalls::getLong(project, "Key") : key;
        if (!isExtProjRecorded(*externalData, projectcalls::getText(project, "GUID")))
            recordExternal(*externalData, ownKey, project, projectcalls::getText(project, "VLSFilepath"));
        insert(*externalData, "vlProjectExternalProjects", "PROJECTID,EXTERNALPROJECTID,CONNECTATOPEN",
               {FormatSQLValue(com::Variant(projectcalls::getLong(external, "Key"))), FormatSQLValue(com::Variant(ownKey)),
                FormatSQLValue(com::Variant(connect))});
        // The entry is taken out only after the rows are inserted, so a failed insert leaves it
        // parked in the file.
        element->parentNode()->removeChild(element);
        bool left = false;
        // Only elements count as entries still waiting; white space between them is also a child
        // node and must not keep the file alive.
        for (const com::Ptr<xml::Node>& c : root->children())
            left = left || c->nodeType() == xml::NodeType::Element;
        // The file is rewritten while other projects still wait in it and deleted with the last
        // one.
        if (left)
            file->save(com::Variant(path));
        else
            scripting::fileops::deleteFile(path, true);
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("addCurrProjectAsExtProj"), error);
        return false;
    }
}

// Searches by GUID and not by key, since the GUID names the project whichever key it was recorded
// under.
bool InsExtProjInfo::isExtProjRecorded(repository::DataServices& data, const QString& projectGuid) {
    return !importdata::getRecordset(data, QStringLiteral("SELECT VlGUID as ExtProjectGUID, Prefix, Name, Directory, Filename FROM ") +
                                               modWizard::Table(QStringLiteral("vlExternalProjects")) + QStringLiteral(" WHERE VlGUID = ") +
                                               FormatSQLValue(com::Variant(projectGuid)))
                ->eof();
}

}  // namespace createprojfrombl
