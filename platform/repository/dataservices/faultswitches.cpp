/*
 * Keeps the process-wide countdowns that make a chosen store or key draw fail. A test sets a
 * countdown, each check takes one off, and the check that reaches zero throws a DbError. All
 * callers share the object from current(), so every method takes the mutex.
 */
#include "repository/dataservices/faultswitches.h"

#include "repository/database/errors.h"

namespace repository {

DataServiceFaults& DataServiceFaults::current() {
    static DataServiceFaults faults;
    return faults;
}

void DataServiceFaults::failUpdate(const QString& table, int nth) {
    const std::lock_guard lock(m_mutex);
    // Setting a table again replaces its count.
    m_updatesLeft.insert(table.toUpper(), nth);
}

void DataServiceFaults::failKeyDraw(int nth) {
    const std::lock_guard lock(m_mutex);
    m_keyDrawsLeft = nth;
}

void DataServiceFaults::clear() {
    const std::lock_guard lock(m_mutex);
    m_updatesLeft.clear();
    m_keyDrawsLeft = 0;
}

void DataServiceFaults::checkUpdate(const QString& table) {
    const std::lock_guard lock(m_mutex);
    if (m_updatesLeft.isEmpty())
        return;
    const auto it = m_updatesLeft.find(table.toUpper());
    // With nth = 2 the first check leaves 1 and returns, and the second reaches 0 and throws.
    if (it == m_updatesLeft.end() || --it.value() > 0)
        return;
    // Removed before the throw, so the next update of the table passes.
    m_updatesLeft.erase(it);
    throw DbError(kInjectedFailure, QStringLiteral("Injected failure of an update of %1.").arg(table));
}

void DataServiceFaults::checkKeyDraw() {
    const std::lock_guard lock(m_mutex);
    // 0 means off. The countdown ends at 0 as well, so the switch turns itself off when it fires.
    if (m_keyDrawsLeft <= 0 || --m_keyDrawsLeft > 0)
        return;
    throw DbError(kInjectedFailure, QStringLiteral("Injected failure of a key draw."));
}

}  // namespace repository
