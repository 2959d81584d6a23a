#pragma once

// The lines the process logs (qWarning and the logging categories) while a LogCapture lives,
// each as "<category>: <message>", for tests of what a silent answer writes to the log.

#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <mutex>

namespace testing_env {

class LogCapture {
public:
    LogCapture() {
        const std::lock_guard lock(mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        const std::lock_guard lock(mutex());
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const {
        const std::lock_guard lock(mutex());
        return m_lines;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        const std::lock_guard lock(mutex());
        if (current())
            current()->m_lines.append(QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ")
                                      + message);
    }
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }
    static LogCapture*& current() {
        static LogCapture* instance = nullptr;
        return instance;
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

}  // namespace testing_env
