// The automation interface _Project, in the order it declares its members.
#include "notification/xmlreader/project.h"

#include "notification/shared/outargument.h"
#include "notification/shared/xmlpositions.h"

#include "vb/conversions.h"

namespace notification::reader {

namespace {

// Reads an optional automation argument: left out or empty means false, and these tests come first
// so that cBool sees only a real value. That follows the rules of VB's CBool, where a number such
// as 2 is true.
bool flag(const com::Variant& value) {
    return !value.isMissing() && !value.isEmpty() && vb::cBool(value);
}

// Adapter for late-bound callers, who pass Variants where the C++ method takes a QString pointer
// and a bool. withError supplies the pointer for the message and works on the caller's `error`.
// The value stays a Variant, so validateInterval judges what was really passed, not a number
// already converted.
bool lateValidateInterval(Project& p, const com::Variant& value, com::Variant& error, com::Variant& override) {
    return withError(error, [&](QString* text) { return p.schedule().validateInterval(value, text, flag(override)); });
}

// Same pattern, but the check belongs to Project itself; `override` becomes overrideProviderCheck.
bool lateValidateHostName(Project& p, const QString& name, com::Variant& error, com::Variant& override) {
    return withError(error, [&](QString* text) { return p.validateHostName(name, text, flag(override)); });
}

bool lateValidateEmailAddress(Project& p, const QString& address, com::Variant& error, com::Variant& override) {
    return withError(error, [&](QString* text) { return p.validateEmailAddress(address, text, flag(override)); });
}

// Has no override argument. The path is taken by non-const reference, unlike the name and address
// above.
bool lateValidateLogFilePath(Project& p, QString& logFile, com::Variant& error) {
    return withError(error, [&](QString* text) { return p.schedule().validateLogFilePath(logFile, text); });
}

// The pointer returned by documentOf is a temporary that lives until the end of this statement, so
// the document stays alive for the whole call although only a raw pointer is handed on.
void lateSaveProjectName(Project& p, const com::Variant& document) {
    p.saveProjectName(documentOf(document).get());
}

}  // namespace

// Maps the names that automation callers use to the C++ methods. These names are the outward
// contract and can differ from the C++ ones: ReSetDefaults calls setDefaults. responseWait has no
// entry, so it can be read from C++ only.
const com::DispatchTable& Project::dispatchTable() {
    using P = Project;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Properties kept in the Schedule need a lambda, because they are not members of
    // Project; the plus sign turns it into a plain function pointer. IntervalInMinutes also needs
    // the project's own flag that tells whether the interval counts minutes. A property with `get`
    // but no `let`, such as Status or IsValid, can't be assigned, and Key is 0 for every project.
    static const auto table =
        com::DispatchTable::of<P>(QStringLiteral("Project"))
            .method("saveAfterProcessing", &P::saveAfterProcessing)
            .method("saveLastNotTime", &P::saveLastNotTime)
            .method("ReSetDefaults", &P::setDefaults)
            .method("save", &P::save)
            .method("saveProjectName", &lateSaveProjectName)
            .get("Interval", +[](P& p) { return p.schedule().interval(); })
            .let("Interval", +[](P& p, int32_t v) { p.schedule().setInterval(v); })
            .get("IntervalInMinutes", +[](P& p) { return p.schedule().intervalInMinutes(p.intervalCountsMinutes()); })
            .get("TimeOfDay", +[](P& p) { return p.schedule().timeOfDay(); })
            .let("TimeOfDay", +[](P& p, int32_t v) { p.schedule().setTimeOfDay(v); })
            .get("ClockTimeOfDay", +[](P& p) { return p.schedule().clockTimeOfDay(); })
            .let("ClockTimeOfDay", +[](P& p, com::Date v) { p.schedule().setClockTimeOfDay(v); })
            .get("TriggerType", +[](P& p) { return p.schedule().triggerType(); })
            .let("TriggerType", +[](P& p, int32_t v) { p.schedule().setTriggerType(v); })
            .get("Enabled", &P::enabled)
            .let("Enabled", &P::setEnabled)
            .get("LastNotificationTime", +[](P& p) { return p.schedule().lastNotificationTime(); })
            .let("LastNotificationTime", +[](P& p, int32_t v) { p.schedule().setLastNotificationTime(v); })
            .get("VLSFilePath", &P::vlsFilePath)
            .let("VLSFilePath", &P::setVlsFilePath)
            .get("eMailType", &P::eMailType)
            .let("eMailType", &P::setEMailType)
            .get("EmailAddress", &P::emailAddress)
            .let("EmailAddress", &P::setEmailAddress)
            .get("EmailFile", &P::emailFile)
            .let("EmailFile", &P::setEmailFile)
            .get("LogFile", +[](P& p) { return p.schedule().logFile(); })
            .let("LogFile", +[](P& p, const QString& v) { p.schedule().setLogFile(v); })
            .get("HostName", &P::hostName)
            .let("HostName", &P::setHostName)
            .get("Name", &P::name)
            .let("Name", &P::setName)
            .get("RealName", &P::realName)
            .let("RealName", &P::setRealName)
            .get("Profile", &P::profile)
            .let("Profile", &P::setProfile)
            .get("IsValid", &P::isValid)
            .method("IsIntervalValidNumber", +[](P&, const com::Variant& v) { return Schedule::isIntervalValidNumber(v); })
            .get("Status", +[](P& p) { return p.schedule().status(); })
            .get("Key", +[](P&) { return int32_t(0); })
            .get("deriveEmailFilePath", +[](P& p, const QString& path) { return p.deriveEmailFilePath(path); })
            .method("validateInterval", &lateValidateInterval)
            .method("validateHostName", &lateValidateHostName)
            .method("validateEmailAddress", &lateValidateEmailAddress)
            .method("IsVlsFilePathValid", &P::isVlsFilePathValid)
            .method("validateLogFilePath", &lateValidateLogFilePath)
            .method("ValidateProject", &P::validateProject)
            .method("hasEmailXML", &P::hasEmailXml)
            .method("writeInitialEmailFile", &P::writeInitialEmailFile);
    return table;
}

}  // namespace notification::reader
