/*
 * Holds the checks and setters of a schedule: its trigger type, interval, time of day and log
 * file. Validators report through recordFailure, which marks the schedule invalid and collects the
 * messages, while the interval and log file setters store a value once its validator accepts it.
 * The time of day is kept as minutes since the 2004 base and passes through a conversion service
 * on the way in and out. The interval check depends on the trigger type, so the type has to be set
 * first.
 */
#include "notification/shared/schedule.h"

#include "notification/shared/minutetime.h"
#include "notification/shared/xmlpositions.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace notification {

namespace {

// Callers dereference the result at once, so a null object is turned into an error here.
com::Ptr<com::Dispatchable> conversionService() {
    auto service = com::createObject(u"VlGeneralServices.Conversion");
    if (!service)
        throw com::Error(com::kErrCantCreateObject);
    return service;
}

}  // namespace

// Messages accumulate, each preceded by a line break, so the status text starts with one after the
// first failure.
QString Schedule::recordFailure(const QString& text) {
    m_valid = false;
    m_status += QStringLiteral("\r\n") + text;
    return text;
}

// The optional out argument gets this one message, not the collected status.
QString Schedule::recordFailure(int32_t id, const QStringList& values, QString* error) {
    const QString text = recordFailure(m_messages(id, values));
    if (error)
        *error = text;
    return text;
}

void Schedule::setTriggerType(int32_t value) {
    validateTriggerType(value);
    m_triggerType = value;
}

// A refused value leaves the previous interval in place, with the failure recorded.
void Schedule::setInterval(int32_t value) {
    if (validateInterval(com::Variant(value)))
        m_interval = value;
}

// Widened before multiplying: an interval near the 32-bit maximum would overflow when taken times
// 60.
int64_t Schedule::intervalMinutes(bool countsMinutes) const {
    return countsMinutes ? int64_t(m_interval) : int64_t(m_interval) * 60;
}

int32_t Schedule::intervalInMinutes(bool countsMinutes) const {
    const int64_t minutes = intervalMinutes(countsMinutes);
    // For example 40000000 hours are 2400000000 minutes, above 2147483647, and raise overflow.
    if (minutes > std::numeric_limits<int32_t>::max() || minutes < std::numeric_limits<int32_t>::min())
        throw com::Error(com::kErrOverflow);
    return static_cast<int32_t>(minutes);
}

com::Date Schedule::clockTimeOfDay() const {
    auto service = conversionService();
    return com::callMethod(*service, "CUniversalTime", com::Variant(dateFromMinutes(m_timeOfDay))).toDate();
}

void Schedule::setClockTimeOfDay(com::Date value) {
    auto service = conversionService();
    // Only the clock time counts: a picker hands over a whole date.
    com::Variant converted(vb::timeValue(com::Variant(value)));
    // The call takes two by-reference arguments, so each gets its own variant; only the first is
    // read afterwards.
    com::Variant second = converted;
    com::callMethod(*service, "CLocaleTime", com::Variant::byRef(converted), com::Variant::byRef(second));
    const com::Date clock = vb::timeValue(converted);
    // The conversion may move the time to another day, so its date is dropped and today's is used.
    // Dates count in days: 6:00 adds 0.25 to today.
    m_timeOfDay = storedMinutes(com::Date{vb::date().days + clock.days});
}

void Schedule::setLogFile(const QString& value) {
    // The validator may rewrite its argument to an absolute path, so it works on a copy and a
    // refusal leaves m_logFile untouched.
    QString copy = value;
    if (validateLogFilePath(copy))
        m_logFile = copy;
}

bool Schedule::validateTriggerType(int32_t value) {
    if (value != eTriggerTypes_Interval && value != eTriggerTypes_TimeOfDay)
        recordFailure(kMsgBadTriggerType);
    return true;
}

bool Schedule::isIntervalValidNumber(const com::Variant& value) {
    if (!vb::isNumeric(value))
        return false;
    const double number = vb::cDbl(value);
    // Fractions such as 1.5 pass this range test; validateInterval pairs it with isWholeNumber to
    // refuse them.
    return number >= 1 && number <= std::numeric_limits<int32_t>::max();
}

bool Schedule::validateInterval(const com::Variant& value, QString* error, bool overrideTriggerCheck) {
    const QString text = value.isMissing() ? QString() : vb::cStr(value);
    // An empty or missing value fails under every trigger type, as this comes before the type is
    // considered.
    if (text.isEmpty()) {
        recordFailure(kMsgEmptyInterval, {}, error);
        return false;
    }
    // With another trigger type the number does not matter and any non-empty text passes, unless
    // the caller overrides this.
    if (m_triggerType != eTriggerTypes_Interval && !overrideTriggerCheck)
        return true;
    if (isIntervalValidNumber(value) && isWholeNumber(text))
        return true;
    recordFailure(kMsgBadInterval, {text}, error);
    return false;
}

bool Schedule::validateLogFilePath(QString& logFile, QString* error) {
    if (logFile.isEmpty()) {
        recordFailure(kMsgEmptyLogFile, {}, error);
        return false;
    }
    const QFileInfo info(logFile);
    if (!info.absoluteDir().exists()) {
        recordFailure(kMsgBadLogFolder, {logFile}, error);
        return false;
    }
    // An existing file passes without being opened and keeps its path as given. A directory goes
    // on to the probe, which fails because the name is taken.
    if (info.exists() && !info.isDir())
        return true;
    QFile probe(logFile);
    // NewOnly refuses an existing name, so the probe cannot truncate a file that appeared since
    // the check above.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        recordFailure(kMsgBadLogFolder, {logFile}, error);
        logFile = info.absoluteFilePath();
        return false;
    }
    probe.close();
    // The probe file is removed again, so validating a path leaves no empty log behind.
    probe.remove();
    logFile = info.absoluteFilePath();
    return true;
}

}  // namespace notification
