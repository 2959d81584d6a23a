#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cipher {

// Faults a test switches on for the crypto component of its process, so that the callers'
// failure paths can be reached: never persisted. Shared by every component object of the
// process (the component library and the test meet in platform_cipher).
class CipherFaults {
public:
    static CipherFaults& instance();

    // The next `times` Brastel_GetKSKey calls fail with `message`; later ones answer again.
    void failKeyReads(int times, const QString& message = QStringLiteral("The key database is busy."));
    // Consumes one failure of failKeyReads: its message, or nothing when the call may answer.
    std::optional<QString> takeKeyReadFailure();
    int keyReadFailuresLeft() const { return m_keyReadFailures; }

    // Every AES128EncryptString fails with `message` until cleared.
    void failEncryption(const QString& message) { m_encryptionFailure = message; }
    const std::optional<QString>& encryptionFailure() const { return m_encryptionFailure; }

    void clear();

private:
    int m_keyReadFailures = 0;
    QString m_keyReadMessage;
    std::optional<QString> m_encryptionFailure;
};

// The waits of callers that retry the component (50 ms after a failed key read). Tests
// install a clock that only counts, so retries cost nothing.
class Clock {
public:
    using Wait = std::function<void(std::chrono::milliseconds)>;
    static void wait(std::chrono::milliseconds duration);
    // Installs `wait` in place of sleeping; an empty function restores the real clock.
    static void setWait(Wait wait);
};

}  // namespace cipher
