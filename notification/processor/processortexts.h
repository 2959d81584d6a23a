#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace notification::processor {

// The processor's texts (VlReqEmailProcessorRes.restext in lib/resources).
QString message(int32_t id, const QStringList& values = {});
// False when the resource service cannot be made: every text would be the fixed failure text.
bool messagesAvailable();

// The run's log: the project's log file, or "configuration.log" in the program's state folder
// (notification::stateFolder).
class RunLog {
public:
    static QString defaultPath();

    void setFile(const QString& file) { m_file = file; }
    QString path() const { return m_file.trimmed().isEmpty() ? defaultPath() : m_file; }

    // An entry the log does not take goes to standard error with the reason.
    void write(const QString& text) const;
    void write(int32_t id, const QStringList& values = {}) const { write(message(id, values)); }
    // False once an entry did not reach the log.
    bool written() const { return m_written; }

private:
    QString m_file;
    mutable bool m_written = true;
};

}  // namespace notification::processor
