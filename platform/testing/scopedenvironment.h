#pragma once

// Environment variables set or removed for a scope, restored at its end; the processes a test
// starts meanwhile inherit them.

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

namespace testing_env {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

    ScopedEnvironment& set(const char* name, const QByteArray& value) {
        save(name);
        qputenv(name, value);
        return *this;
    }
    ScopedEnvironment& unset(const char* name) {
        save(name);
        qunsetenv(name);
        return *this;
    }
    // A session without a display: no X or Wayland display and no platform chosen for Qt.
    ScopedEnvironment& withoutDisplay() { return unset("DISPLAY").unset("WAYLAND_DISPLAY").unset("QT_QPA_PLATFORM"); }

private:
    void save(const char* name) {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }

    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

}  // namespace testing_env
