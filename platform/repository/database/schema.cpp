/*
 * Holds the database schema as SQL text and derives from it both the statements to run and an
 * in-memory catalogue of tables and columns. The DDL is cut into single statements; the CREATE
 * TABLE ones are parsed once, on first use, into a list that the look-ups share for the rest of
 * the run. Creation joins the engine's extra statements, the common body and the stamp triggers in
 * an order that their dependencies fix. Upgrades are separate steps of one version each, and must
 * end in the same tables, indexes and triggers that creation makes.
 */
#include "repository/database/schema.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace repository {
namespace {

// Identifiers are unquoted upper case: PostgreSQL folds them to lower case and SQLite compares
// them without case, so the callers' spellings (VLUSERS, vlUsers, VlUsers) name one table.
// INT keeps SQLite from turning a key into an auto-assigned rowid; VLTORELATIONSHIPS.ID
// (INTEGER PRIMARY KEY) is the one key the database assigns.
const char* const kBody = R"sql(
CREATE TABLE VLSCHEMA (SCHEMAVERSION INT NOT NULL);
CREATE TABLE VLKEYS (KEYCLASS VLTEXT NOT NULL PRIMARY KEY, LASTKEY INT NOT NULL DEFAULT 0);
CREATE TABLE VLVELTRA (REQUIREMENTTEXTSIZE INT, VERSIONREASONSIZE INT, FIELDVALUESIZE INT, RESERVEDFLAGS INT DEFAULT 0);
CREATE TABLE VLCATALOGSTAMP (STAMP VLTEXT NOT NULL);
CREATE TABLE VLTLOGMAP (ID INT, OBJECTGUID VLTEXT);
CREATE TABLE VLCHANGELOG (ENTRYDATETIME TIMESTAMP, ENTRYTEXT VLTEXT, TABLENAME VLTEXT, OBJECTGUID VLTEXT);
CREATE TABLE VLPROJECTS (ID INT NOT NULL PRIMARY KEY, VLGUID VLTEXT, NAME VLTEXT, PREFIX VLTEXT, DESCRIPTION VLTEXT,
  FLAGS INT DEFAULT 0, DOCUMENTWORDFORMAT INT DEFAULT 0, SECURITYENABLED INT DEFAULT 0, VIZU VLTEXT, AUTHORID INT,
  VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT, VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT);
CREATE TABLE VLPROJECTHISTORY (ID INT NOT NULL, VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT,
  VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT, FLAGS INT, OVERFLOWIND INT DEFAULT 0);
CREATE TABLE VLUSERGROUPS (ID INT NOT NULL PRIMARY KEY, NAME VLTEXT, VLGUID VLTEXT);
CREATE TABLE VLUSERS (ID INT NOT NULL PRIMARY KEY, VLGUID VLTEXT, LOGINNAME VLTEXT, PASSWORD VLTEXT, ACTIVE INT DEFAULT 1,
  FULLNAME VLTEXT, EMAILADDRESS VLTEXT, GROUPID INT);
CREATE TABLE VLPROJECTUSERS (PROJECTID INT NOT NULL, USERGROUPID INT NOT NULL, ACCESSRIGHTS INT, PRIMARY KEY (PROJECTID, USERGROUPID));
CREATE TABLE VLREQUIREMENTTYPES (ID INT NOT NULL PRIMARY KEY, VLGUID VLTEXT, NAME VLTEXT, DESCRIPTION VLTEXT, REQUIREMENTPREFIX VLTEXT,
  REQUIREMENTSTYLE INT, REQUIREMENTCOLOR INT, REQUIREMENTMUSTCONTAIN VLTEXT, INITIALREQNUMBER INT, LASTREQNUMBER INT,
  ALLOWEXTERNALREFERENCES INT DEFAULT 0);
CREATE TABLE VLPROJECTREQUIREMENTTYPES (PROJECTID INT NOT NULL, REQUIREMENTTYPEID INT NOT NULL, PRIMARY KEY (PROJECTID, REQUIREMENTTYPEID));
CREATE TABLE VLREQUIREMENTTYPESTYLES (REQUIREMENTTYPEID INT NOT NULL);
CREATE TABLE VLREQUIREMENTTYPEUSERS (PROJECTID INT NOT NULL, REQUIREMENTTYPEID INT NOT NULL, USERGROUPID INT NOT NULL, ACCESSRIGHTS INT,
  REQTEXTACCESSRIGHTS INT, TRACEABILITYACCESSRIGHTS INT, REQNAMEACCESSRIGHTS INT, PRIMARY KEY (PROJECTID, REQUIREMENTTYPEID, USERGROUPID));
CREATE TABLE VLUSERDEFINEDFIELDS (ID INT NOT NULL PRIMARY KEY, LABEL VLTEXT, RANK INT, AUTOSUSPECT INT DEFAULT 0, REQUIRED INT DEFAULT 0,
  DATATYPE INT, DEFAULTVALUE VLTEXT, FLAGS INT DEFAULT 0, DESCRIPTION VLTEXT, VLGUID VLTEXT, FIELDPROPERTIES VLTEXT);
CREATE TABLE VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID INT NOT NULL, USERDEFINEDFIELDID INT NOT NULL, PRIMARY KEY (REQUIREMENTTYPEID, USERDEFINEDFIELDID));
CREATE TABLE VLUSERDEFINEDFIELDUSERS (PROJECTID INT NOT NULL, USERGROUPID INT NOT NULL, FIELDID INT NOT NULL, ACCESSRIGHTS INT,
  PRIMARY KEY (PROJECTID, USERGROUPID, FIELDID));
CREATE TABLE VLUSERDEFINEDLISTITEMS (ITEMID INT NOT NULL PRIMARY KEY, FIELDID INT NOT NULL, ITEMRANK INT, ITEMTEXT VLTEXT, VLGUID VLTEXT);
CREATE TABLE VLUSERDEFINEDLISTITEMUSERS (PROJECTID INT NOT NULL, USERGROUPID INT NOT NULL, LISTITEMID INT NOT NULL, ACCESSRIGHTS INT,
  PRIMARY KEY (PROJECTID, USERGROUPID, LISTITEMID));
CREATE TABLE VLDOCUMENTTYPES (ID INT NOT NULL PRIMARY KEY, VLGUID VLTEXT, NAME VLTEXT, DESCRIPTION VLTEXT, FILEEXTENSION VLTEXT,
  DEFAULTREQUIREMENTTYPE INT DEFAULT 0, TEMPLATENAME VLTEXT, TEMPLATEDESCRIPTION VLTEXT, TEMPLATEFILENAME VLTEXT, TEMPLATEHELPFILE VLTEXT);
CREATE TABLE VLDOCUMENTTYPEUSERS (PROJECTID INT NOT NULL, DOCUMENTTYPEID INT NOT NULL, USERGROUPID INT NOT NULL, ACCESSRIGHTS INT,
  PRIMARY KEY (PROJECTID, DOCUMENTTYPEID, USERGROUPID));
CREATE TABLE VLPROJECTDOCUMENTTYPES (PROJECTID INT NOT NULL, DOCUMENTTYPEID INT NOT NULL, PRIMARY KEY (PROJECTID, DOCUMENTTYPEID));
CREATE TABLE VLDOCUMENTTYPETEMPLATES (DOCUMENTTYPEID INT NOT NULL);
CREATE TABLE VLDOCUMENTS (ID INT NOT NULL PRIMARY KEY, VLGUID VLTEXT, NAME VLTEXT, DESCRIPTION VLTEXT, DOCUMENTTYPEID INT, ITEMLABEL INT,
  PROTECTSTATE VLTEXT, UNLOCKTOREVISE INT, DEFERREDRENUMBER VLTEXT, DEFERREDRESTYLE VLTEXT, FILENAME VLTEXT, FILEEXTENSION VLTEXT,
  FILEDIRECTORY VLTEXT, FILEDATETIME TIMESTAMP, FILESIZE INT, FILEFLAGS VLTEXT, FILEVERSION INT, OFFLINESTATUS INT DEFAULT 0, FLAGS INT DEFAULT 0,
  VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT, VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT, OVERFLOWIND INT DEFAULT 0);
CREATE TABLE VLPROJECTDOCUMENTS (PROJECTID INT NOT NULL, DOCUMENTID INT NOT NULL, PRIMARY KEY (PROJECTID, DOCUMENTID));
CREATE TABLE VLDOCUMENTHISTORY (ID INT NOT NULL, VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT,
  VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT, FLAGS INT, OVERFLOWIND INT DEFAULT 0);
CREATE TABLE VLDOCUMENTENTRIES (DOCUMENTID INT NOT NULL);
CREATE TABLE VLCALDERITEMS (DOCUMENTID INT NOT NULL, ITEMKEY VLTEXT NOT NULL, CTLUNITFILE VLTEXT, ITEMKIND INT DEFAULT 1,
  PRIMARY KEY (DOCUMENTID, ITEMKEY));
CREATE TABLE VLREQUIREMENTS (ID INT NOT NULL PRIMARY KEY, REQUIREMENTTYPEID INT NOT NULL, TAG INT, LASTCHILDTAG INT DEFAULT 0,
  LONGTAGNUMBER VLTEXT, REQUIREMENTPREFIX VLTEXT, REQUIREMENTNAME VLTEXT, REQUIREMENTTEXT VLTEXT, OVERFLOWIND INT DEFAULT 0,
  DELETED INT DEFAULT 0, BOOKMARKNAME VLTEXT, BOOKMARKDOCUMENTID INT, DOCUMENTPOSITION INT DEFAULT 0, LASTDOCTEXT INT DEFAULT 0,
  VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT, VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT, FLAGS INT DEFAULT 0, VLGUID VLTEXT);
CREATE TABLE VLPROJECTREQUIREMENTS (PROJECTID INT NOT NULL, REQUIREMENTID INT NOT NULL, PRIMARY KEY (PROJECTID, REQUIREMENTID));
CREATE TABLE VLREQUIREMENTHISTORY (ID INT NOT NULL, VERSIONNUMBER VLTEXT, VERSIONLABEL VLTEXT, VERSIONUSERID INT,
  VERSIONDATETIME TIMESTAMP, VERSIONREASON VLTEXT, FLAGS INT, OVERFLOWIND INT DEFAULT 0);
CREATE TABLE VLUSERDEFINEDFIELDVALUES (REQUIREMENTID INT NOT NULL, FIELDID INT NOT NULL, FIELDVALUE VLTEXT, OVERFLOWIND INT DEFAULT 0,
  NUMERICVALUE DOUBLE PRECISION DEFAULT 0, PRIMARY KEY (REQUIREMENTID, FIELDID));
CREATE TABLE VLUSERDEFINEDLISTVALUES (REQUIREMENTID INT NOT NULL, FIELDID INT NOT NULL, LISTITEMID INT NOT NULL,
  PRIMARY KEY (REQUIREMENTID, FIELDID, LISTITEMID));
CREATE TABLE VLOVERFLOWTEXT (OVERFLOWID INT NOT NULL PRIMARY KEY, OVERFLOWTEXT VLTEXT);
CREATE TABLE VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID INT NOT NULL, OVERFLOWFIELDID INT NOT NULL, OVERFLOWFIELDVALUE VLTEXT,
  PRIMARY KEY (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID));
CREATE TABLE VLOVERFLOWHISTORY (OVERFLOWTYPE INT NOT NULL, OVERFLOWID INT NOT NULL, OVERFLOWVERSIONNUMBER VLTEXT, OVERFLOWVERSIONREASON VLTEXT);
CREATE TABLE VLTORELATIONSHIPS (ID INTEGER PRIMARY KEY, REQUIREMENTID INT NOT NULL, TOID INT NOT NULL,
  EXTERNALPROJECTID INT NOT NULL DEFAULT 0, EXTERNALPROJECTTOID INT NOT NULL DEFAULT 0, TYPE INT NOT NULL DEFAULT 0,
  STATE INT DEFAULT 0, VERSIONNUMBER VLTEXT, VERSIONUSERID INT);
CREATE TABLE VLEXTERNALPROJECTS (ID INT NOT NULL PRIMARY KEY, NAME VLTEXT, PREFIX VLTEXT, VLGUID VLTEXT, DIRECTORY VLTEXT, FILENAME VLTEXT);
CREATE TABLE VLPROJECTEXTERNALPROJECTS (PROJECTID INT NOT NULL, EXTERNALPROJECTID INT NOT NULL, CONNECTATOPEN INT DEFAULT 0,
  PRIMARY KEY (PROJECTID, EXTERNALPROJECTID));
CREATE TABLE VLDISCUSSIONS (ID INT NOT NULL PRIMARY KEY, ROOTID INT NOT NULL, PARENTID INT DEFAULT 0, SUBJECT VLTEXT, AUTHORID INT,
  SUBMITDATETIME TIMESTAMP, PRIORITY INT, STATUS INT, HASRESPONSES INT DEFAULT 0, RESTRICTED INT DEFAULT 0, MESSAGE VLTEXT);
CREATE TABLE VLPROJECTDISCUSSIONS (PROJECTID INT NOT NULL, DISCUSSIONID INT NOT NULL, PRIMARY KEY (PROJECTID, DISCUSSIONID));
CREATE TABLE VLDISCUSSIONGROUPS (DISCUSSIONID INT NOT NULL, GROUPID INT NOT NULL, PRIMARY KEY (DISCUSSIONID, GROUPID));
CREATE TABLE VLDISCUSSIONUSERS (DISCUSSIONID INT NOT NULL, USERID INT NOT NULL, PRIMARY KEY (DISCUSSIONID, USERID));
CREATE TABLE VLDISCUSSIONSREAD (DISCUSSIONID INT NOT NULL, USERID INT NOT NULL, PRIMARY KEY (DISCUSSIONID, USERID));
CREATE TABLE VLDISCUSSIONREQUIREMENTS (DISCUSSIONID INT NOT NULL, REQUIREMENTID INT NOT NULL, PRIMARY KEY (DISCUSSIONID, REQUIREMENTID));
CREATE TABLE VLQUERYDEFINITIONS (ID INT NOT NULL PRIMARY KEY, PROJECTID INT, QUERYNAME VLTEXT, QUERYDESCRIPTION VLTEXT, QUERYUSERID INT,
  QUERYDATETIME TIMESTAMP, QUERYREASON VLTEXT, QUERYBASETYPE INT, QUERYSTRING VLTEXT, VLGUID VLTEXT);
CREATE TABLE VLQUERYCRITERIA (QUERYID INT NOT NULL);
CREATE TABLE VLVIEWS (ID INT NOT NULL PRIMARY KEY, PROJECTID INT, REQUIREMENTTYPEID INT, SECONDARYREQTYPEID INT, VIEWNAME VLTEXT,
  VIEWDESCRIPTION VLTEXT, VIEWTYPE INT, VISIBILITY INT DEFAULT 0, QUERYID INT, SECONDARYQUERYID INT, VIEWUSERID INT,
  VIEWDATETIME TIMESTAMP, VIEWREASON VLTEXT, VLGUID VLTEXT, PROPERTIES VLTEXT);
CREATE TABLE VLPACKAGES (ID INT NOT NULL PRIMARY KEY, PROJECTID INT NOT NULL, PARENTID INT, NAME VLTEXT, DESCRIPTION VLTEXT, VLGUID VLTEXT);
CREATE TABLE VLPACKAGEELEMENTS (PACKAGEID INT NOT NULL, REQUIREMENTID INT, DOCUMENTID INT, VIEWID INT);
CREATE TABLE VLPACKAGEUSERS (PACKAGEID INT NOT NULL, USERGROUPID INT, PACKAGEACCESSRIGHTS INT, REQUIREMENTACCESSRIGHTS INT,
  DOCUMENTACCESSRIGHTS INT, VIEWACCESSRIGHTS INT);
CREATE TABLE VLRESOURCES (ID INT NOT NULL PRIMARY KEY, NAME VLTEXT, TYPE VLTEXT, REQUIREMENTID INT, RESOURCEOBJ VLBLOB, VLGUID VLTEXT,
  FLAGS INT DEFAULT 0, VERSIONDATETIME TIMESTAMP);
CREATE UNIQUE INDEX VLPROJECTS_GUID ON VLPROJECTS (VLGUID);
CREATE INDEX VLUSERS_LOGIN ON VLUSERS (LOGINNAME);
CREATE INDEX VLREQUIREMENTS_TYPE_LTN ON VLREQUIREMENTS (REQUIREMENTTYPEID, LONGTAGNUMBER);
CREATE INDEX VLREQUIREMENTS_GUID ON VLREQUIREMENTS (VLGUID);
CREATE INDEX VLREQUIREMENTS_DOCUMENT ON VLREQUIREMENTS (BOOKMARKDOCUMENTID, BOOKMARKNAME);
CREATE INDEX VLREQUIREMENTS_TYPE_NAME ON VLREQUIREMENTS (REQUIREMENTTYPEID, LOWER(SUBSTR(REQUIREMENTNAME, 1, 200)));
CREATE INDEX VLPROJECTREQUIREMENTS_REQ ON VLPROJECTREQUIREMENTS (REQUIREMENTID);
CREATE INDEX VLREQUIREMENTHISTORY_OWNER ON VLREQUIREMENTHISTORY (ID);
CREATE INDEX VLDOCUMENTHISTORY_OWNER ON VLDOCUMENTHISTORY (ID);
CREATE INDEX VLPROJECTHISTORY_OWNER ON VLPROJECTHISTORY (ID);
CREATE INDEX VLUSERDEFINEDFIELDVALUES_FIELD ON VLUSERDEFINEDFIELDVALUES (FIELDID);
CREATE INDEX VLUSERDEFINEDLISTVALUES_ITEM ON VLUSERDEFINEDLISTVALUES (LISTITEMID);
CREATE INDEX VLUSERDEFINEDLISTITEMS_FIELD ON VLUSERDEFINEDLISTITEMS (FIELDID);
CREATE INDEX VLTORELATIONSHIPS_FROM ON VLTORELATIONSHIPS (REQUIREMENTID, EXTERNALPROJECTID);
CREATE INDEX VLTORELATIONSHIPS_TO ON VLTORELATIONSHIPS (TOID, EXTERNALPROJECTTOID);
CREATE INDEX VLEXTERNALPROJECTS_GUID ON VLEXTERNALPROJECTS (VLGUID);
CREATE INDEX VLDISCUSSIONS_ROOT ON VLDISCUSSIONS (ROOTID);
CREATE INDEX VLQUERYDEFINITIONS_PROJECT ON VLQUERYDEFINITIONS (PROJECTID);
CREATE INDEX VLVIEWS_PROJECT ON VLVIEWS (PROJECTID);
CREATE INDEX VLPACKAGES_PARENT ON VLPACKAGES (PROJECTID, PARENTID);
CREATE INDEX VLPACKAGEELEMENTS_PACKAGE ON VLPACKAGEELEMENTS (PACKAGEID);
CREATE INDEX VLPACKAGEELEMENTS_REQ ON VLPACKAGEELEMENTS (REQUIREMENTID, PACKAGEID);
CREATE INDEX VLPACKAGEUSERS_PACKAGE ON VLPACKAGEUSERS (PACKAGEID);
CREATE INDEX VLOVERFLOWHISTORY_VERSION ON VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER);
CREATE INDEX VLRESOURCES_REQ ON VLRESOURCES (REQUIREMENTID);
CREATE INDEX VLUSERS_GUID ON VLUSERS (VLGUID);
CREATE INDEX VLUSERGROUPS_GUID ON VLUSERGROUPS (VLGUID);
CREATE INDEX VLREQUIREMENTTYPES_GUID ON VLREQUIREMENTTYPES (VLGUID);
CREATE INDEX VLUSERDEFINEDFIELDS_GUID ON VLUSERDEFINEDFIELDS (VLGUID);
CREATE INDEX VLUSERDEFINEDLISTITEMS_GUID ON VLUSERDEFINEDLISTITEMS (VLGUID);
CREATE INDEX VLDOCUMENTS_GUID ON VLDOCUMENTS (VLGUID);
CREATE INDEX VLDOCUMENTTYPES_GUID ON VLDOCUMENTTYPES (VLGUID);
CREATE INDEX VLQUERYDEFINITIONS_GUID ON VLQUERYDEFINITIONS (VLGUID);
CREATE INDEX VLPACKAGES_GUID ON VLPACKAGES (VLGUID);
CREATE INDEX VLTLOGMAP_GUID ON VLTLOGMAP (OBJECTGUID)
)sql";

// Needed before the body, whose columns use both domains. COLLATE "C" compares text by bytes, as
// SQLite's default collation does, so sorting and equality agree on both engines. VL_TO_DECIMAL
// gives NULL for NULL, 12.50 for '12.50' and 0 for 'abc'; errors other than a malformed number
// still reach the caller. The last statement has no ";" because the splitter removes one only
// between statements.
const char* const kPostgresPrelude = R"sql(
CREATE DOMAIN VLTEXT AS TEXT COLLATE "C";
CREATE DOMAIN VLBLOB AS BYTEA;
CREATE FUNCTION VL_TO_DECIMAL(v TEXT) RETURNS NUMERIC LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  RETURN CAST(v AS NUMERIC);
EXCEPTION WHEN invalid_text_representation THEN RETURN 0;
END $$
)sql";

// PostgreSQL assigns nothing to a plain INTEGER PRIMARY KEY, while SQLite makes such a column an
// alias of its rowid, so only PostgreSQL needs this. BY DEFAULT lets an INSERT supply its own ID;
// such an ID does not advance the sequence behind the column.
const char* const kPostgresPostlude = R"sql(
ALTER TABLE VLTORELATIONSHIPS ALTER COLUMN ID ADD GENERATED BY DEFAULT AS IDENTITY
)sql";

// Gives the statements of a script in order, trimmed and without the separating ";". The lookahead
// leaves the next CREATE or ALTER in place. That word must stand at the very start of its line: a
// statement beginning with another word, or indented, would stay glued to the one before it.
QStringList splitStatements(const char* script) {
    QStringList out;
    // Statements end with ";" at the end of a line; the function body keeps its inner ";".
    const QStringList parts = QString::fromUtf8(script).split(QRegularExpression(QStringLiteral(";\\s*\\n(?=CREATE|ALTER)")));
    for (const QString& part : parts) {
        const QString statement = part.trimmed();
        // Drops the empty piece that a blank script would leave.
        if (!statement.isEmpty())
            out.append(statement);
    }
    return out;
}

// Maps the first word of a declared SQL type to the kind of value. One word is enough: DOUBLE
// PRECISION arrives here as "DOUBLE". A type new to the DDL needs a branch here, or its columns
// are catalogued as Unknown.
ColumnType typeOf(const QString& word) {
    const QString w = word.toUpper();
    if (w == QLatin1String("INT") || w == QLatin1String("INTEGER"))
        return ColumnType::Integer;
    if (w == QLatin1String("VLTEXT"))
        return ColumnType::Text;
    if (w == QLatin1String("TIMESTAMP"))
        return ColumnType::Timestamp;
    if (w == QLatin1String("DOUBLE"))
        return ColumnType::Double;
    if (w == QLatin1String("VLBLOB"))
        return ColumnType::Bytes;
    return ColumnType::Unknown;
}

// Splits "a, b (c, d), e" at commas outside parentheses.
QStringList splitTopLevel(const QString& text) {
    QStringList out;
    // The depth rises at "(" and falls at ")", and a comma separates only at depth 0. From "A INT,
    // PRIMARY KEY (A, B)" come two parts, "A INT" and "PRIMARY KEY (A, B)", where a plain split
    // would give three. The parentheses themselves stay in the part.
    int depth = 0;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no comma after it, so it is added here; blank text adds nothing.
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

// Builds the catalogue from kBody, one TableDef for each CREATE TABLE, in DDL order. It is no
// general SQL parser: it relies on the body's upper-case keywords, on a single space between
// CREATE TABLE, the name and the parenthesis, and on one-word defaults. DDL written in another
// style may run on the engine and still be missing or misread here.
std::vector<TableDef> parseCatalogue() {
    std::vector<TableDef> tables;
    // The dot has to match line breaks too, since many table definitions span several lines. The
    // greedy group runs to the last ")", so the inner parentheses of a key list stay inside the
    // captured column text.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression key(QStringLiteral("^PRIMARY KEY \\((.*)\\)$"));
    for (const QString& statement : splitStatements(kBody)) {
        const QRegularExpressionMatch m = create.match(statement);
        // The CREATE INDEX statements of the body end here; the catalogue knows nothing of
        // indexes.
        if (!m.hasMatch())
            continue;
        TableDef table;
        table.name = m.captured(1);
        // simplified() turns line breaks and indentation into single spaces, which the key pattern
        // and the searches for "NOT NULL" and "PRIMARY KEY" below depend on.
        for (const QString& part : splitTopLevel(m.captured(2).simplified())) {
            const QRegularExpressionMatch k = key.match(part);
            // A key clause of the table, such as "PRIMARY KEY (PROJECTID, USERGROUPID)", gives the
            // key columns in their written order and must not become a column named PRIMARY.
            if (k.hasMatch()) {
                for (const QString& c : k.captured(1).split(QLatin1Char(',')))
                    table.primaryKey.append(c.trimmed());
                continue;
            }
            // For example "LASTKEY INT NOT NULL DEFAULT 0" gives the words LASTKEY, INT, NOT,
            // NULL, DEFAULT, 0: the name is LASTKEY, the type Integer, notNull is true, and
            // DEFAULT at index 4 makes the default "0". value() gives an empty string for an index
            // past the end, so a short part does not fail.
            const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ColumnDef column;
            column.name = words.value(0);
            column.type = typeOf(words.value(1));
            // Only the written words count: VLTORELATIONSHIPS.ID is a primary key, yet its notNull
            // stays false because its definition does not say NOT NULL.
            column.notNull = part.contains(QLatin1String("NOT NULL"));
            const int d = int(words.indexOf(QStringLiteral("DEFAULT")));
            if (d >= 0)
                column.defaultValue = words.value(d + 1);
            // A key of one column is written on the column itself. The spelling then decides who
            // assigns it: INTEGER marks a key that the database makes, INT one that the inserting
            // code must supply. Changing INT to INTEGER in the DDL therefore changes identityKey
            // as well as SQLite's behaviour.
            if (part.contains(QLatin1String("PRIMARY KEY"))) {
                table.primaryKey.append(column.name);
                table.identityKey = words.value(1) == QLatin1String("INTEGER");
            }
            table.columns.push_back(column);
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace

// Searches in table order, ignoring case, so the result is also the column's position in the DDL.
int TableDef::columnIndex(QStringView columnName) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The pointer leads into this TableDef's own vector: it is valid while the object lives and its
// columns are not changed. For tables taken from the shared catalogue that is the rest of the run.
// An unknown name gives nullptr.
const ColumnDef* TableDef::column(QStringView columnName) const {
    const int i = columnIndex(columnName);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

namespace schema {

const std::vector<TableDef>& tables() {
    // Parsed on the first call; C++ makes the initialisation of a local static thread-safe. The
    // vector is const from then on, which lets the look-up below keep pointers to its elements.
    static const std::vector<TableDef> catalogue = parseCatalogue();
    return catalogue;
}

// The keys are the upper-case names of the DDL, so the argument is raised to upper case first:
// "vlUsers" finds VLUSERS. The name must be bare; one with a schema in front, "public.VLUSERS",
// gives nullptr.
const TableDef* findTable(QStringView name) {
    static const QHash<QString, const TableDef*> byName = [] {
        QHash<QString, const TableDef*> map;
        for (const TableDef& t : tables())
            map.insert(t.name, &t);
        return map;
    }();
    return byName.value(name.toString().toUpper(), nullptr);
}

// Goes by the name alone, for callers that have no table at hand. The set gathers the TIMESTAMP
// columns of the whole catalogue, so "versionDateTime" is true whichever table it came from. A
// column that shares its name with a timestamp elsewhere would be reported as one too.
bool isTimestampColumnName(QStringView name) {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const TableDef& t : tables())
            for (const ColumnDef& c : t.columns)
                if (c.type == ColumnType::Timestamp)
                    set.insert(c.name);
        return set;
    }();
    return names.contains(name.toString().toUpper());
}

namespace {

// The tables the type catalogue is read from. A write to any of them renews the stamp of
// VLCATALOGSTAMP, except one to the column named here: LASTREQNUMBER, which every new
// requirement raises, is read where it is used, so requirements are made without touching the
// stamp's row.
struct CatalogTable {
    const char* name;
    const char* unstampedColumn;  // nullptr: an update of any column renews the stamp
};
// Each name must be a table of kBody spelled in upper case: the triggers are built from these
// names, and updateEvent uses the look-up's result without testing it for nullptr.
constexpr CatalogTable kCatalogTables[] = {
    {"VLREQUIREMENTTYPES", "LASTREQNUMBER"}, {"VLPROJECTREQUIREMENTTYPES", nullptr}, {"VLUSERDEFINEDFIELDS", nullptr},
    {"VLREQUIREMENTTYPEFIELDS", nullptr},    {"VLUSERDEFINEDLISTITEMS", nullptr},    {"VLDOCUMENTTYPES", nullptr},
    {"VLPROJECTDOCUMENTTYPES", nullptr},
};

// A new stamp is random rather than counted: a change rolled back cannot leave a stamp that a
// later change makes again, so an equal stamp means an unchanged catalogue.
QString newStamp(Engine engine) {
    return engine == Engine::SQLite ? QStringLiteral("LOWER(HEX(RANDOMBLOB(16)))")
                                    : QStringLiteral("MD5(RANDOM()::TEXT || CLOCK_TIMESTAMP()::TEXT)");
}

// Gives the UPDATE part of a trigger. For VLREQUIREMENTTYPES it lists the columns other than
// LASTREQNUMBER, because SQL can name the columns that fire a trigger but not those that are
// exempt. An update that sets NAME and LASTREQNUMBER together still renews the stamp. The list is
// fixed when the trigger is created, so a column added later is not covered by a trigger already
// in the database.
QString updateEvent(const CatalogTable& table) {
    if (!table.unstampedColumn)
        return QStringLiteral("UPDATE");
    QStringList columns;
    for (const ColumnDef& column : schema::findTable(QString::fromLatin1(table.name))->columns)
        if (column.name != QLatin1String(table.unstampedColumn))
            columns << column.name;
    return QStringLiteral("UPDATE OF ") + columns.join(QStringLiteral(", "));
}

// The triggers that renew the stamp and its first value; `unlessPresent` leaves what is there.
// SQLite has row triggers only; PostgreSQL renews the stamp once per statement, in the schema of
// the table written.
QStringList catalogStampStatements(Engine engine, bool unlessPresent) {
    QStringList out;
    if (engine == Engine::SQLite) {
        for (const CatalogTable& table : kCatalogTables) {
            const QString name = QLatin1String(table.name);
            // SQLite allows one event for each trigger, so every table gets three, named for
            // example VLDOCUMENTTYPES_STAMP_INSERT. The body carries its own ";" before END, so
            // each text must reach the engine whole, as a single statement.
            const std::pair<QLatin1String, QString> events[] = {{QLatin1String("INSERT"), QStringLiteral("INSERT")},
                                                                {QLatin1String("UPDATE"), updateEvent(table)},
                                                                {QLatin1String("DELETE"), QStringLiteral("DELETE")}};
            for (const auto& [suffix, event] : events)
                out << QStringLiteral("CREATE TRIGGER %1%2_STAMP_%3 AFTER %4 ON %2 BEGIN UPDATE VLCATALOGSTAMP SET STAMP = %5; END")
                           .arg(unlessPresent ? QStringLiteral("IF NOT EXISTS ") : QString(), name, suffix, event, newStamp(engine));
        }
    } else {
        // The function comes before the triggers, which name it and cannot be created without it.
        // The UPDATE is built at run time because the schema comes from TG_TABLE_SCHEMA, quoted by
        // %I; the stamp is thus found whatever the search path is. The NULL result is ignored for
        // a statement trigger that runs AFTER.
        out << QStringLiteral("CREATE OR REPLACE FUNCTION VL_RENEW_CATALOG_STAMP() RETURNS TRIGGER LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  EXECUTE format('UPDATE %I.VLCATALOGSTAMP SET STAMP = ") +
                   newStamp(engine) +
                   QStringLiteral("', TG_TABLE_SCHEMA);\n"
                                  "  RETURN NULL;\n"
                                  "END $$");
        for (const CatalogTable& table : kCatalogTables) {
            // PostgreSQL has no IF NOT EXISTS for CREATE TRIGGER, so an existing trigger is
            // dropped and made again; without this a repeated run would stop on the duplicate
            // name.
            if (unlessPresent)
                out << QStringLiteral("DROP TRIGGER IF EXISTS %1_STAMP ON %1").arg(QLatin1String(table.name));
            // A statement trigger also covers TRUNCATE, which row triggers cannot. It fires even
            // if the statement touched no row, so the stamp may change while the catalogue did
            // not; that costs a reader a reload but never hides a change.
            out << QStringLiteral("CREATE TRIGGER %1_STAMP AFTER INSERT OR DELETE OR TRUNCATE OR %2 ON %1 "
                                  "FOR EACH STATEMENT EXECUTE FUNCTION VL_RENEW_CATALOG_STAMP()")
                       .arg(QLatin1String(table.name), updateEvent(table));
        }
    }
    // The triggers only update, so without a first row there would be no stamp to renew. The NOT
    // EXISTS test keeps the table at one row when the statement is run again, and leaves the
    // present stamp alone.
    out << QStringLiteral("INSERT INTO VLCATALOGSTAMP (STAMP) SELECT %1 WHERE NOT EXISTS (SELECT 1 FROM VLCATALOGSTAMP)")
               .arg(newStamp(engine));
    return out;
}

// The statement of kBody that creates `table`, with IF NOT EXISTS for `unlessPresent`.
QString tableStatement(QLatin1String table, bool unlessPresent) {
    const QString create = QStringLiteral("CREATE TABLE ");
    // The " (" ends the name: without it a search for VLREQUIREMENTTYPES could also match
    // VLREQUIREMENTTYPESTYLES.
    const QString head = create + table + QStringLiteral(" (");
    for (const QString& statement : splitStatements(kBody))
        if (statement.startsWith(head))
            return unlessPresent ? QString(statement).insert(create.size(), QStringLiteral("IF NOT EXISTS ")) : statement;
    return QString();
}

}  // namespace

// The order matters: domains before the tables that use them, the identity after its table exists,
// and the triggers with the first stamp last. SQLite needs no prelude, since it accepts unknown
// type names and derives the affinity from them: VLTEXT contains TEXT, VLBLOB contains BLOB. The
// body's statements have no IF NOT EXISTS, so they fail on tables already there.
QStringList createStatements(Engine engine) {
    QStringList statements;
    if (engine == Engine::PostgreSQL)
        statements += splitStatements(kPostgresPrelude);
    statements += splitStatements(kBody);
    if (engine == Engine::PostgreSQL)
        statements += splitStatements(kPostgresPostlude);
    statements += catalogStampStatements(engine, false);
    return statements;
}

namespace {

// The names must equal those of the same indexes in kBody, so that created and upgraded databases
// match and a later step can drop an index by name.
QStringList guidIndexStatements() {
    QStringList out;
    for (const char* table : {"VLUSERS", "VLUSERGROUPS", "VLREQUIREMENTTYPES", "VLUSERDEFINEDFIELDS", "VLUSERDEFINEDLISTITEMS",
                              "VLDOCUMENTS", "VLDOCUMENTTYPES", "VLQUERYDEFINITIONS", "VLPACKAGES"})
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_GUID ON %1 (VLGUID)").arg(QLatin1String(table));
    return out;
}

// The index of names within their type: the first characters of the lower-case name, as
// the name look-ups compare them before the whole name.
QString typeNameIndex(bool unlessPresent) {
    // The engines use an index on an expression only if the query contains the same expression, so
    // the length here, in the look-ups and in kBody must agree. kBody writes 200 as a literal: a
    // change of indexedNameLength has to be made there too, with an upgrade step that rebuilds the
    // index.
    return QStringLiteral("CREATE INDEX %1VLREQUIREMENTS_TYPE_NAME ON VLREQUIREMENTS (REQUIREMENTTYPEID, LOWER(SUBSTR(REQUIREMENTNAME, 1, %2)))")
        .arg(unlessPresent ? QStringLiteral("IF NOT EXISTS ") : QString())
        .arg(indexedNameLength);
}

}  // namespace

// Each case leads one version up, so a caller repeats the call: from version 5 it runs cases 5, 6
// and 7 to reach 8. A new version needs its case here, the same change in kBody and a higher
// currentVersion. The current version and unknown ones give an empty list.
QStringList upgradeStatements(Engine engine, int fromVersion) {
    switch (fromVersion) {
    case 1:  // a revision's overflowing reason is found by its version number too
        return {QStringLiteral("DROP INDEX IF EXISTS VLOVERFLOWHISTORY_OWNER"),
                QStringLiteral("CREATE INDEX VLOVERFLOWHISTORY_VERSION ON VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER)")};
    case 2:  // the requirements of a document are read by document and bookmark
        return {QStringLiteral("CREATE INDEX IF NOT EXISTS VLREQUIREMENTS_DOCUMENT ON VLREQUIREMENTS (BOOKMARKDOCUMENTID, BOOKMARKNAME)")};
    case 3:  // rows are found by their GUID
        return guidIndexStatements();
    case 4:  // a name is looked up within its requirement type, letter case aside
        return {typeNameIndex(true)};
    case 5:  // a requirement's package is read from the index alone
        // The index keeps its name but gains a column. IF NOT EXISTS would find the old name and
        // leave the old columns, hence the drop first.
        return {QStringLiteral("DROP INDEX IF EXISTS VLPACKAGEELEMENTS_REQ"),
                QStringLiteral("CREATE INDEX VLPACKAGEELEMENTS_REQ ON VLPACKAGEELEMENTS (REQUIREMENTID, PACKAGEID)")};
    case 6:  // the name index holds a bounded form of the name, so that a long name fits an index row
        // A database that came through case 4 already has the bounded index and merely gets it
        // rebuilt; one that was already at version 5 or 6 may hold the earlier form under the same
        // name, so it has to be dropped.
        return {QStringLiteral("DROP INDEX IF EXISTS VLREQUIREMENTS_TYPE_NAME"), typeNameIndex(false)};
    case 7:  // the catalogue stamp, renewed by every write of a type, an attribute, a list entry or a document type
        // The table must come first, because the last of the stamp statements inserts into it.
        return QStringList{tableStatement(QLatin1String("VLCATALOGSTAMP"), true)} + catalogStampStatements(engine, true);
    default:
        return {};
    }
}

// These strings are stored as VLKEYS.KEYCLASS and compared with case, so a changed spelling would
// no longer find the counter of an existing database. VLTORELATIONSHIPS has no class here, as the
// database assigns its IDs.
const QStringList& keyClasses() {
    static const QStringList classes = {
        QStringLiteral("Group"),        QStringLiteral("User"),         QStringLiteral("Project"),
        QStringLiteral("RequirementType"), QStringLiteral("UserDefinedField"), QStringLiteral("UserDefinedListItem"),
        QStringLiteral("DocumentType"), QStringLiteral("Document"),     QStringLiteral("Requirement"),
        QStringLiteral("Discussion"),   QStringLiteral("Query"),        QStringLiteral("View"),
        QStringLiteral("Package"),      QStringLiteral("Resource"),
    };
    return classes;
}

}  // namespace schema
}  // namespace repository
