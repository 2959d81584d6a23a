/*
 * Turns connection texts into ConnectionSettings and back. fromConnectionText() first splits the
 * text into a map of upper-case keys, then picks the engine by DRIVER and reads only the keys that
 * engine uses. toConnectionText() writes a text the same parser takes, bracing values where
 * needed. Everything malformed ends in a DbError thrown by malformed(), so a caller never gets
 * half-filled settings.
 */
#include "repository/database/connectionsettings.h"

#include "repository/database/errors.h"

#include <QHash>

namespace repository {
namespace {

// Braces a value that holds ";" or starts with "{", since parsePairs() would otherwise cut it or
// take it for a braced one. Closing braces inside are doubled: a;b} is written {a;b}}} and is read
// back as a;b}.
QString braced(const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{')))
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

[[noreturn]] void malformed(const QString& why) {
    throw DbError(dberr::Unspecified, QStringLiteral("Invalid connection text: %1").arg(why));
}

// Splits the text into key and value pairs. Keys are trimmed and put in upper case, so lookups
// must use upper-case names. When a key occurs twice the later value replaces the earlier one, and
// empty parts such as ";;" are skipped.
QHash<QString, QString> parsePairs(const QString& text) {
    QHash<QString, QString> pairs;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(';') || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const int eq = int(text.indexOf(QLatin1Char('='), i));
        if (eq < 0)
            malformed(QStringLiteral("a part without \"=\""));
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        if (key.isEmpty())
            malformed(QStringLiteral("an empty key"));
        i = eq + 1;
        QString value;
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == QLatin1Char('}')) {
                    // The doubled brace must be tested before the closing one, or the value would
                    // end at its first literal "}".
                    if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                malformed(QStringLiteral("an unclosed \"{\""));
        } else {
            const int semi = int(text.indexOf(QLatin1Char(';'), i));
            // Only an unbraced value is trimmed; braces keep outer spaces. A length of -1 takes
            // the rest of the text when no ";" follows.
            value = text.mid(i, semi < 0 ? -1 : semi - i).trimmed();
            i = semi < 0 ? n : semi;
        }
        pairs.insert(key, value);
    }
    return pairs;
}

}  // namespace

QString engineName(Engine engine) {
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

std::optional<int> ConnectionSettings::parseTimeout(const QString& text) {
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    // Text that is not a whole number, such as "1.5" or an empty one, fails in toInt(); "0" and
    // "86401" fail the range.
    if (!ok || seconds < 1 || seconds > kMaximumTimeoutSeconds)
        return std::nullopt;
    return seconds;
}

ConnectionSettings ConnectionSettings::fromConnectionText(const QString& text) {
    const QHash<QString, QString> pairs = parsePairs(text);
    // Upper case makes the driver's name match in any spelling; the error message further down
    // quotes it as it was given.
    const QString driver = pairs.value(QStringLiteral("DRIVER")).toUpper();
    ConnectionSettings s;
    if (driver == QLatin1String("QSQLITE") || driver == QLatin1String("SQLITE")) {
        s.engine = Engine::SQLite;
        s.databasePath = pairs.value(QStringLiteral("DATABASE"));
        if (s.databasePath.isEmpty())
            malformed(QStringLiteral("no DATABASE"));
    } else if (driver == QLatin1String("QPSQL") || driver == QLatin1String("POSTGRESQL")) {
        s.engine = Engine::PostgreSQL;
        QString server = pairs.value(QStringLiteral("SERVER"));
        const int colon = int(server.lastIndexOf(QLatin1Char(':')));
        // SERVER may carry the port: "db:5433" gives host "db" and port 5433. A text with "]" is
        // left whole because its colons can belong to a bracketed IPv6 address, and a tail that is
        // not a number stays part of the host.
        if (colon > 0 && !server.contains(QLatin1Char(']'), Qt::CaseSensitive)) {
            bool ok = false;
            const int port = server.mid(colon + 1).toInt(&ok);
            if (ok) {
                s.port = port;
                server.truncate(colon);
            }
        }
        s.host = server;
        const QString port = pairs.value(QStringLiteral("PORT"));
        // A PORT key wins over a port found in SERVER; an empty one, as toConnectionText() writes
        // for port 0, leaves the port as it is.
        if (!port.isEmpty()) {
            bool ok = false;
            s.port = port.toInt(&ok);
            if (!ok || s.port <= 0 || s.port > 65535)
                malformed(QStringLiteral("PORT is not a port number"));
        }
        s.database = pairs.value(QStringLiteral("DATABASE"));
        s.schema = pairs.value(QStringLiteral("SCHEMA"));
        s.user = pairs.value(QStringLiteral("UID"));
        s.password = pairs.value(QStringLiteral("PWD"));
        s.passFile = pairs.value(QStringLiteral("PASSFILE"));
        s.service = pairs.value(QStringLiteral("SERVICE"));
        // A service entry can name the database itself, so DATABASE may be missing when SERVICE is
        // given.
        if (s.database.isEmpty() && s.service.isEmpty())
            malformed(QStringLiteral("no DATABASE"));
        const QString timeout = pairs.value(QStringLiteral("TIMEOUT"));
        // An empty or missing TIMEOUT keeps the default of 30 seconds.
        if (!timeout.isEmpty()) {
            const auto seconds = parseTimeout(timeout);
            if (!seconds)
                malformed(QStringLiteral("TIMEOUT is not a number of seconds from 1 to %1").arg(kMaximumTimeoutSeconds));
            s.timeoutSeconds = *seconds;
        }
    } else if (driver.isEmpty()) {
        malformed(QStringLiteral("no DRIVER"));
    } else {
        malformed(QStringLiteral("the driver \"%1\" is not available on this platform").arg(pairs.value(QStringLiteral("DRIVER"))));
    }
    return s;
}

QString ConnectionSettings::toConnectionText() const {
    if (engine == Engine::SQLite)
        return QStringLiteral("DRIVER=QSQLITE;DATABASE=%1;PWD=").arg(braced(databasePath));
    // This text holds the password in clear, so messages should use describe() instead. The values
    // go through one arg() call, which fills all markers in one pass; chained calls would also
    // replace a "%2" inside a host or password.
    QString text = QStringLiteral("DRIVER=QPSQL;SERVER=%1;PORT=%2;DATABASE=%3;SCHEMA=%4;PWD=%5;UID=%6")
                       .arg(braced(host), port > 0 ? QString::number(port) : QString(), braced(database),
                            braced(schema), braced(password), braced(user));
    if (!passFile.isEmpty())
        text += QStringLiteral(";PASSFILE=") + braced(passFile);
    if (!service.isEmpty())
        text += QStringLiteral(";SERVICE=") + braced(service);
    // The default is left out, and reading the text back restores it.
    if (timeoutSeconds != kDefaultTimeoutSeconds)
        text += QStringLiteral(";TIMEOUT=") + QString::number(timeoutSeconds);
    return text;
}

QString ConnectionSettings::describe() const {
    if (engine == Engine::SQLite)
        return QStringLiteral("SQLite database \"%1\"").arg(databasePath);
    // With no database name the service stands in for it. Host "db", port 5433 and database
    // "plans" read: PostgreSQL database "plans" on db:5433.
    return QStringLiteral("PostgreSQL database \"%1\" on %2%3%4")
        .arg(database.isEmpty() ? service : database, host.isEmpty() ? QStringLiteral("the local server") : host,
             port > 0 ? QStringLiteral(":") + QString::number(port) : QString(),
             schema.isEmpty() ? QString() : QStringLiteral(", schema \"%1\"").arg(schema));
}

}  // namespace repository
