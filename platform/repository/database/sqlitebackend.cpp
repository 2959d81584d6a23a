/*
 * Runs SQL on a SQLite file through one connection and turns rows, values and error codes into the
 * types the rest of the database layer uses. A statement is fetched from a cache keyed by its SQL
 * text, gets its parameters bound, is stepped, and is then reset so that the next call can use it
 * again. Results leave either as a whole result set or row by row through a visitor that reads the
 * current row in place. Two SQL functions registered at opening supply number conversion and
 * case-insensitive matching. Failures reach the caller as DbError, with the SQLite code mapped to
 * the layer's own codes.
 */
#include "repository/database/backend_p.h"

#include "repository/database/errors.h"
#include "repository/database/fieldtext_p.h"
#include "repository/database/overflowblocks_p.h"
#include "repository/database/valueform_p.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

namespace repository::detail {
namespace {

// Extended result codes carry the primary code in their low byte, so the mask lets one case cover
// a whole family: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
// SQLITE_ERROR is too broad to map by itself, hence the look at the message text to pick out a
// missing table or view.
int32_t mapError(int code, const QString& message) {
    switch (code & 0xff) {
    case SQLITE_ERROR:
        return message.contains(QLatin1String("no such table")) || message.contains(QLatin1String("no such view"))
                   ? dberr::TableMissing
                   : dberr::CommandText;
    case SQLITE_CONSTRAINT:
        return dberr::Integrity;
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return dberr::Conversion;
    default:
        return dberr::Unspecified;
    }
}

// SQLite reports a declared type just for a result column that comes straight from a table column;
// for an expression such as MAX(x) decl is null and the label has to decide. The comparison
// ignores case but needs the whole name, so a type with a length, like VARCHAR(20), gives Unknown.
// Unknown does no harm to reading, because columnValue goes by the storage class of each value.
ColumnType declaredType(const char* decl, const QString& label) {
    if (!decl)
        return schema::isTimestampColumnName(label) ? ColumnType::Timestamp : ColumnType::Unknown;
    if (!sqlite3_stricmp(decl, "INT") || !sqlite3_stricmp(decl, "INTEGER"))
        return ColumnType::Integer;
    if (!sqlite3_stricmp(decl, "VLTEXT") || !sqlite3_stricmp(decl, "TEXT"))
        return ColumnType::Text;
    if (!sqlite3_stricmp(decl, "TIMESTAMP"))
        return ColumnType::Timestamp;
    if (!sqlite3_stricmp(decl, "DOUBLE PRECISION") || !sqlite3_stricmp(decl, "DOUBLE") || !sqlite3_stricmp(decl, "REAL"))
        return ColumnType::Double;
    if (!sqlite3_stricmp(decl, "VLBLOB") || !sqlite3_stricmp(decl, "BLOB"))
        return ColumnType::Bytes;
    return ColumnType::Unknown;
}

// VL_TO_DECIMAL(text): NULL -> NULL; a decimal number text (blanks around, sign, fraction,
// exponent) -> its number; any other text, the empty one included -> 0.
void toDecimal(sqlite3_context* context, int, sqlite3_value** argv) {
    // Numbers pass through unchanged. Text, and a blob read as text, goes on to the scan below,
    // which first checks the complete form and then converts, so that a text with a number in
    // front, like "12 pcs", gives 0 and not 12.
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(v));
        return;
    default:
        break;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // Asked for after sqlite3_value_text, because that call may convert the value and the length
    // has to be that of the converted text.
    const int length = sqlite3_value_bytes(v);
    const char* begin = text;
    const char* end = text + length;
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    const char* p = begin;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* intStart = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    // One digit on either side of the point is enough: "5." and ".5" are numbers, while "." and
    // "-" are not.
    bool anyDigit = p > intStart;
    bool real = false;
    if (p < end && *p == '.') {
        real = true;
        const char* fraction = ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        anyDigit = anyDigit || p > fraction;
    }
    // The exponent is scanned with a pointer of its own and p moves on just when digits follow.
    // For "12e" p stays on the "e", the end is not reached, and the result is 0.
    if (anyDigit && p < end && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < end && (*e == '+' || *e == '-'))
            ++e;
        const char* expDigits = e;
        while (e < end && *e >= '0' && *e <= '9')
            ++e;
        if (e > expDigits) {
            real = true;
            p = e;
        }
    }
    if (!anyDigit || p != end) {
        sqlite3_result_int64(context, 0);
        return;
    }
    // std::from_chars takes a leading minus but no leading plus, so the plus is stepped over.
    const char* numberStart = *begin == '+' ? begin + 1 : begin;
    // Whole numbers stay 64-bit integers, which keeps all their digits. One that does not fit,
    // such as 9223372036854775808, fails this conversion and goes on to become a double.
    if (!real) {
        sqlite3_int64 whole = 0;
        const auto r = std::from_chars(numberStart, end, whole);
        if (r.ec == std::errc() && r.ptr == end) {
            sqlite3_result_int64(context, whole);
            return;
        }
    }
    double number = 0;
    std::from_chars(numberStart, end, number);
    sqlite3_result_double(context, number);
}

// VL_LIKE_NOCASE(value, pattern): value LIKE pattern ESCAPE '\' with letters compared as SQLite's
// LOWER folds them (ASCII only), so it answers as LOWER(value) LIKE LOWER(pattern) ESCAPE '\'
// without making either lower-case copy. NULL -> NULL; a pattern longer than the connection's
// limit is refused as LIKE refuses it.
void likeNoCase(sqlite3_context* context, int, sqlite3_value** argv) {
    // The check has to come first, since a NULL argument must give NULL and not the 0 of a failed
    // match.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // A limit of -1 asks sqlite3_limit for the current value without changing it. The length
    // compared is in UTF-8 bytes, not characters.
    if (sqlite3_value_bytes(argv[1]) > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1))
        return sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
    const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // sqlite3_strlike returns 0 for a match. It ignores the case_sensitive_like setting, which
    // changes just the LIKE operator.
    sqlite3_result_int(context, pattern && value && sqlite3_strlike(pattern, value, '\\') == 0);
}

// Keeps every cached statement reset and without bindings between calls, so prepare can hand one
// out without looking at its state. The connection is opened without SQLite's mutexes and must not
// be used by two threads at once.
class SqliteBackend final : public Backend {
public:
    SqliteBackend(const ConnectionSettings& settings, bool create) {
        const QString path = settings.databasePath;
        // Tells a missing file apart by a clear message before SQLite is asked; isFile also turns
        // away a directory.
        if (!create && !QFileInfo(path).isFile())
            throw DbError(dberr::Unspecified, QStringLiteral("The database file \"%1\" does not exist.").arg(path));
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually supplies a handle even when opening fails, and the message lives in
            // it. It is therefore copied before close() releases the handle; a null handle means
            // that not even its memory could be had.
            const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            close();
            throw DbError(dberr::Unspecified, QStringLiteral("The database \"%1\" cannot be opened: %2").arg(path, message));
        }
        // From here on step and prepare give extended codes, which mapError reduces again.
        sqlite3_extended_result_codes(m_db, 1);
        // Waits up to 10000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(m_db, 10000);
        // Deterministic means that equal arguments give equal results, which lets SQLite evaluate
        // a call with constant arguments once per statement instead of once per row.
        sqlite3_create_function_v2(m_db, "VL_TO_DECIMAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &toDecimal,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "VL_LIKE_NOCASE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeNoCase,
                                   nullptr, nullptr, nullptr);
        try {
            // Reading the schema fails here for a file that is not a database.
            runPlain(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            // The journal mode is kept in the file: only an empty or a project database is
            // switched, so opening some other database (refused later) leaves it as it was.
            if (run(QStringLiteral("SELECT COUNT(*) = 0 OR SUM(type = 'table' AND name = 'VLSCHEMA' COLLATE NOCASE) > 0 "
                                   "FROM sqlite_master"), {}).values.front().toInt() != 0)
                runPlain(QStringLiteral("PRAGMA journal_mode=WAL"));
            // Unlike WAL mode, these three settings belong to the connection and are lost when it
            // closes, so they are made at every opening. With case_sensitive_like on, a plain LIKE
            // tells "A" from "a"; a search that should not has VL_LIKE_NOCASE.
            runPlain(QStringLiteral("PRAGMA synchronous=NORMAL"));
            runPlain(QStringLiteral("PRAGMA foreign_keys=OFF"));
            runPlain(QStringLiteral("PRAGMA case_sensitive_like=ON"));
        } catch (const DbError& e) {
            // The destructor does not run for an object whose constructor throws, so the handle
            // has to be closed here.
            close();
            throw DbError(dberr::Unspecified, QStringLiteral("The database \"%1\" cannot be opened: %2").arg(path, e.description()));
        }
    }

    ~SqliteBackend() override { close(); }

    Engine engine() const override { return Engine::SQLite; }

    // Both forms of result take the same path through runAs; the value type alone selects, through
    // ValueForm, how a column value is built.
    ResultSet run(const QString& sql, std::span<const QVariant> parameters) override { return runAs<QVariant>(sql, parameters); }
    AutomationResultSet runForAutomation(const QString& sql, std::span<const QVariant> parameters) override {
        return runAs<com::Variant>(sql, parameters);
    }

    void forEachRow(const QString& sql, std::span<const QVariant> parameters, const RowVisitor& visit) override {
        // The statement is bound before the reset guard exists; prepared clears the bindings
        // itself if binding fails. From the guard on, an exception thrown by the visitor also
        // leaves the statement ready for its next use.
        sqlite3_stmt* statement = prepared(sql, parameters);
        StatementReset reset{statement};
        const int columnCount = sqlite3_column_count(statement);
        std::vector<ColumnType> types;
        types.reserve(size_t(columnCount));
        for (int c = 0; c < columnCount; ++c)
            types.push_back(declaredType(sqlite3_column_decltype(statement, c), QString::fromUtf8(sqlite3_column_name(statement, c))));
        // One view serves all rows: it reads whatever row the statement stands on, so what a
        // visitor wants to keep has to be copied out before it returns.
        const StatementRow row(statement, types);
        for (;;) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(rc);
            visit(row);
        }
    }

    void runPlain(const QString& sql) override {
        // Transaction control, run for every row of a long copy, keeps its statement.
        if (isTransactionControl(sql)) {
            sqlite3_stmt* statement = prepare(sql);
            StatementReset reset{statement};
            const int rc = sqlite3_step(statement);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
                // The message is copied before the throw, because unwinding resets the statement.
                const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
                throw DbError(mapError(sqlite3_extended_errcode(m_db), text), text);
            }
            return;
        }
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(message);
            throw DbError(mapError(sqlite3_extended_errcode(m_db), text), text);
        }
    }

private:
    // The test is case-sensitive and goes by the start of the text. A text with a semicolon is
    // left to sqlite3_exec, since prepare accepts a single statement.
    static bool isTransactionControl(const QString& sql) {
        for (const QLatin1StringView start : {QLatin1StringView("SAVEPOINT "), QLatin1StringView("RELEASE SAVEPOINT "),
                                              QLatin1StringView("ROLLBACK TO SAVEPOINT "), QLatin1StringView("BEGIN IMMEDIATE"),
                                              QLatin1StringView("COMMIT"), QLatin1StringView("ROLLBACK")})
            if (sql.startsWith(start) && !sql.contains(u';'))
                return true;
        return false;
    }

    // The cached statement of `sql` with `parameters` bound.
    sqlite3_stmt* prepared(const QString& sql, std::span<const QVariant> parameters) {
        sqlite3_stmt* statement = prepare(sql);
        // Checked before anything is bound: SQLite would read a marker left without a value as
        // NULL and raise no error.
        const int expected = sqlite3_bind_parameter_count(statement);
        if (expected != int(parameters.size()))
            throw DbError(dberr::CommandText,
                          QStringLiteral("The statement has %1 parameter markers but %2 values were given.").arg(expected).arg(parameters.size()));
        for (int i = 0; i < expected; ++i) {
            try {
                // SQLite counts parameters from 1, the span from 0.
                bind(statement, i + 1, parameters[size_t(i)]);
            } catch (...) {
                // The caller has no StatementReset yet at this point, so values already bound
                // would otherwise stay in the cached statement.
                sqlite3_clear_bindings(statement);
                throw;
            }
        }
        return statement;
    }

    template <class Value>
    BasicResultSet<Value> runAs(const QString& sql, std::span<const QVariant> parameters) {
        sqlite3_stmt* statement = prepared(sql, parameters);
        StatementReset reset{statement};

        BasicResultSet<Value> result;
        const int columnCount = sqlite3_column_count(statement);
        result.columns.reserve(size_t(columnCount));
        for (int c = 0; c < columnCount; ++c) {
            ResultColumn column;
            column.name = QString::fromUtf8(sqlite3_column_name(statement, c));
            column.type = declaredType(sqlite3_column_decltype(statement, c), column.name);
            result.columns.push_back(std::move(column));
        }
        // Stepping is what carries out the statement, so the count of changed rows is right just
        // after this call.
        readRows(statement, result);
        // INSERT ... RETURNING has columns and still changes rows, so the column count alone
        // cannot decide. A plain SELECT leaves rowsAffected at its default, as sqlite3_changes64
        // would give the count of some earlier statement.
        if (columnCount == 0 || sqlite3_stmt_readonly(statement) == 0)
            result.rowsAffected = sqlite3_changes64(m_db);
        return result;
    }

    // Puts a cached statement back to its unused state on every way out of a scope. Without the
    // reset a half-read SELECT would keep its read lock and SQLite would refuse new bindings;
    // clearing the bindings also frees the copied texts and blobs.
    struct StatementReset {
        sqlite3_stmt* statement;
        ~StatementReset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    };

    // The rows of a statement, read into storage reserved for as many rows as the statement
    // returned the last time. Past that storage, once it holds a block's worth, the values go
    // to blocks of their own and are moved into storage of the whole result at the end, so that
    // the result is never held twice.
    template <class Value>
    void readRows(sqlite3_stmt* statement, BasicResultSet<Value>& result) {
        const int columnCount = int(result.columns.size());
        // A statement seen for the first time gets an entry of 0, and then nothing is reserved. If
        // 100 rows of 3 columns came last time, room for 300 values is reserved before the first
        // step. A failure during the loop leaves the old number in place.
        qsizetype& expected = m_rowCounts[statement];
        std::vector<Value>& values = result.values;
        if (columnCount > 0 && expected > 0)
            values.reserve(size_t(expected) * size_t(columnCount));
        OverflowBlocks<Value> overflow;
        qsizetype rows = 0;
        for (;; ++rows) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(rc);
            for (int c = 0; c < columnCount; ++c) {
                Value value = columnValue<Value>(statement, c, result.columns[size_t(c)].type);
                // The vector may grow by itself while its capacity is below one block; beyond that
                // it is filled to its capacity and no further, since growing would copy a large
                // array. Once overflow holds a value all later ones go there too, which keeps the
                // values in row order.
                if (overflow.empty() && (values.size() < values.capacity() || values.capacity() < OverflowBlocks<Value>::kValuesPerBlock))
                    values.push_back(std::move(value));
                else
                    overflow.push_back(std::move(value));
            }
        }
        if (!overflow.empty()) {
            std::vector<Value> whole;
            whole.reserve(values.size() + overflow.size());
            std::move(values.begin(), values.end(), std::back_inserter(whole));
            // Swapping with an empty vector really frees the old storage, which clear() would
            // keep. It happens before the blocks are moved in, to hold down the peak of memory.
            std::vector<Value>().swap(values);
            overflow.moveInto(whole);
            values = std::move(whole);
        }
        // expected refers to an entry of m_rowCounts, so it is written before the map may be
        // cleared below.
        expected = rows;
        // With room for 5000 values and 100 read, 5000 is more than 2 * 100 + 1024 = 1224 and the
        // storage is cut down. With room for 2000 and 500 read, 2000 is below 2024 and it stays,
        // as the waste is not worth a copy.
        if (result.values.capacity() > 2 * result.values.size() + 1024)
            result.values.shrink_to_fit();  // far fewer rows than the last time
        // Losing the counts costs nothing but the reservation at the next run of each statement.
        if (m_rowCounts.size() > kRowCountsKept)
            m_rowCounts.clear();  // of statements finalized since, most of them
    }

    // Statements are finalized first, because sqlite3_close_v2 keeps a connection alive while any
    // of its statements exists. Emptying the cache and nulling the handle make a second call do
    // nothing.
    void close() {
        for (sqlite3_stmt* s : std::as_const(m_cache))
            sqlite3_finalize(s);
        m_cache.clear();
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    // Has to be called before another SQLite call on this connection, which could replace the
    // message.
    [[noreturn]] void fail(int rc) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        throw DbError(mapError(rc, message), message);
    }

    // The key is the exact text, so two spellings that differ by a blank are two entries. The
    // cache owns the statements; callers reset them but must not finalize them.
    sqlite3_stmt* prepare(const QString& sql) {
        if (sqlite3_stmt* cached = m_cache.value(sql, nullptr))
            return cached;
        // Kept in a variable because tail points into these bytes after the call.
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
        if (rc != SQLITE_OK)
            fail(sqlite3_extended_errcode(m_db));
        // SQLite reports success with no statement for a text that holds just blanks or comments.
        if (!statement)
            throw DbError(dberr::CommandText, QStringLiteral("The command text is empty."));
        // "SELECT 1; " ends here with nothing left and is accepted; "SELECT 1; SELECT 2" stops at
        // the second SELECT and is refused, where SQLite alone would silently leave it out.
        while (tail && *tail && (*tail == ';' || std::strchr(" \t\r\n", *tail)))
            ++tail;
        if (tail && *tail) {
            sqlite3_finalize(statement);
            throw DbError(dberr::CommandText, QStringLiteral("The command text holds more than one statement."));
        }
        // The whole cache is dropped when full, which needs no record of use. The new statement is
        // inserted afterwards and so is not among those finalized.
        if (m_cache.size() >= 256) {
            for (sqlite3_stmt* s : std::as_const(m_cache))
                sqlite3_finalize(s);
            m_cache.clear();
        }
        m_cache.insert(sql, statement);
        return statement;
    }

    // The type held by the variant picks the SQLite storage class, and anything not listed is
    // bound as its text. An invalid variant becomes NULL.
    void bind(sqlite3_stmt* statement, int index, const QVariant& value) {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(statement, index);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Char:
        case QMetaType::SChar:
            rc = sqlite3_bind_int(statement, index, value.toInt());
            break;
        // These types can exceed 32 bits: an unsigned 4294967295 would not fit sqlite3_bind_int.
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        // SQLite has no date type, so a stamp is stored as text; columnValue parses text again for
        // a column of type Timestamp.
        case QMetaType::QDateTime:
            rc = bindText(statement, index, formatTimestamp(value.toDateTime()));
            break;
        case QMetaType::QDate:
            rc = bindText(statement, index, value.toDate().toString(Qt::ISODate));
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because bytes is gone when
            // this case ends.
            rc = sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = bindText(statement, index, value.toString());
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }

    static int bindText(sqlite3_stmt* statement, int index, const QString& text) {
        // The length is given in bytes, two for each UTF-16 unit, so a text of 5 units passes 10.
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }

    // The column's value, read from the statement once and then as the type it has. The
    // connection serves one thread, so its values are read directly.
    template <class Value>
    static Value columnValue(sqlite3_stmt* statement, int c, ColumnType type) {
        using Form = ValueForm<Value>;
        sqlite3_value* value = sqlite3_column_value(statement, c);
        // Goes by what the row really holds, since SQLite lets a column store values of another
        // type than declared. The declared type matters just for text.
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return Form::null();
        case SQLITE_INTEGER:
            return Form::whole(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return Form::real(sqlite3_value_double(value));
        case SQLITE_BLOB: {
            const void* data = sqlite3_value_blob(value);
            // The bytes are copied, as SQLite's pointer is valid no longer than the current row.
            return Form::bytes(QByteArray(static_cast<const char*>(data), sqlite3_value_bytes(value)));
        }
        default: {
            const char* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            QString text = utf8Text(data, sqlite3_value_bytes(value));
            // Text that cannot be parsed as a stamp is handed on as plain text instead of being
            // lost.
            if (type == ColumnType::Timestamp) {
                const QDateTime stamp = parseTimestamp(text);
                if (stamp.isValid())
                    return Form::timestamp(stamp);
            }
            return Form::text(std::move(text));
        }
        }
    }

    // The current row of a statement, read in place; what is not a plain number or text is read
    // through the QVariant form, so that both read alike.
    class StatementRow final : public RowView {
    public:
        StatementRow(sqlite3_stmt* statement, const std::vector<ColumnType>& types) : m_statement(statement), m_types(types) {}
        int columnCount() const override { return int(m_types.size()); }
        bool isNull(int c) const override { return sqlite3_column_type(m_statement, c) == SQLITE_NULL; }
        int32_t integer(int c, int32_t fallback) const override {
            switch (sqlite3_column_type(m_statement, c)) {
            case SQLITE_NULL:
                return fallback;
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(m_statement, c);
                // A larger value, such as 3000000000 against the limit of 2147483647, is not cut
                // to 32 bits here but left to wholeOf, like reals and texts.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    return int32_t(v);
                break;
            }
            default:
                break;
            }
            return wholeOf(value(c), fallback);
        }
        QString text(int c) const override {
            const int type = sqlite3_column_type(m_statement, c);
            if (type == SQLITE_NULL)
                return QString();
            if (type == SQLITE_TEXT && m_types[size_t(c)] != ColumnType::Timestamp)
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c)),
                                         sqlite3_column_bytes(m_statement, c));
            return textOf(value(c));
        }
        bool readsAs(int c, const QString& text) const override {
            const int type = sqlite3_column_type(m_statement, c);
            // NULL matches a null QString and nothing else, so an empty string counts as different
            // from NULL. In the same way a stored text, even an empty one, does not match a null
            // string below.
            if (type == SQLITE_NULL)
                return text.isNull();
            if (type == SQLITE_TEXT && m_types[size_t(c)] != ColumnType::Timestamp)
                return !text.isNull() &&
                       QtPrivate::equalStrings(QStringView(text),
                                               QUtf8StringView(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c)),
                                                               sqlite3_column_bytes(m_statement, c)));
            return RowView::readsAs(c, text);
        }
        QDateTime timestamp(int c) const override {
            const int type = sqlite3_column_type(m_statement, c);
            if (type == SQLITE_NULL)
                return QDateTime();
            if (type == SQLITE_TEXT && m_types[size_t(c)] == ColumnType::Timestamp) {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c));
                const int bytes = sqlite3_column_bytes(m_statement, c);
                // A stored stamp is a short ASCII text: read in place, with no QString made.
                std::array<char16_t, kStampChars> units{};
                // Widening byte by byte gives correct UTF-16 for ASCII alone. A longer text, or
                // one with a byte of 0x80 or more, is decoded in full instead and copies nothing
                // into the array.
                const bool ascii = bytes <= int(units.size()) && std::all_of(data, data + bytes, [](char b) { return uchar(b) < 0x80; });
                std::copy(data, data + (ascii ? bytes : 0), units.begin());
                const QDateTime stamp = ascii ? parseTimestamp(QStringView(units.data(), bytes))
                                              : parseTimestamp(QString::fromUtf8(data, bytes));
                // A text that is no valid stamp falls through to the general conversion, as do
                // numbers and columns of other types.
                if (stamp.isValid())
                    return stamp;
            }
            return timestampOf(value(c));
        }

        QVariant value(int c) const override { return columnValue<QVariant>(m_statement, c, m_types[size_t(c)]); }

    private:
        static constexpr size_t kStampChars = 32;  // "yyyy-MM-dd HH:mm:ss.zzz" with room for finer fractions

        sqlite3_stmt* m_statement;
        // Held by reference: the vector in forEachRow has to outlive the row, and does as it is
        // declared earlier.
        const std::vector<ColumnType>& m_types;
    };

    static constexpr qsizetype kRowCountsKept = 512;

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_cache;
    // The numbers are size hints. A wrong one costs some memory or extra growth but changes no
    // result.
    QHash<sqlite3_stmt*, qsizetype> m_rowCounts;  // rows a statement returned the last time
};

}  // namespace

// A failed opening leaves the constructor as a DbError, so the pointer returned is never null.
std::unique_ptr<Backend> openSqlite(const ConnectionSettings& settings, bool create) {
    return std::make_unique<SqliteBackend>(settings, create);
}

}  // namespace repository::detail
