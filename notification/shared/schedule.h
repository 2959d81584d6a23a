#pragma once

#include "com/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace notification {

enum TriggerType : int32_t {
    eTriggerTypes_Nothing = -1,
    eTriggerTypes_Interval = 1,
    eTriggerTypes_TimeOfDay = 2,
};

// Resource message ids of the schedule checks (each owner's library holds the texts).
enum ScheduleMessage : int32_t {
    kMsgBadTriggerType = 10016,
    kMsgBadInterval = 10018,
    kMsgBadLogFolder = 10019,
    kMsgEmptyLogFile = 10022,
    kMsgEmptyInterval = 10024,
};

// The owner's resource text of a message with its values.
using MessageText = std::function<QString(int32_t id, const QStringList& values)>;

// The schedule block of a notified project or a refresh database entry: the
// trigger, interval, time of day, last run and log file, with the validity
// record (a valid flag and the accumulated status, each message after CR LF).
class Schedule {
public:
    explicit Schedule(MessageText messages) : m_messages(std::move(messages)) {}

    int32_t triggerType() const { return m_triggerType; }
    // Stored whatever the check finds (an invalid value records 10016).
    void setTriggerType(int32_t value);
    int32_t interval() const { return m_interval; }
    void setInterval(int32_t value);
    // As read from a settings file: stored without the checks.
    void storeTriggerType(int32_t value) { m_triggerType = value; }
    void storeInterval(int32_t value) { m_interval = value; }
    void storeLogFile(const QString& value) { m_logFile = value; }
    // interval × 60, or the interval itself when it counts minutes; overflow 6 beyond 32 bits.
    int32_t intervalInMinutes(bool countsMinutes) const;
    // The same without a limit, for due arithmetic.
    int64_t intervalMinutes(bool countsMinutes) const;
    int32_t timeOfDay() const { return m_timeOfDay; }
    void setTimeOfDay(int32_t value) { m_timeOfDay = value; }
    // The time of day as the conversion service shows it; the let takes only
    // the clock time of its value and stores it on today's date.
    com::Date clockTimeOfDay() const;
    void setClockTimeOfDay(com::Date value);
    int32_t lastNotificationTime() const { return m_lastNotification; }
    void setLastNotificationTime(int32_t value) { m_lastNotification = value; }
    const QString& logFile() const { return m_logFile; }
    void setLogFile(const QString& value);

    bool validateTriggerType(int32_t value);
    static bool isIntervalValidNumber(const com::Variant& value);
    bool validateInterval(const com::Variant& value, QString* error = nullptr, bool overrideTriggerCheck = false);
    // May turn `logFile` into its absolute form.
    bool validateLogFilePath(QString& logFile, QString* error = nullptr);

    bool valid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    const QString& status() const { return m_status; }
    void setStatus(QString status) { m_status = std::move(status); }
    // Clears the flag and appends CR LF and the text; returns the text.
    QString recordFailure(const QString& text);
    QString recordFailure(int32_t id, const QStringList& values = {}, QString* error = nullptr);

private:
    MessageText m_messages;
    int32_t m_triggerType = 0;
    int32_t m_interval = 0;
    int32_t m_timeOfDay = 0;
    int32_t m_lastNotification = 0;
    QString m_logFile;
    bool m_valid = false;
    QString m_status;
};

}  // namespace notification
