#pragma once

#include "com/dispatch.h"
#include "com/oledate.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vlipos {

class IPOS;

// An error caught on its way out, to be reported and raised again.
struct CapturedError {
    int32_t number = 0;
    QString source;
    QString description;
};

// The library's error number 1000 of a service that cannot be started.
inline constexpr int32_t kErrServiceStart = 1000;

// Creates an outside object by programmatic identifier (on `server` when it is not empty);
// raises 1000 naming the file (or the identifier) and the server, with the reason on a line of its own.
com::Ptr<com::Dispatchable> startService(const QString& progId, const QString& server, const QString& fileName);
// The failure text of startService.
QString serviceStartText(const QString& progId, const QString& server, const QString& fileName, const QString& reason);

// "INST=<instance>,GMT=<time>,USR=<user>,MAC=<machine>,FUNC=<procedure>".
QString getErrorSourceTag(const QString& procedure);

// The error being handled (call inside a catch block), with `procedure` on a line in front of its source.
CapturedError captureError(const QString& procedure);
[[noreturn]] void raiseCapturedError(const CapturedError& error);
// Raises message `id` (number id | 0x80040000) with its text from the resource service of `ipos`.
[[noreturn]] void raiseMessage(IPOS* ipos, const QString& source, int32_t id, const std::vector<com::Variant>& parameters = {});
// The parameters as the resource service takes them: each one's text followed by ",".
QString joinMessageParameters(const std::vector<com::Variant>& parameters);

// Identity values.
QString getVersionString();
QString getAppPath();
QString getFileName();
QString fileNameFromBaseName(const QString& baseName);
QString getComments();
QString getMachineName();
QString getUserName();
com::Date getTime(bool useGmt);
double getLongTime(bool useGmt);
double longTimeOf(com::Date time);
int32_t getTimeZoneBias();
QString stripTrailingDot(const QString& text);
QString getClassDescription(const com::Variant& value);

}  // namespace vlipos
