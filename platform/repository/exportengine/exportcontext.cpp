/*
 * Answers the key-to-GUID lookups of one export run from tables that are read whole on first use
 * and then kept, so later changes in the database are not seen. Related projects are listed first
 * and reached one by one on demand; querySchema joins the schemas of those reached to the
 * project's own. The lookups fill members without a lock, so a context serves one thread at a
 * time. runFiltered and readQuerySchema take a Database, not a context, which lets the schema
 * reader work on a related project's database too.
 */
#include "repository/exportengine/exportcontext.h"

#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"

#include <QDir>
#include <QFileInfo>

namespace repository {

namespace {

// The statement must select the key first and the text second. If a key comes twice, the later row
// replaces the earlier one.
QHash<int32_t, QString> keyToText(Database& db, const QString& sql, std::initializer_list<QVariant> parameters = {}) {
    const ResultSet rows = db.run(sql, parameters);
    QHash<int32_t, QString> map;
    map.reserve(int(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        map.insert(toInt32(rows.at(i, 0)), rows.at(i, 1).toString());
    return map;
}

// The project file of a related project: its folder and its name without extension.
QString relatedProjectFile(const RelatedProject& r) {
    // Without both parts no path can be formed; the empty result tells reach to give up.
    if (r.directory.isEmpty() || r.fileName.isEmpty())
        return {};
    QString name = r.fileName;
    // The extension is added only when missing, in whatever case: "Base" becomes "Base.vls" and
    // "Base.VLS" stays.
    if (!name.endsWith(QLatin1String(".vls"), Qt::CaseInsensitive))
        name += QStringLiteral(".vls");
    QString folder = r.directory;
    // Qt paths use "/" on every platform, while a stored folder may have backslashes: "D:\Req"
    // with "Base" gives "D:/Req/Base.vls".
    folder.replace(u'\\', u'/');
    return QDir(folder).filePath(name);
}

// Fills in the database and project key of a related project, or leaves both untouched when it
// cannot be reached. A null database is how callers recognize the failure.
void reach(RelatedProject& r, const ExportSettings& settings) {
    if (settings.project && settings.project->application()) {
        // A project already open in the application is preferred: its database is shared, and the
        // file is not opened a second time.
        if (const com::Ptr<Project> open = settings.project->application()->findOpenProject(r.guid)) {
            r.database = open->sharedDatabase();
            r.projectKey = open->key();
            return;
        }
    }
    const QString path = relatedProjectFile(r);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    try {
        OpenedProject opened = openProject(path);
        // The GUID is checked before anything is stored in r, so a file that now holds another
        // project leaves the entry unreached. Case is ignored because the same GUID may be written
        // either way.
        if (opened.file.guid.compare(r.guid, Qt::CaseInsensitive) != 0)
            return;  // the file names another project now
        r.database = std::move(opened.database);
        r.projectKey = opened.file.key;
    } catch (const com::Error&) {
        // Unreachable: its requirements are named by key only.
    }
}

}  // namespace

ExportContext::ExportContext(std::shared_ptr<Database> database, ExportSettings settings)
    : m_database(std::move(database)), m_settings(std::move(settings)) {}

const QString& ExportContext::projectGuid() {
    // A null string marks the GUID as not yet read. If the project has no row the result stays
    // null, and the next call asks again.
    if (m_projectGuid.isNull())
        m_projectGuid = db().scalar(QStringLiteral("SELECT VLGUID FROM VLPROJECTS WHERE ID = ?"), {projectKey()}).toString();
    return m_projectGuid;
}

// Users and groups are loaded together. The flag is set last, so a statement that throws leaves
// them marked as unloaded and the next call tries again.
void ExportContext::loadUsers() {
    if (m_usersLoaded)
        return;
    m_users = keyToText(db(), QStringLiteral("SELECT ID, VLGUID FROM VLUSERS"));
    const ResultSet groups = db().run(QStringLiteral("SELECT ID, VLGUID, NAME FROM VLUSERGROUPS"));
    for (qsizetype i = 0; i < groups.rowCount(); ++i) {
        const int32_t key = toInt32(groups.at(i, 0));
        m_groups.insert(key, groups.at(i, 1).toString());
        m_groupNames.insert(key, groups.at(i, 2).toString());
    }
    m_usersLoaded = true;
}

void ExportContext::loadTypes() {
    if (m_typesLoaded)
        return;
    m_reqTypes = keyToText(db(), QStringLiteral("SELECT ID, VLGUID FROM VLREQUIREMENTTYPES"));
    // The 1 passed for DATATYPE is the same fallback that AttrInfo has as its default.
    const ResultSet attrs = db().run(QStringLiteral("SELECT ID, VLGUID, DATATYPE FROM VLUSERDEFINEDFIELDS"));
    for (qsizetype i = 0; i < attrs.rowCount(); ++i)
        m_attrs.insert(toInt32(attrs.at(i, 0)), AttrInfo{attrs.at(i, 1).toString(), toInt32(attrs.at(i, 2), 1)});
    m_items = keyToText(db(), QStringLiteral("SELECT ITEMID, VLGUID FROM VLUSERDEFINEDLISTITEMS"));
    m_typesLoaded = true;
}

// An unknown key gives a null string, not an error; the other GUID lookups behave the same way.
QString ExportContext::userGuid(int32_t key) {
    loadUsers();
    return m_users.value(key);
}

QString ExportContext::groupGuid(int32_t key) {
    loadUsers();
    return m_groups.value(key);
}

QString ExportContext::groupName(int32_t key) {
    loadUsers();
    return m_groupNames.value(key);
}

QString ExportContext::reqTypeGuid(int32_t key) {
    loadTypes();
    return m_reqTypes.value(key);
}

// Null means that there is no such attribute, which attrGuid turns into an empty string. The
// pointer leads into m_attrs and stays valid because loadTypes fills that table only once.
const AttrInfo* ExportContext::attr(int32_t key) {
    loadTypes();
    const auto it = m_attrs.constFind(key);
    return it == m_attrs.constEnd() ? nullptr : &*it;
}

QString ExportContext::attrGuid(int32_t key) {
    const AttrInfo* a = attr(key);
    return a ? a->guid : QString();
}

QString ExportContext::listItemGuid(int32_t key) {
    loadTypes();
    return m_items.value(key);
}

// A null pointer marks the table as unread, so even an empty table is read only once. Documents,
// document types and queries each have their own, so a run reads just those it needs.
QString ExportContext::documentGuid(int32_t key) {
    if (!m_documents)
        m_documents = std::make_unique<QHash<int32_t, QString>>(keyToText(db(), QStringLiteral("SELECT ID, VLGUID FROM VLDOCUMENTS")));
    return m_documents->value(key);
}

QString ExportContext::documentTypeGuid(int32_t key) {
    if (!m_documentTypes)
        m_documentTypes = std::make_unique<QHash<int32_t, QString>>(keyToText(db(), QStringLiteral("SELECT ID, VLGUID FROM VLDOCUMENTTYPES")));
    return m_documentTypes->value(key);
}

QString ExportContext::queryGuid(int32_t key) {
    if (!m_queries)
        m_queries = std::make_unique<QHash<int32_t, QString>>(keyToText(db(), QStringLiteral("SELECT ID, VLGUID FROM VLQUERYDEFINITIONS")));
    return m_queries->value(key);
}

// Lists the related projects without opening them. The vector does not grow after this, so
// pointers handed out by relatedByPointer stay valid for the life of the context.
const std::vector<RelatedProject>& ExportContext::related() {
    if (m_related)
        return *m_related;
    m_related = std::make_unique<std::vector<RelatedProject>>();
    // A relative folder counts from the model project's own folder, when there is one.
    const QString ownFolder = m_settings.project && !m_settings.project->vlsFilePath().isEmpty()
                                  ? QFileInfo(m_settings.project->vlsFilePath()).absolutePath()
                                  : QString();
    const ResultSet rows = db().run(QStringLiteral(
        "SELECT E.ID, E.NAME, E.PREFIX, E.VLGUID, E.DIRECTORY, E.FILENAME, PE.CONNECTATOPEN "
        "FROM VLPROJECTEXTERNALPROJECTS PE JOIN VLEXTERNALPROJECTS E ON E.ID = PE.EXTERNALPROJECTID "
        "WHERE PE.PROJECTID = ? ORDER BY E.ID"), {projectKey()});
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader row(rows, i);
        RelatedProject r;
        r.pointerKey = row.integer();
        r.name = row.text();
        r.prefix = row.text();
        r.guid = row.text();
        // Both branches read exactly one text, so the reader stands on FILENAME afterwards
        // whichever is taken.
        r.directory = ownFolder.isEmpty() ? row.text() : resolvedPath(row.text(), ownFolder);
        r.fileName = row.text();
        r.connectAtOpen = row.integer() != 0;
        m_related->push_back(std::move(r));
    }
    return *m_related;
}

// Null means no related project has this pointer key. An entry whose database is null is known but
// could not be reached, so callers must test both.
const RelatedProject* ExportContext::relatedByPointer(int32_t pointerKey) {
    related();
    for (RelatedProject& r : *m_related)
        if (r.pointerKey == pointerKey) {
            // Opening a project is costly, so it is attempted once: tried is set before the
            // attempt and a failure is remembered. An entry without a GUID is skipped, as nothing
            // could confirm the right project.
            if (!r.database && !r.guid.isEmpty() && !r.tried) {
                r.tried = true;
                reach(r, m_settings);
            }
            return &r;
        }
    return nullptr;
}

// Builds the schema once, and in doing so tries to reach every related project, so the first call
// can take far longer than later ones.
const QuerySchema& ExportContext::querySchema() {
    if (m_schema)
        return *m_schema;
    m_schema = std::make_unique<QuerySchema>(*readQuerySchema(db(), projectKey()));
    m_schema->projectGuid = projectGuid();
    // relatedByPointer changes entries of the very list being walked, but only in place, so the
    // loop stays valid. A project that was not reached is still added, with a null schema that
    // users of the entry must test for.
    for (const RelatedProject& r : related()) {
        QuerySchema::Related entry{r.pointerKey, r.guid, r.prefix, {}};
        if (const RelatedProject* reached = relatedByPointer(r.pointerKey); reached && reached->database)
            entry.schema = readQuerySchema(*reached->database, reached->projectKey);
        m_schema->related.push_back(std::move(entry));
    }
    return *m_schema;
}

ResultSet runFiltered(Database& database, const QString& head, const QString& column, const KeyFilter& filter,
                      const QString& tail, std::vector<QVariant> leading) {
    // condition adds the filter's values to leading, which is why leading is a copy and why the
    // text is built before the statement runs. One value for head and two from the filter give
    // three, in marker order.
    const QString sql = head + filter.condition(column, leading) + tail;
    return database.run(sql, leading);
}

// The steps build on each other: types first, then fields, which attach to types, then list items,
// which attach to fields. If the project has no row, its GUID and prefix stay empty.
std::shared_ptr<QuerySchema> readQuerySchema(Database& database, int32_t projectKey) {
    auto schema = std::make_shared<QuerySchema>();
    schema->projectKey = projectKey;
    const ResultSet project = database.run(QStringLiteral("SELECT VLGUID, PREFIX FROM VLPROJECTS WHERE ID = ?"), {projectKey});
    if (project.rowCount()) {
        schema->projectGuid = project.at(0, 0).toString();
        schema->projectPrefix = project.at(0, 1).toString();
    }
    const ResultSet types = database.run(QStringLiteral(
        "SELECT T.ID, T.REQUIREMENTPREFIX, T.VLGUID FROM VLREQUIREMENTTYPES T "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = T.ID WHERE PT.PROJECTID = ? ORDER BY T.ID"), {projectKey});
    for (qsizetype i = 0; i < types.rowCount(); ++i)
        schema->types.push_back({toInt32(types.at(i, 0)), types.at(i, 1).toString(), types.at(i, 2).toString(), {}});
    const ResultSet fields = database.run(QStringLiteral(
        "SELECT TF.REQUIREMENTTYPEID, F.ID, F.LABEL, F.VLGUID, F.DATATYPE FROM VLREQUIREMENTTYPEFIELDS TF "
        "JOIN VLUSERDEFINEDFIELDS F ON F.ID = TF.USERDEFINEDFIELDID "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID WHERE PT.PROJECTID = ? "
        "ORDER BY F.RANK, F.ID"), {projectKey});
    // A field used by several types comes once for each. Field 9 on types 3 and 4 gives two rows:
    // both types get key 9, but attrs gets a single entry. The rows come by rank, so attrKeys
    // keeps the rank order.
    for (qsizetype i = 0; i < fields.rowCount(); ++i) {
        const int32_t typeKey = toInt32(fields.at(i, 0));
        const int32_t attrKey = toInt32(fields.at(i, 1));
        for (QuerySchema::Type& t : schema->types)
            if (t.key == typeKey)
                t.attrKeys.push_back(attrKey);
        if (!schema->attr(attrKey))
            schema->attrs.push_back({attrKey, fields.at(i, 2).toString(), fields.at(i, 3).toString(), toInt32(fields.at(i, 4), 1), {}});
    }
    // The statement reads the items of every field in the database. Those whose field is not among
    // the project's attributes match nothing in the loop and are dropped.
    const ResultSet items = database.run(QStringLiteral(
        "SELECT ITEMID, FIELDID, ITEMTEXT, VLGUID FROM VLUSERDEFINEDLISTITEMS ORDER BY ITEMRANK, ITEMID"));
    for (qsizetype i = 0; i < items.rowCount(); ++i) {
        const int32_t field = toInt32(items.at(i, 1));
        for (QuerySchema::Attr& a : schema->attrs)
            if (a.key == field)
                a.items.push_back({toInt32(items.at(i, 0)), items.at(i, 2).toString(), items.at(i, 3).toString()});
    }
    return schema;
}

}  // namespace repository
