#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <mutex>

namespace repository {

// Failures of the data services a test switches on for its process, so that callers' paths
// after a failed store or key draw can be reached: the n-th DataRecordset::Update of a table
// (counted from the switch, without regard to the table name's case; an overflow table's
// write is its table's first Update) and the n-th GetNextKey. Each fires once, raising
// kInjectedFailure, and is then off. Cleared by clear() or ScopedDataServiceFaults.
class DataServiceFaults {
public:
    static constexpr int32_t kInjectedFailure = int32_t(0x80004005);

    static DataServiceFaults& current();

    void failUpdate(const QString& table, int nth);
    void failKeyDraw(int nth);
    void clear();

    // Raise when the switch fires.
    void checkUpdate(const QString& table);
    void checkKeyDraw();

private:
    std::mutex m_mutex;
    QHash<QString, int> m_updatesLeft;  // upper-case table -> stores to go
    int m_keyDrawsLeft = 0;
};

// Clears the switches when it goes out of scope (for tests).
class ScopedDataServiceFaults {
public:
    ScopedDataServiceFaults() = default;
    ~ScopedDataServiceFaults() { DataServiceFaults::current().clear(); }
    ScopedDataServiceFaults(const ScopedDataServiceFaults&) = delete;
    ScopedDataServiceFaults& operator=(const ScopedDataServiceFaults&) = delete;
    DataServiceFaults* operator->() { return &DataServiceFaults::current(); }
};

}  // namespace repository
