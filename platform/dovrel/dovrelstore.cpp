/*
 * Keeps typed records with multi-valued fields in a SQLite or PostgreSQL database. A record is
 * spread over DV_RECORD (key, display name, version), DV_VALUE (a row for each value) and
 * DV_UNIQUE (values no two records of a type may share). The open and create functions both end in
 * load, which reads the type definitions into memory; the record methods depend on them to find
 * display fields and unique fields. insert, update and remove each run in one transaction and
 * leave it uncommitted when a version or unique check fails. query turns a filter tree into SQL
 * and folds the joined value rows back into one row per record.
 */
#include "dovrel/dovrelstore.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"

#include <QRegularExpression>

namespace dovrel {
namespace {

using repository::Database;
using repository::Transaction;

// Value comparisons use this prefix, which an index covers on both engines.
constexpr int kIndexedPrefix = 200;

// create runs these in order, so a table must come before its index and DV_KEYS before the row
// that seeds it; insert takes its dbids from that row. The width of VALKEY must stay equal to
// kIndexedPrefix, because writeValues cuts values to that length.
const char* const kSchema[] = {
    "CREATE TABLE DV_DATABASE (NAME VARCHAR(128) NOT NULL PRIMARY KEY, DATABASESET VARCHAR(128) NOT NULL,"
    " CODEPAGE INTEGER NOT NULL)",
    "CREATE TABLE DV_RECORDTYPE (NAME VARCHAR(128) NOT NULL PRIMARY KEY, RECORDKIND INTEGER NOT NULL,"
    " DISPLAYFIELD VARCHAR(128) NOT NULL, BACKREFS TEXT)",
    "CREATE TABLE DV_FIELD (RECORDTYPE VARCHAR(128) NOT NULL, NAME VARCHAR(128) NOT NULL, POS INTEGER NOT NULL,"
    " KIND INTEGER NOT NULL, REFTYPE VARCHAR(128), MAXBYTES INTEGER NOT NULL, REQUIRED INTEGER NOT NULL,"
    " UNIQUEVALUES INTEGER NOT NULL, PRIMARY KEY (RECORDTYPE, NAME))",
    "CREATE TABLE DV_ACTION (RECORDTYPE VARCHAR(128) NOT NULL, NAME VARCHAR(128) NOT NULL, KIND INTEGER NOT NULL,"
    " PRIMARY KEY (RECORDTYPE, NAME))",
    "CREATE TABLE DV_KEYS (KEYCLASS VARCHAR(32) NOT NULL PRIMARY KEY, LASTKEY INTEGER NOT NULL)",
    "CREATE TABLE DV_RECORD (DBID INTEGER NOT NULL PRIMARY KEY, RECORDTYPE VARCHAR(128) NOT NULL,"
    " DISPLAYNAME TEXT NOT NULL, VERSION INTEGER NOT NULL, UNIQUE (RECORDTYPE, DISPLAYNAME))",
    // VALKEY is the value's indexed prefix (the whole of any short value).
    "CREATE TABLE DV_VALUE (DBID INTEGER NOT NULL, FIELD VARCHAR(128) NOT NULL, POS INTEGER NOT NULL,"
    " VAL TEXT NOT NULL, VALKEY VARCHAR(200) NOT NULL, PRIMARY KEY (DBID, FIELD, POS))",
    "CREATE INDEX DV_VALUE_BY_FIELD ON DV_VALUE (FIELD, VALKEY)",
    // The values of unique fields: the key refuses a second holder, also between sessions.
    "CREATE TABLE DV_UNIQUE (RECORDTYPE VARCHAR(128) NOT NULL, FIELD VARCHAR(128) NOT NULL, VAL VARCHAR(254) NOT NULL,"
    " DBID INTEGER NOT NULL, PRIMARY KEY (RECORDTYPE, FIELD, VAL))",
    // A record's unique values are replaced on each update: found by its key, not by a scan.
    "CREATE INDEX DV_UNIQUE_BY_DBID ON DV_UNIQUE (DBID)",
    "CREATE TABLE DV_PACKAGE (NAME VARCHAR(128) NOT NULL PRIMARY KEY, REVISION VARCHAR(64) NOT NULL)",
    "CREATE TABLE DV_USER (LOGIN VARCHAR(128) NOT NULL PRIMARY KEY, VERIFIER TEXT NOT NULL,"
    " SUPERUSER INTEGER NOT NULL, ALLOWED INTEGER NOT NULL)",
    "INSERT INTO DV_KEYS (KEYCLASS, LASTKEY) VALUES ('DBID', 0)",
};

// Three gives "?,?,?" and zero an empty string. Callers handle an empty list before they get here,
// so no "IN ()" is built.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

QString text(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }

[[noreturn]] void unknownField(const QString& type, const QString& field) {
    throw repository::DbError(repository::dberr::Unspecified,
                              QStringLiteral("The record type %1 has no field %2.").arg(type, field));
}

// The WHERE condition of a filter tree, its values appended to `parameters`.
class FilterSql {
public:
    // Both arguments are held by reference and must outlive this object. The vector may already
    // hold values for earlier marks of the statement. Values are appended in the order their marks
    // appear in the text, so the pieces of SQL must be joined in the order they were built.
    FilterSql(const RecordType& type, std::vector<QVariant>& parameters) : m_type(type), m_parameters(parameters) {}

    // Own filters come first, then the child nodes by recursion. With op 2, filters A and B and a
    // child holding only C, the result is (A OR B OR (C)). Any op other than 2 joins with AND.
    QString node(const FilterNode& n) {
        QStringList parts;
        for (const Filter& f : n.filters)
            parts.append(filter(f));
        for (const FilterNode& child : n.nodes)
            parts.append(node(child));
        // An empty node still has to be a valid condition, since query puts " AND " in front of it
        // and a parent node may join it to others.
        if (parts.isEmpty())
            return QStringLiteral("1=1");
        // The parentheses keep an OR from escaping into the surrounding condition, where it would
        // bypass the record type test that query puts before it.
        return QLatin1Char('(') + parts.join(n.op == 2 ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) + QLatin1Char(')');
    }

private:
    QString filter(const Filter& f) {
        if (!m_type.hasField(f.field))
            unknownField(m_type.name, f.field);
        const bool key = f.field == kDbIdField;
        // The id field and the type's display field are both answered from DISPLAYNAME. The key
        // test goes first, so a type whose display field is the dbid compares the integer column
        // instead.
        const bool display = !key && (f.field == kIdField || f.field == m_type.displayField);
        if (key || display) {
            const QString column = key ? QStringLiteral("R.DBID") : QStringLiteral("R.DISPLAYNAME");
            // Both columns are NOT NULL, so "has no value" matches no record and "has a value"
            // matches them all; the filter's values are not looked at in these two cases.
            switch (f.comparison) {
            case 11: return QStringLiteral("1=0");
            case 12: return QStringLiteral("1=1");
            default: return column + listCondition(f, key);
            }
        }
        // The field name belongs to the first mark of the subquery, so it must be appended before
        // inList adds the compared values.
        m_parameters.emplace_back(f.field);
        const QString withValue = QStringLiteral("R.DBID IN (SELECT V.DBID FROM DV_VALUE V WHERE V.FIELD = ?");
        switch (f.comparison) {
        // Empty values are not written to DV_VALUE, so having no value means having no row there.
        // DBID is NOT NULL in that table, so the negated IN cannot turn into an unknown result.
        case 11: return QStringLiteral("NOT ") + withValue + QLatin1Char(')');
        case 12: return withValue + QLatin1Char(')');
        default: {
            // The indexed prefix finds the rows. It is the whole of a value shorter than the
            // prefix, so only longer values need the full value compared.
            const QStringList values = valuesOf(f);
            QStringList prefixes;
            bool anyLong = false;
            for (const QString& v : values) {
                prefixes.append(v.left(kIndexedPrefix));
                // A value of 199 characters can only equal the key of an identical value, as
                // longer ones have a key of 200. At exactly 200 the key could also belong to a
                // longer value with the same start, hence >= and not >.
                anyLong = anyLong || v.size() >= kIndexedPrefix;
            }
            // The prefixes are bound before the full values, as their marks come first. When both
            // tests are present, VAL decides the match and VALKEY only lets the index narrow the
            // rows.
            QString sql = withValue + QStringLiteral(" AND V.VALKEY") + inList(prefixes, false);
            if (anyLong)
                sql += QStringLiteral(" AND V.VAL") + inList(values, false);
            return sql + QLatin1Char(')');
        }
        }
    }

    // Equality uses the first value and ignores the rest. With no values at all the result is an
    // empty list, which inList turns into a condition that matches nothing.
    QStringList valuesOf(const Filter& f) const {
        if (f.comparison != 13 && f.comparison != 1)
            throw repository::DbError(repository::dberr::Unspecified,
                                      QStringLiteral("The comparison %1 is not known.").arg(f.comparison));
        return f.comparison == 1 ? f.values.mid(0, 1) : f.values;
    }

    QString listCondition(const Filter& f, bool numeric) { return inList(valuesOf(f), numeric); }

    QString inList(const QStringList& values, bool numeric) {
        // The text follows a column name, so it must complete an expression: "R.DBID IS NULL AND
        // 1=0" is valid and false. It needs no parentheses inside an OR, as AND binds tighter.
        if (values.isEmpty())
            return QStringLiteral(" IS NULL AND 1=0");
        for (const QString& v : values) {
            // DBID is an integer column, so the text is converted before it is bound: " 42 "
            // becomes 42, and text that is not a number becomes 0.
            if (numeric)
                m_parameters.emplace_back(v.trimmed().toInt());
            else
                m_parameters.emplace_back(v);
        }
        if (values.size() == 1)
            return QStringLiteral(" = ?");
        return QStringLiteral(" IN (") + placeholders(values.size()) + QLatin1Char(')');
    }

    const RecordType& m_type;
    std::vector<QVariant>& m_parameters;
};

}  // namespace

DovrelStore::DovrelStore(std::shared_ptr<Database> db) : m_db(std::move(db)) {}

// The store's statements are plain SQL of our own: they skip the callers' statement translation.
repository::ResultSet DovrelStore::exec(const QString& sql, std::span<const QVariant> parameters) const {
    return m_db->runTranslated(sql, parameters);
}
repository::ResultSet DovrelStore::exec(const QString& sql, std::initializer_list<QVariant> parameters) const {
    // The span only views the list, whose elements live until the caller's full expression ends.
    return exec(sql, std::span<const QVariant>(parameters.begin(), parameters.size()));
}

std::shared_ptr<DovrelStore> DovrelStore::open(const repository::ConnectionSettings& settings) {
    // The constructor is private, which rules out make_shared. If load throws, the shared pointer
    // releases the store and the caller gets none.
    std::shared_ptr<DovrelStore> store(new DovrelStore(Database::open(settings)));
    store->load();
    return store;
}

std::shared_ptr<DovrelStore> DovrelStore::create(const repository::ConnectionSettings& settings, const QString& name,
                                                 const QString& databaseSet, int32_t codePage) {
    auto db = Database::open(settings, Database::OpenMode::Create);
    // current_schema() passes over schemas that do not exist, so the schema has to be made before
    // the table check below.
    if (settings.engine == repository::Engine::PostgreSQL && !settings.schema.isEmpty())
        db->runTranslated(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(settings.schema));
    // PostgreSQL folds unquoted names to lower case, so its catalog lists the table as
    // dv_database, while SQLite keeps the spelling of the CREATE statement.
    const QString tableCount = settings.engine == repository::Engine::SQLite
                                   ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'DV_DATABASE'")
                                   : QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
                                                    "AND tablename = 'dv_database'");
    if (db->scalar(tableCount).toInt() != 0)
        throw repository::DbError(repository::dberr::Unspecified,
                                  QStringLiteral("A tracker database exists already in %1.").arg(settings.describe()));
    {
        // Both engines can roll back CREATE TABLE, so the tables, the key counter and the naming
        // row appear together or not at all. A half-made database would otherwise be taken for an
        // existing one on the next try.
        Transaction transaction(*db);
        for (const char* statement : kSchema) {
            QString sql = QString::fromLatin1(statement);
            // Values are read by their key: on SQLite the key is the table's order.
            if (settings.engine == repository::Engine::SQLite && sql.startsWith(QLatin1String("CREATE TABLE DV_VALUE")))
                sql += QStringLiteral(" WITHOUT ROWID");
            db->run(sql);
        }
        db->run(QStringLiteral("INSERT INTO DV_DATABASE (NAME, DATABASESET, CODEPAGE) VALUES (?, ?, ?)"),
                {name, databaseSet, codePage});
        transaction.commit();
    }
    std::shared_ptr<DovrelStore> store(new DovrelStore(std::move(db)));
    store->load();
    return store;
}

void DovrelStore::load() {
    // Lookups by value read pages of three B-trees: map the file instead of reading it page by page.
    if (m_db->engine() == repository::Engine::SQLite)
        m_db->runTranslated(QStringLiteral("PRAGMA mmap_size = 268435456"));
    const auto info = exec(QStringLiteral("SELECT NAME, DATABASESET, CODEPAGE FROM DV_DATABASE"));
    // The table's key does not stop a second row with another name, so exactly one is required
    // here.
    if (info.rowCount() != 1)
        throw repository::DbError(repository::dberr::Unspecified, QStringLiteral("This is not a tracker database."));
    m_name = text(info.at(0, 0));
    m_databaseSet = text(info.at(0, 1));
    m_codePage = info.at(0, 2).toInt();

    // Types are loaded before fields and actions, because loadedType attaches those to entries
    // already in m_types. Rows that name an unknown type are passed over.
    m_types.clear();
    const auto types = exec(QStringLiteral("SELECT NAME, RECORDKIND, DISPLAYFIELD, BACKREFS FROM DV_RECORDTYPE ORDER BY NAME"));
    for (qsizetype r = 0; r < types.rowCount(); ++r)
        m_types.push_back({text(types.at(r, 0)), types.at(r, 1).toInt(), text(types.at(r, 2)), text(types.at(r, 3)), {}, {}});
    // Sorting by POS restores the order in which defineRecordType received the fields.
    const auto fields = exec(
        QStringLiteral("SELECT RECORDTYPE, NAME, KIND, REFTYPE, MAXBYTES, REQUIRED, UNIQUEVALUES FROM DV_FIELD"
                       " ORDER BY RECORDTYPE, POS"));
    for (qsizetype r = 0; r < fields.rowCount(); ++r)
        if (RecordType* type = loadedType(text(fields.at(r, 0))))
            type->fields.push_back({text(fields.at(r, 1)), FieldKind(fields.at(r, 2).toInt()), text(fields.at(r, 3)),
                                    fields.at(r, 4).toInt(), fields.at(r, 5).toInt() != 0, fields.at(r, 6).toInt() != 0});
    const auto actions = exec(QStringLiteral("SELECT RECORDTYPE, NAME, KIND FROM DV_ACTION ORDER BY RECORDTYPE, NAME"));
    for (qsizetype r = 0; r < actions.rowCount(); ++r)
        if (RecordType* type = loadedType(text(actions.at(r, 0))))
            type->actions.push_back({text(actions.at(r, 1)), actions.at(r, 2).toInt()});
}

RecordType* DovrelStore::loadedType(const QString& name) {
    for (RecordType& type : m_types)
        if (type.name == name)
            return &type;
    return nullptr;
}

// The pointer stays valid while the store lives: after load the deque only grows at its end, which
// does not move existing elements. A vector would break this.
const RecordType* DovrelStore::recordType(const QString& name, Qt::CaseSensitivity cs) const {
    for (const RecordType& type : m_types)
        if (type.name.compare(name, cs) == 0)
            return &type;
    return nullptr;
}

QStringList DovrelStore::recordTypeNames() const { return namesOf(m_types); }

void DovrelStore::defineRecordType(const RecordType& type) {
    Transaction transaction(*m_db);
    exec(QStringLiteral("INSERT INTO DV_RECORDTYPE (NAME, RECORDKIND, DISPLAYFIELD, BACKREFS) VALUES (?, ?, ?, ?)"),
              {type.name, type.recordKind, type.displayField, type.backReferences});
    // Positions count from 1 in the order of type.fields.
    int position = 0;
    for (const FieldDef& f : type.fields)
        exec(QStringLiteral("INSERT INTO DV_FIELD (RECORDTYPE, NAME, POS, KIND, REFTYPE, MAXBYTES, REQUIRED, UNIQUEVALUES)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {type.name, f.name, ++position, int(f.kind), f.referencedType, f.maxBytes, f.required ? 1 : 0,
              f.unique ? 1 : 0});
    for (const ActionDef& a : type.actions)
        exec(QStringLiteral("INSERT INTO DV_ACTION (RECORDTYPE, NAME, KIND) VALUES (?, ?, ?)"), {type.name, a.name, a.kind});
    transaction.commit();
    // Added only after the commit, so a failed definition leaves the memory list as it was. It
    // goes to the end, not into name order, until the database is next opened. Stores already open
    // elsewhere do not see it, as load runs only in open and create.
    m_types.push_back(type);
}

// One statement reads the record and its values together, so both come from the same state.
std::optional<StoredRecord> DovrelStore::readRecord(const QString& condition, std::initializer_list<QVariant> parameters) const {
    // The condition must select at most one record, because the rows are not sorted by dbid; both
    // callers use a unique key. The left join keeps a record without values, as a single row whose
    // FIELD is null.
    const auto rows = exec(QStringLiteral("SELECT R.DBID, R.RECORDTYPE, R.DISPLAYNAME, R.VERSION, V.FIELD, V.VAL"
                                          " FROM DV_RECORD R LEFT JOIN DV_VALUE V ON V.DBID = R.DBID WHERE ")
                               + condition + QStringLiteral(" ORDER BY V.FIELD, V.POS"),
                           parameters);
    if (rows.rowCount() == 0)
        return std::nullopt;
    // The record's own columns repeat on each joined row, so the first row is enough for them.
    StoredRecord record{rows.at(0, 0).toInt(), text(rows.at(0, 1)), text(rows.at(0, 2)), rows.at(0, 3).toInt(), {}};
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        if (rows.at(r, 4).isValid())
            record.values[text(rows.at(r, 4))].append(text(rows.at(r, 5)));
    return record;
}

std::optional<StoredRecord> DovrelStore::byDisplayName(const QString& type, const QString& displayName) const {
    return readRecord(QStringLiteral("R.RECORDTYPE = ? AND R.DISPLAYNAME = ?"), {type, displayName});
}

// The type must match too: a dbid that belongs to a record of another type gives no result.
std::optional<StoredRecord> DovrelStore::byDbId(const QString& type, int32_t dbid) const {
    return readRecord(QStringLiteral("R.RECORDTYPE = ? AND R.DBID = ?"), {type, dbid});
}

int32_t DovrelStore::storedVersion(int32_t dbid) const {
    const auto rows = exec(QStringLiteral("SELECT VERSION FROM DV_RECORD WHERE DBID = ?"), {dbid});
    // Zero cannot be mistaken for a version, since insert starts at 1 and update only raises it.
    return rows.rowCount() ? rows.at(0, 0).toInt() : 0;
}

// Only inserts, so old rows of these fields must be gone already or the (DBID, FIELD, POS) key
// refuses the new ones. Positions count kept values only: "a", "" and "b" are stored as a at 1 and
// b at 2. A field absent from the record writes nothing.
void DovrelStore::writeValues(const StoredRecord& record, const QStringList& fields) {
    for (const QString& field : fields) {
        int position = 0;
        for (const QString& value : record.values.value(field))
            if (!value.isEmpty())
                exec(QStringLiteral("INSERT INTO DV_VALUE (DBID, FIELD, POS, VAL, VALKEY) VALUES (?, ?, ?, ?, ?)"),
                          {record.dbid, field, ++position, value, value.left(kIndexedPrefix)});
    }
}

void DovrelStore::writeUniqueValues(const RecordType& type, const StoredRecord& record, const QStringList& fields) {
    for (const FieldDef& field : type.fields) {
        if (!field.unique || !fields.contains(field.name))
            continue;
        // The old value is given up first, also when the field is now empty, so that another
        // record can take it. If record 7 changes from A to B, its row for A goes, then B is
        // looked for under any dbid but 7 and inserted.
        exec(QStringLiteral("DELETE FROM DV_UNIQUE WHERE DBID = ? AND FIELD = ?"), {record.dbid, field.name});
        const QString value = record.values.value(field.name).value(0);
        if (value.isEmpty())
            continue;
        // This finds a holder that is already visible; the table's key covers one that appears
        // between this check and the insert. Either way the exception leaves the caller's
        // transaction before its commit.
        if (uniqueHolder(type.name, field.name, value, record.dbid) != 0)
            throw UniqueValueTaken{field.name, value};
        try {
            exec(QStringLiteral("INSERT INTO DV_UNIQUE (RECORDTYPE, FIELD, VAL, DBID) VALUES (?, ?, ?, ?)"),
                 {type.name, field.name, value, record.dbid});
        } catch (const repository::DbError&) {
            throw UniqueValueTaken{field.name, value};  // another session stored it meanwhile
        }
    }
}

int32_t DovrelStore::uniqueHolder(const QString& type, const QString& field, const QString& value, int32_t dbid) const {
    const auto rows = exec(QStringLiteral("SELECT DBID FROM DV_UNIQUE WHERE RECORDTYPE = ? AND FIELD = ? AND VAL = ?"
                                          " AND DBID <> ?"),
                           {type, field, value, dbid});
    return rows.rowCount() ? rows.at(0, 0).toInt() : 0;
}

// The dbid must be set before the call. With the database name ABC, dbid 42 gives ABC00000042; a
// dbid of more than eight digits is not cut. For an ordinary display field the first value is
// taken.
QString DovrelStore::displayNameOf(const RecordType& type, const StoredRecord& record) const {
    if (type.displayField == kDbIdField)
        return QString::number(record.dbid);
    if (type.displayField == kIdField)
        return m_name + QString::number(record.dbid).rightJustified(8, QLatin1Char('0'));
    return record.values.value(type.displayField).value(0);
}

StoredRecord DovrelStore::insert(const StoredRecord& record) {
    const RecordType* type = recordType(record.type);
    Transaction transaction(*m_db);
    StoredRecord stored = record;
    // The key comes first because the display name may be built from it.
    stored.dbid = m_db->nextKey(u"DV_KEYS", u"KEYCLASS", QStringLiteral("DBID"), u"LASTKEY");
    stored.version = 1;
    stored.displayName = displayNameOf(*type, stored);
    // The table's UNIQUE constraint refuses a display name that another record of the same type
    // has.
    exec(QStringLiteral("INSERT INTO DV_RECORD (DBID, RECORDTYPE, DISPLAYNAME, VERSION) VALUES (?, ?, ?, ?)"),
              {stored.dbid, stored.type, stored.displayName, stored.version});
    const QStringList fields = stored.values.keys();
    writeValues(stored, fields);
    writeUniqueValues(*type, stored, fields);
    transaction.commit();
    return stored;
}

bool DovrelStore::update(StoredRecord& record, const StoredRecord& stored) {
    const RecordType* type = recordType(record.type);
    Transaction transaction(*m_db);
    // Kept in a local until the commit, so the caller's record is unchanged when the update is
    // refused.
    const QString display = displayNameOf(*type, record);
    // Testing and raising the version in one statement leaves no gap between them. If two sessions
    // both read version 3, the first makes it 4 and the second then matches no row and gets false.
    const auto changed = exec(QStringLiteral("UPDATE DV_RECORD SET VERSION = VERSION + 1, DISPLAYNAME = ?"
                                                  " WHERE DBID = ? AND VERSION = ?"),
                                   {display, record.dbid, record.version});
    if (changed.rowsAffected != 1)
        return false;
    // The fields whose values changed since that version: only their rows are replaced.
    QStringList changedFields;
    // With stored A=1, B=2 and new A=3, C=4, this loop finds A and C, and the next one finds B,
    // which was dropped. The second loop adds only fields the record lacks, so none is listed
    // twice; a repeat would make writeValues collide with its own rows.
    for (auto it = record.values.cbegin(); it != record.values.cend(); ++it)
        if (stored.values.value(it.key()) != it.value())
            changedFields.append(it.key());
    for (auto it = stored.values.cbegin(); it != stored.values.cend(); ++it)
        if (!record.values.contains(it.key()))
            changedFields.append(it.key());
    // Must run before writeValues. For a dropped field this is the whole change, as nothing is
    // written back.
    for (const QString& field : changedFields)
        exec(QStringLiteral("DELETE FROM DV_VALUE WHERE DBID = ? AND FIELD = ?"), {record.dbid, field});
    writeValues(record, changedFields);
    writeUniqueValues(*type, record, changedFields);
    transaction.commit();
    // Brings the caller's record level with the database, so it can be updated again without a
    // fresh read.
    record.displayName = display;
    ++record.version;
    return true;
}

bool DovrelStore::remove(const StoredRecord& record) {
    Transaction transaction(*m_db);
    // The version test guards the whole removal: the other tables are touched only when this row
    // was really deleted.
    const auto removed = exec(QStringLiteral("DELETE FROM DV_RECORD WHERE DBID = ? AND VERSION = ?"),
                                   {record.dbid, record.version});
    if (removed.rowsAffected != 1)
        return false;
    // The schema has no foreign keys, so dependent rows are deleted by hand. A leftover DV_UNIQUE
    // row would keep its value taken by a record that no longer exists.
    exec(QStringLiteral("DELETE FROM DV_VALUE WHERE DBID = ?"), {record.dbid});
    exec(QStringLiteral("DELETE FROM DV_UNIQUE WHERE DBID = ?"), {record.dbid});
    transaction.commit();
    return true;
}

QueryRows DovrelStore::query(const QuerySpec& spec) const {
    const RecordType* type = recordType(spec.type);
    if (!type)
        throw repository::DbError(repository::dberr::Unspecified,
                                  QStringLiteral("The record type %1 is not known.").arg(spec.type));
    QStringList stored;
    for (const QString& column : spec.columns) {
        if (!type->hasField(column))
            unknownField(type->name, column);
        // Only these columns need DV_VALUE. The key, the id and the display field come from
        // DV_RECORD, and a query for just those skips the join.
        if (type->field(column) && column != type->displayField)
            stored.append(column);
    }
    std::vector<QVariant> parameters;
    QString sql = QStringLiteral("SELECT R.DBID, R.DISPLAYNAME");
    if (!stored.isEmpty()) {
        // The field test sits in the join and not in WHERE, so a record with none of the requested
        // values still gives a row. The names are bound here, ahead of the type and the filter
        // values, to follow the order of the marks.
        sql += QStringLiteral(", V.FIELD, V.VAL FROM DV_RECORD R LEFT JOIN DV_VALUE V ON V.DBID = R.DBID AND V.FIELD IN (")
               + placeholders(stored.size()) + QLatin1Char(')');
        for (const QString& f : stored)
            parameters.emplace_back(f);
    } else {
        sql += QStringLiteral(" FROM DV_RECORD R");
    }
    sql += QStringLiteral(" WHERE R.RECORDTYPE = ?");
    parameters.emplace_back(type->name);
    FilterSql filter(*type, parameters);
    sql += QStringLiteral(" AND ") + filter.node(spec.filter);
    // The grouping below needs all rows of a record next to each other, which sorting by dbid
    // first ensures; POS keeps list values in order.
    sql += stored.isEmpty() ? QStringLiteral(" ORDER BY R.DBID") : QStringLiteral(" ORDER BY R.DBID, V.FIELD, V.POS");
    const auto rows = exec(sql, parameters);

    QueryRows result;
    QHash<QString, QStringList> values;
    // Completes one record from the collected values, then empties them so they cannot leak into
    // the next. A column without values becomes an empty string.
    const auto finish = [&](int32_t dbid, const QString& display) {
        QStringList row;
        for (const QString& column : spec.columns) {
            if (column == kDbIdField)
                row.append(QString::number(dbid));
            else if (column == kIdField || column == type->displayField)
                row.append(display);
            else
                row.append(values.value(column).join(QLatin1Char('\n')));
        }
        result.dbids.push_back(dbid);
        result.rows.push_back(row);
        values.clear();
    };
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        const int32_t dbid = rows.at(r, 0).toInt();
        // Columns 2 and 3 exist only when the join was made, so that is tested first. An invalid
        // field name marks a record the join found no values for.
        if (!stored.isEmpty() && rows.at(r, 2).isValid())
            values[text(rows.at(r, 2))].append(text(rows.at(r, 3)));
        // A record ends at the last row or where the next dbid differs: for 5, 5, 8 it is finished
        // at the second and third rows. Testing for the last row first keeps the look-ahead inside
        // the result.
        if (r + 1 == rows.rowCount() || rows.at(r + 1, 0).toInt() != dbid)
            finish(dbid, text(rows.at(r, 1)));
    }
    return result;
}

// Only looks the account up: checking the password against the verifier and honouring the allowed
// flag are left to the caller.
std::optional<UserAccount> DovrelStore::user(const QString& login) const {
    const auto rows = exec(QStringLiteral("SELECT LOGIN, VERIFIER, SUPERUSER, ALLOWED FROM DV_USER WHERE LOGIN = ?"), {login});
    if (rows.rowCount() == 0)
        return std::nullopt;
    return UserAccount{text(rows.at(0, 0)), text(rows.at(0, 1)), rows.at(0, 2).toInt() != 0, rows.at(0, 3).toInt() != 0};
}

// LOGIN is the table's key, so an existing account is refused and not overwritten.
void DovrelStore::addUser(const UserAccount& account) {
    exec(QStringLiteral("INSERT INTO DV_USER (LOGIN, VERIFIER, SUPERUSER, ALLOWED) VALUES (?, ?, ?, ?)"),
              {account.login, account.verifier, account.superUser ? 1 : 0, account.allowed ? 1 : 0});
}

// Read from the database on each call, unlike the record types, so packages committed by other
// sessions show up.
std::vector<Package> DovrelStore::packages() const {
    std::vector<Package> result;
    const auto rows = exec(QStringLiteral("SELECT NAME, REVISION FROM DV_PACKAGE ORDER BY NAME"));
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        result.push_back({text(rows.at(r, 0)), text(rows.at(r, 1))});
    return result;
}

// A name already present is refused by the table's key, so this cannot change the revision of a
// recorded package.
void DovrelStore::addPackage(const Package& package) {
    exec(QStringLiteral("INSERT INTO DV_PACKAGE (NAME, REVISION) VALUES (?, ?)"), {package.name, package.revision});
}

}  // namespace dovrel
