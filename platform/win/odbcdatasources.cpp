/*
 * Lists the ODBC data sources by asking the unixODBC installer library for the section names, then
 * for each section's keys, then for each key's value. All three questions go through
 * profileString, where a null section or key asks for a list of names instead of a value. The
 * whole walk runs under one lock with the configuration mode set to user and system files
 * together, and the former mode is put back at the end.
 */
#include "win/odbcdatasources.h"

#include <odbcinst.h>

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <mutex>

namespace win {

namespace {

constexpr int kBufferSize = 1 << 16;

// A NUL-separated list as the installer returns it.
QStringList splitList(const QByteArray& buffer, int length) {
    QStringList result;
    // A negative length counts as an empty list. Empty parts, such as the one after a closing NUL,
    // are dropped.
    for (const QByteArray& part : buffer.left(std::max(length, 0)).split('\0'))
        if (!part.isEmpty())
            result << QString::fromUtf8(part);
    return result;
}

QByteArray profileString(const char* section, const char* key, int* length) {
    QByteArray buffer(kBufferSize, '\0');
    *length = SQLGetPrivateProfileString(section, key, "", buffer.data(), kBufferSize, "odbc.ini");
    return buffer;
}

}  // namespace

std::vector<OdbcDataSource> odbcDataSources() {
    // The installer's configuration mode is process-wide state.
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    UWORD previous = ODBC_BOTH_DSN;
    SQLGetConfigMode(&previous);
    SQLSetConfigMode(ODBC_BOTH_DSN);

    std::vector<OdbcDataSource> sources;
    int length = 0;
    const QByteArray sections = profileString(nullptr, nullptr, &length);
    QSet<QString> seen;
    for (const QString& name : splitList(sections, length)) {
        // These two sections are not sources. Names are compared case-folded, so "Sales" and
        // "SALES" count once, in the spelling that came first.
        if (name.compare(u"ODBC Data Sources", Qt::CaseInsensitive) == 0 || name.compare(u"ODBC", Qt::CaseInsensitive) == 0 ||
            seen.contains(name.toCaseFolded()))
            continue;
        seen.insert(name.toCaseFolded());
        OdbcDataSource source{name, {}, {}};
        // Kept in a variable because the calls below use its pointer.
        const QByteArray section = name.toUtf8();
        int keysLength = 0;
        const QByteArray keys = profileString(section.constData(), nullptr, &keysLength);
        for (const QString& key : splitList(keys, keysLength)) {
            int valueLength = 0;
            const QByteArray value = profileString(section.constData(), key.toUtf8().constData(), &valueLength);
            const QString text = QString::fromUtf8(value.left(std::max(valueLength, 0)));
            // The driver is copied out and also stays among the values, in its place.
            if (key.compare(u"Driver", Qt::CaseInsensitive) == 0)
                source.driver = text;
            source.values.emplace_back(key, text);
        }
        sources.push_back(std::move(source));
    }
    SQLSetConfigMode(previous);
    return sources;
}

}  // namespace win
