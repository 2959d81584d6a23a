#include "shared/identity.h"

#include "win/identity.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace web {

namespace {

QString modulePath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&modulePath), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace

QString stripTrailingDot(const QString& text) {
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

QString getClassDescription(const com::Variant& value) {
    return value.isNumeric() ? QString() : stripTrailingDot(value.toString());
}

QString versionString(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString getVersionString() {
    return versionString(VL_WEB_VERSION_MAJOR, VL_WEB_VERSION_MINOR, VL_WEB_VERSION_REVISION);
}

QString getAppPath() {
    QString folder = QFileInfo(modulePath()).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString fileNameFromBaseName(const QString& baseName, const QString& kind) {
    for (const QString& found : {QStringLiteral("DLL"), QStringLiteral("EXE")}) {
        if (baseName.contains(found, Qt::CaseInsensitive))
            return QString(baseName).remove(found, Qt::CaseSensitive) + QLatin1Char('.') + found;
    }
    return baseName + QLatin1Char('.') + kind;
}

QString getFileName(const QString& kind) {
    return fileNameFromBaseName(QFileInfo(modulePath()).completeBaseName(), kind);
}

QString getMachineName() {
    return win::computerName().trimmed();
}

QString getUserName() {
    return win::userName().trimmed();
}

double longTimeOf(const QDateTime& localTime) {
    static const QDateTime start(QDate(1901, 1, 1), QTime(0, 0), Qt::UTC);
    const QTime time = localTime.time();
    const QDateTime clock(localTime.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
    return double(start.secsTo(clock));
}

double getLongTime() {
    return longTimeOf(win::localTime());
}

int32_t getTimeZoneBias() {
    return win::timeZoneStandardBias();
}

}  // namespace web
