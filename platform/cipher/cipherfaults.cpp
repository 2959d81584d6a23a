/*
 * Holds two process-wide settings: how many coming key reads fail, with their message, and what
 * stands in for sleeping. After failKeyReads(2, m), takeKeyReadFailure gives m twice and then
 * nothing.
 */
#include "cipher/cipherfaults.h"

#include <thread>

namespace cipher {
namespace {

Clock::Wait& installedWait() {
    static Clock::Wait wait;
    return wait;
}

}  // namespace

CipherFaults& CipherFaults::instance() {
    static CipherFaults faults;
    return faults;
}

void CipherFaults::failKeyReads(int times, const QString& message) {
    m_keyReadFailures = times;
    m_keyReadMessage = message;
}

std::optional<QString> CipherFaults::takeKeyReadFailure() {
    if (m_keyReadFailures <= 0)
        return std::nullopt;
    --m_keyReadFailures;
    return m_keyReadMessage;
}

void CipherFaults::clear() { *this = CipherFaults(); }

void Clock::wait(std::chrono::milliseconds duration) {
    // With no Wait installed the thread really sleeps; setWait with an empty one restores that.
    if (installedWait())
        installedWait()(duration);
    else
        std::this_thread::sleep_for(duration);
}

void Clock::setWait(Wait wait) { installedWait() = std::move(wait); }

}  // namespace cipher
