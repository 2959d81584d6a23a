/*
 * Supplies the builder's error handling, the start of outside services, and the library's identity
 * and time values. An error travels by being captured in a catch block, gaining the catcher's name
 * in front of its source, and being thrown again, so the source text grows into a call trail.
 * Errors of failed service starts carry a tag composed from the identity and time helpers. The
 * path and file name both come from asking the dynamic loader about the library that holds this
 * code.
 */
#include "builder/modmain.h"

#include "service/ipos.h"

#include "shared/startservice.h"

#include "com/activation.h"
#include "com/datetext.h"
#include "com/error.h"
#include "win/identity.h"

#include <QFileInfo>
#include <QTimeZone>

#include <dlfcn.h>

namespace vlipos {

namespace {

// dladdr looks up the module containing the address of getAppPath, which gives this library and
// not the host program. The structure starts zeroed, so a failed lookup leaves null pointers,
// which the callers that read dli_fname test for.
Dl_info libraryInfo() {
    Dl_info info{};
    dladdr(reinterpret_cast<const void*>(&getAppPath), &info);
    return info;
}

// No name, this computer's name, "localhost" and "." all count as local; the names are compared
// without regard to case.
bool isLocalServer(const QString& server) {
    return server.isEmpty() || server.compare(win::computerName(), Qt::CaseInsensitive) == 0 ||
           server.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || server == QStringLiteral(".");
}

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

QString serviceStartText(const QString& progId, const QString& server, const QString& fileName, const QString& reason) {
    return web::serviceStartText(progId, server, fileName, reason);
}

com::Ptr<com::Dispatchable> startService(const QString& progId, const QString& server, const QString& fileName) {
    QString reason;
    // The second argument is true for a remote server, and the text after it is the reason given
    // for that case. An empty result falls through to the throw, which reports what was left in
    // reason.
    if (com::Ptr<com::Dispatchable> object = web::createHere(progId, !isLocalServer(server),
                                                             QStringLiteral("The remote machine is not reachable from this host."), reason))
        return object;
    throw com::Error(kErrServiceStart, getErrorSourceTag(QStringLiteral("VlIPOS.modMain.startService")),
                     serviceStartText(progId, server, fileName, reason));
}

QString getErrorSourceTag(const QString& procedure) {
    // The instance is the library's load address, printed in decimal.
    const auto instance = reinterpret_cast<quintptr>(libraryInfo().dli_fbase);
    return QStringLiteral("INST=") + QString::number(instance) + QStringLiteral(",GMT=") + com::formatDate(getTime(true)) +
           QStringLiteral(",USR=") + getUserName() + QStringLiteral(",MAC=") + getMachineName() + QStringLiteral(",FUNC=") +
           procedure;
}

CapturedError captureError(const QString& procedure) {
    CapturedError captured;
    QString source;
    try {
        // Throws the current exception again so that its type can be sorted out here. Outside a
        // catch block this ends the program, and an exception of neither type below passes through
        // to the caller.
        throw;
    } catch (const com::Error& e) {
        captured.number = e.number();
        captured.description = e.description();
        source = e.source();
    } catch (const std::exception& e) {
        captured.number = com::kErrAutomationError;
        captured.description = QString::fromUtf8(e.what());
    }
    // Number 0 means no error, so the result is empty and the procedure name is not added.
    if (captured.number == 0)
        return {};
    captured.source = procedure.isEmpty() ? source : procedure + kLineBreak + source;
    return captured;
}

void raiseCapturedError(const CapturedError& error) {
    throw com::Error(error.number, error.source, error.description);
}

QString joinMessageParameters(const std::vector<com::Variant>& parameters) {
    QString joined;
    for (const com::Variant& p : parameters)
        joined += p.toString() + QLatin1Char(',');
    // Each value keeps its comma, the last one too: "A" and 7 give "A,7,".
    return joined;
}

void raiseMessage(IPOS* ipos, const QString& source, int32_t id, const std::vector<com::Variant>& parameters) {
    const QString joined = joinMessageParameters(parameters);
    // Without an IPOS object the resources stay empty, and the fixed fallback text is used.
    const Outside resources = ipos ? ipos->loadResources__() : Outside();
    const QString text = resources
        ? resources.call("ResourceStringS", id, joined, QStringLiteral(",")).toString()
        : QStringLiteral("An error occurred, but resource string for the error message could not be retrieved.") + kLineBreak +
              QStringLiteral("There is a problem with this component's resource service.");
    throw com::Error(com::objectError(id), source, text);
}

QString getVersionString() {
    return QStringLiteral("4.0.0");
}

QString getAppPath() {
    const Dl_info info = libraryInfo();
    QString folder = info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() : QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString fileNameFromBaseName(const QString& baseName) {
    // The first extension found anywhere in the name wins, whatever its case, but only an
    // upper-case occurrence is removed: "myDLLx" becomes "myx.DLL", while "Toolexe" becomes
    // "Toolexe.EXE".
    for (const QString& extension : {QStringLiteral("DLL"), QStringLiteral("EXE"), QStringLiteral("OCX")}) {
        if (baseName.contains(extension, Qt::CaseInsensitive)) {
            QString base = baseName;
            base.remove(extension, Qt::CaseSensitive);
            return base + QLatin1Char('.') + extension;
        }
    }
    return baseName + QStringLiteral(".DLL");
}

QString getFileName() {
    const Dl_info info = libraryInfo();
    return fileNameFromBaseName(info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).completeBaseName() : QString());
}

QString getComments() {
    return QStringLiteral("View data service: trace trees, trace matrices, attribute matrices and view properties.");
}

QString getMachineName() {
    return win::computerName().trimmed();
}

QString getUserName() {
    return win::userName().trimmed();
}

com::Date getTime(bool useGmt) {
    QDateTime now = win::localTime();
    const QTime time = now.time();
    // Drops the milliseconds and relabels the local clock reading as UTC, so the addition below is
    // plain arithmetic with no daylight saving jumps.
    now = QDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
    if (useGmt)
        now = now.addSecs(qint64(getTimeZoneBias()) * 60);
    return com::Date::fromDateTime(now);
}

// Counts seconds from the start of 1901, with both ends labelled UTC so that no zone rule enters
// the difference; one minute past that start gives 60.
double longTimeOf(com::Date time) {
    const QDateTime start(QDate(1901, 1, 1), QTime(0, 0), Qt::UTC);
    return double(start.secsTo(QDateTime(time.date(), time.time(), Qt::UTC)));
}

double getLongTime(bool useGmt) {
    return longTimeOf(getTime(useGmt));
}

int32_t getTimeZoneBias() {
    return win::timeZoneStandardBias();
}

QString stripTrailingDot(const QString& text) {
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

QString getClassDescription(const com::Variant& value) {
    return value.isNumeric() ? QString() : stripTrailingDot(value.toString());
}

}  // namespace vlipos
