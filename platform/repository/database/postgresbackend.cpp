/*
 * Runs SQL on a PostgreSQL server through libpq and turns the results into typed values. execute
 * encodes the parameters and sends the statement, exchange drives the non-blocking connection with
 * a time limit on each wait, and collect checks the outcome and decodes the text values. The open
 * connection and the cache of prepared statement names belong together: disconnect drops both, and
 * connect sets up the session the decoding relies on. Server errors leave as DbError with a number
 * derived from the SQLSTATE; a lost connection also leaves m_conn null until reconnect is called.
 */
#include "repository/database/backend_p.h"

#include "repository/database/errors.h"
#include "repository/database/fieldtext_p.h"
#include "repository/database/sqltranslator.h"
#include "repository/database/valueform_p.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <poll.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

namespace repository::detail {
namespace {

// Type identifiers of the built-in types the schema uses (pg_type.oid).
enum : Oid {
    kBool = 16, kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

// The type declared for a column, which need not be the form of each value: a numeric column is
// Double here, while decode gives its value 12 as a whole number.
ColumnType typeOf(Oid oid) {
    switch (oid) {
    case kInt2: case kInt4: case kInt8: case kOid: case kBool:
        return ColumnType::Integer;
    case kFloat4: case kFloat8: case kNumeric:
        return ColumnType::Double;
    case kText: case kVarchar: case kBpchar: case kName:
        return ColumnType::Text;
    case kDate: case kTimestamp: case kTimestampTz: case kTime:
        return ColumnType::Timestamp;
    case kBytea:
        return ColumnType::Bytes;
    default:
        return ColumnType::Unknown;
    }
}

template <class Value>
Value decode(Oid oid, const char* text, int length) {
    using Form = ValueForm<Value>;
    const char* end = text + length;
    switch (oid) {
    case kInt2: case kInt4: case kInt8: case kOid:
        return Form::whole(wholeNumber(text, end));
    case kBool:
        return Form::truth(length > 0 && text[0] == 't');
    case kNumeric: {
        // A numeric without a point, an exponent or the N of NaN is tried as a whole number: "12"
        // gives 12, while "12.50" goes on to the real branch and gives 12.5. So does a whole
        // number too long for a long long, because from_chars reports an error for it.
        bool whole = true;
        for (const char* p = text; p < end; ++p)
            if (*p == '.' || *p == 'e' || *p == 'E' || *p == 'N')
                whole = false;
        if (whole) {
            long long v = 0;
            const auto r = std::from_chars(text, end, v);
            if (r.ec == std::errc() && r.ptr == end)
                return Form::whole(v);
        }
        [[fallthrough]];
    }
    case kFloat4: case kFloat8: {
        double v = 0;
        if (!decimalNumber(text, end, v))
            v = QByteArray(text, length).toDouble();
        return Form::real(v);
    }
    case kTimestamp: case kTimestampTz: case kDate: {
        // Time zones are not used by the schema; an offset, if any, is left out.
        QString s = QString::fromLatin1(text, length);
        static const QRegularExpression zone(QStringLiteral("[+-]\\d\\d(:?\\d\\d)?$"));
        // Only this type carries an offset. On a plain date the pattern would match as well and
        // cut "-15" off "2024-01-15".
        if (oid == kTimestampTz)
            s.remove(zone);
        const QDateTime stamp = parseTimestamp(s);
        return stamp.isValid() ? Form::timestamp(stamp) : Form::text(std::move(s));
    }
    case kTime: {
        // Fractions of a second are cut off: "14:30:15.25" becomes 14:30:15. The date is day zero
        // of Automation dates, which stands for a time without a date.
        const QTime time = QTime::fromString(QString::fromLatin1(text, length).left(8), QStringLiteral("HH:mm:ss"));
        return Form::timestamp(QDateTime(QDate(1899, 12, 30), time, Qt::UTC));
    }
    case kBytea: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        // libpq allocated the bytes, so they are copied first and then freed with PQfreemem.
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return Form::bytes(out);
    }
    default:
        return Form::text(utf8Text(text, length));
    }
}

// Maps an SQLSTATE mostly by its class, the first two characters, so 23505 gives Integrity. The
// single code 42P01 must be tested before its class 42, or a missing table would be reported as
// CommandText. An empty or unlisted state gives Unspecified.
int32_t mapState(const QByteArray& state) {
    if (state == "42P01")
        return dberr::TableMissing;
    if (state.startsWith("42") || state == "0A000")
        return dberr::CommandText;
    if (state.startsWith("23"))
        return dberr::Integrity;
    if (state.startsWith("22"))
        return dberr::Conversion;
    return dberr::Unspecified;
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Replaces libpq's default, which prints notices to stderr.
void ignoreNotice(void*, const char*) {}

class PostgresBackend final : public Backend {
public:
    explicit PostgresBackend(const ConnectionSettings& s) : m_timeoutSeconds(s.timeoutSeconds), m_schema(s.schema) {
        // connect puts the schema name into the text of SET search_path, which takes no
        // parameters, so only plain identifiers pass: app_1 does, 1app and a-b throw.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!s.schema.isEmpty() && !identifier.match(s.schema).hasMatch())
            throw DbError(dberr::Unspecified, QStringLiteral("\"%1\" is not a valid schema name.").arg(s.schema));
        // Empty settings are left out, so libpq falls back on its own defaults for them.
        auto add = [&](const char* key, const QString& value) {
            if (!value.isEmpty()) {
                m_keys.emplace_back(key);
                m_values.push_back(value.toUtf8());
            }
        };
        add("host", s.host);
        add("port", s.port > 0 ? QString::number(s.port) : QString());
        add("dbname", s.database);
        add("user", s.user);
        add("password", s.password);
        add("passfile", s.passFile);
        add("service", s.service);
        add("connect_timeout", QString::number(m_timeoutSeconds));  // libpq waits at least 2 s
        add("application_name", QStringLiteral("VlDataServices"));
        add("client_encoding", QStringLiteral("UTF8"));
        connect();
    }

    ~PostgresBackend() override { disconnect(); }

    bool connected() override {
        if (!m_conn)
            return false;
        // An idle connection has nothing to read unless the server closed it (a restart).
        pollfd socket{PQsocket(m_conn), POLLIN, 0};
        // Polls without waiting. It repeats because one read may take only the server's last
        // message and miss the closed connection behind it.
        while (::poll(&socket, 1, 0) > 0) {
            if (!PQconsumeInput(m_conn))
                break;
        }
        if (PQstatus(m_conn) != CONNECTION_OK)
            disconnect();
        return m_conn != nullptr;
    }

    void reconnect() override {
        if (!m_conn)
            connect();
    }

    Engine engine() const override { return Engine::PostgreSQL; }

    ResultSet run(const QString& sql, std::span<const QVariant> parameters) override {
        // The Result lives until the end of the full expression, so the pointer stays valid while
        // collect copies from it.
        return collect<QVariant>(execute(sql, parameters).get());
    }
    AutomationResultSet runForAutomation(const QString& sql, std::span<const QVariant> parameters) override {
        return collect<com::Variant>(execute(sql, parameters).get());
    }

    void runPlain(const QString& sql) override {
        const QByteArray text = sql.toUtf8();
        check(exchange([&] { return PQsendQuery(m_conn, text.constData()); }).get());
    }

private:
    Result execute(const QString& sql, std::span<const QVariant> parameters) {
        int markers = 0;
        const QByteArray text = numberParameters(sql, &markers).toUtf8();
        if (markers != int(parameters.size()))
            throw DbError(dberr::CommandText,
                          QStringLiteral("The statement has %1 parameter markers but %2 values were given.").arg(markers).arg(parameters.size()));

        // The buffers own the bytes that the values array points at. They get their full number up
        // front and must outlive the send.
        std::vector<QByteArray> buffers(parameters.size());
        std::vector<const char*> values(parameters.size());
        std::vector<int> lengths(parameters.size()), formats(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i) {
            const QVariant& p = parameters[i];
            if (!p.isValid() || p.isNull()) {
                // A null pointer is NULL to libpq; an empty text points at its buffer and stays an
                // empty text.
                values[i] = nullptr;
                continue;
            }
            switch (p.typeId()) {
            case QMetaType::Bool:
                buffers[i] = p.toBool() ? "1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // 17 significant digits bring each finite double back unchanged.
                buffers[i] = QByteArray::number(p.toDouble(), 'g', 17);
                break;
            case QMetaType::QDateTime:
                buffers[i] = formatTimestamp(p.toDateTime()).toLatin1();
                break;
            case QMetaType::QDate:
                buffers[i] = p.toDate().toString(Qt::ISODate).toLatin1();
                break;
            case QMetaType::QByteArray:
                buffers[i] = p.toByteArray();
                // Format 1 sends the bytes in binary form, without escaping; libpq uses the length
                // only for these, so zero bytes inside are kept.
                formats[i] = 1;
                break;
            default:
                buffers[i] = p.toString().toUtf8();
            }
            values[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
        }

        Result result;
        // Statements without parameters go out directly and take no place in the cache of prepared
        // ones.
        if (parameters.empty()) {
            result = exchange([&] { return PQsendQueryParams(m_conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
        } else {
            result = execPrepared(text, values, lengths, formats);
        }
        return result;
    }

    void connect() {
        std::vector<const char*> k, v;
        for (size_t i = 0; i < m_keys.size(); ++i) {
            k.push_back(m_keys[i].constData());
            v.push_back(m_values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        m_conn = PQconnectdbParams(k.data(), v.data(), 0);
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
            // The message must be copied before disconnect, which frees the connection that holds
            // it.
            const QString message = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QStringLiteral("out of memory");
            disconnect();
            throw DbError(dberr::Unspecified, QStringLiteral("The database cannot be reached: %1").arg(message));
        }
        PQsetNoticeProcessor(m_conn, &ignoreNotice, nullptr);
        // Calls wait in exchange(), each wait bounded by the timeout.
        PQsetnonblocking(m_conn, 1);
        // These settings belong to the session, so they are sent for each new connection; the ISO
        // date style is the form decode reads. If one fails, the connection is closed, so that no
        // later call works with half of them.
        try {
            runPlain(QStringLiteral("SET datestyle TO 'ISO, YMD'"));
            runPlain(QStringLiteral("SET client_min_messages TO warning"));
            if (!m_schema.isEmpty())
                runPlain(QStringLiteral("SET search_path TO %1").arg(m_schema));
        } catch (const DbError&) {
            disconnect();
            throw;
        }
    }

    // Prepared statements end with the server session, so their names are forgotten with it. It
    // may be called again without a connection, which the error paths in connect rely on.
    void disconnect() {
        if (m_conn)
            PQfinish(m_conn);  // non-blocking: never waits for the server
        m_conn = nullptr;
        m_prepared.clear();
    }

    [[noreturn]] void connectionLost(const QString& reason) {
        disconnect();
        throw DbError(dberr::Unspecified, QStringLiteral("The connection to the database server was lost: %1").arg(reason));
    }
    // The message becomes a QString before the other overload frees the connection.
    [[noreturn]] void connectionLost() { connectionLost(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()); }

    // Waits for the socket to be ready for `events`; a server silent for the whole timeout
    // loses the connection, so that the server ends whatever the connection held.
    short awaitSocket(short events) {
        pollfd socket{PQsocket(m_conn), events, 0};
        // The deadline is set once, so a wait repeated after a signal (EINTR) does not start the
        // time over. Each call gets the full time, so a command may last longer in all as long as
        // the server keeps answering.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_timeoutSeconds);
        for (;;) {
            // Rounded up, so a rest of 0.4 ms waits 1 ms instead of counting as run out.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            const int ready = left > 0 ? ::poll(&socket, 1, int(left)) : 0;
            if (ready > 0)
                return socket.revents;
            if (ready == 0) {
                disconnect();
                throw DbError(dberr::Unspecified, QStringLiteral("The database server did not answer within %1 %2.")
                                                      .arg(m_timeoutSeconds)
                                                      .arg(m_timeoutSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
            }
            if (errno != EINTR)
                connectionLost(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }

    // Sends one command through `send` (a PQsend... call) and waits for its results: the first
    // error if one came, else the last result.
    template <class Send>
    Result exchange(Send&& send) {
        if (!m_conn)
            throw DbError(dberr::Unspecified, QStringLiteral("There is no connection to the database server."));
        if (!send())
            connectionLost();
        // PQflush answers 1 while data is still unsent. Input is read meanwhile, because a server
        // that cannot get rid of its own output may stop reading, and both sides would wait for
        // each other.
        for (int flushed = PQflush(m_conn); flushed != 0; flushed = PQflush(m_conn)) {
            if (flushed < 0)
                connectionLost();
            if ((awaitSocket(POLLIN | POLLOUT) & POLLIN) && !PQconsumeInput(m_conn))
                connectionLost();
        }
        Result kept;
        for (;;) {
            // PQgetResult blocks while libpq is busy, which would go past the time limit.
            while (PQisBusy(m_conn)) {
                awaitSocket(POLLIN);
                if (!PQconsumeInput(m_conn))
                    connectionLost();
            }
            // Results are read until PQgetResult gives null; libpq accepts no new command before
            // that.
            Result next(PQgetResult(m_conn));
            if (!next)
                break;
            if (!kept || PQresultStatus(kept.get()) != PGRES_FATAL_ERROR)
                kept = std::move(next);
        }
        if (PQstatus(m_conn) != CONNECTION_OK)
            connectionLost();
        return kept;
    }

    Result execPrepared(const QByteArray& text, const std::vector<const char*>& values, const std::vector<int>& lengths,
                        const std::vector<int>& formats) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QByteArray name = m_prepared.value(text);
            if (name.isEmpty()) {
                // The cache is bounded: when a new text meets 256 cached ones, all are dropped on
                // the server and here together, so no name is kept that the server no longer
                // knows.
                if (m_prepared.size() >= 256) {
                    runPlain(QStringLiteral("DEALLOCATE ALL"));
                    m_prepared.clear();
                }
                // The counter is not reset, not even by a new connection, so names do not repeat.
                name = "vl_s" + QByteArray::number(++m_statementCounter);
                const Result prepared =
                    exchange([&] { return PQsendPrepare(m_conn, name.constData(), text.constData(), int(values.size()), nullptr); });
                check(prepared.get());
                m_prepared.insert(text, name);
            }
            Result result = exchange([&] {
                return PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), values.data(), lengths.data(),
                                           formats.data(), 0);
            });
            const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
            // Only outside a transaction: within one, the error has already aborted it and a
            // repeat would fail too. The attempt number limits this to one repeat.
            if (attempt == 0 && state && qstrcmp(state, "0A000") == 0 && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
                // A cached plan whose result type changed under a schema change: prepare anew.
                const QByteArray deallocate = "DEALLOCATE " + name;
                exchange([&] { return PQsendQuery(m_conn, deallocate.constData()); });
                m_prepared.remove(text);
                continue;
            }
            // Returned unchecked, errors included; collect does the check.
            return result;
        }
        return {};
    }

    // Throws for any status but the three successful ones; no result at all counts as a failure.
    void check(PGresult* result) {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
            return;
        QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
        QString message = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) : QString();
        // An error made by libpq itself may carry no primary message; the connection's own message
        // is used then.
        if (message.isEmpty())
            message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // With the connection gone the state is dropped, so the error gets Unspecified, the same
        // number connectionLost uses.
        if (PQstatus(m_conn) == CONNECTION_BAD)
            state.clear();
        throw DbError(mapState(state), message);
    }

    // Values are stored row after row: with 3 columns, the value in row 2 and column 1, both
    // counted from 0, is at index 7.
    template <class Value>
    BasicResultSet<Value> collect(PGresult* result) {
        check(result);
        BasicResultSet<Value> out;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK) {
            const int columns = PQnfields(result);
            const int rows = PQntuples(result);
            std::vector<Oid> types(static_cast<size_t>(columns));
            out.columns.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                types[size_t(c)] = PQftype(result, c);
                out.columns.push_back({QString::fromUtf8(PQfname(result, c)), typeOf(types[size_t(c)])});
            }
            out.values.reserve(size_t(rows) * size_t(columns));
            // Only an empty value can be NULL.
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    const int length = PQgetlength(result, r, c);
                    out.values.push_back(length == 0 && PQgetisnull(result, r, c)
                                             ? ValueForm<Value>::null()
                                             : decode<Value>(types[size_t(c)], PQgetvalue(result, r, c), length));
                }
            }
        }
        // PQcmdTuples gives an empty text for commands without a row count; rowsAffected then
        // keeps its initial value.
        const char* affected = PQcmdTuples(result);
        if (affected && *affected)
            out.rowsAffected = QByteArray(affected).toLongLong();
        return out;
    }

    const int m_timeoutSeconds;
    const QString m_schema;
    std::vector<QByteArray> m_keys, m_values;  // the connection parameters, kept for reconnect()
    PGconn* m_conn = nullptr;                  // null while the connection is lost
    QHash<QByteArray, QByteArray> m_prepared;
    int m_statementCounter = 0;
};

}  // namespace

// The constructor connects, so this throws DbError when the server cannot be reached.
std::unique_ptr<Backend> openPostgres(const ConnectionSettings& settings) { return std::make_unique<PostgresBackend>(settings); }

}  // namespace repository::detail
