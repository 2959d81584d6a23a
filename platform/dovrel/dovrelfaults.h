#pragma once

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace dovrel {

// Faults a test switches on for the tracker of its process, so that callers' failure paths can
// be reached: never persisted. Shared by the component library and the test (they meet in
// platform_dovrel). Members are named as in their dispatch tables, without case.
class DovrelFaults {
public:
    static DovrelFaults& instance();

    // The `ordinal`-th call (from 1) of `member` from now on raises `number`; 0 = every call.
    void raiseAt(const QString& member, int ordinal, int32_t number, const QString& description = {});
    // Counts a call of `member` and raises when a rule says so.
    void enter(QAnyStringView member);

    // Named switches.
    void setCommitRefused(bool on) { m_commitRefused = on; }  // Commit raises 14089
    bool commitRefused() const { return m_commitRefused; }
    void setLogonRefused(bool on) { m_logonRefused = on; }    // every logon refused as wrong credentials
    bool logonRefused() const { return m_logonRefused; }
    void setRecordLocked(bool on) { m_recordLocked = on; }    // EditEntity raises 14094
    bool recordLocked() const { return m_recordLocked; }
    // Creating "Dovrel.Application2" raises this (0x80070002 not installed, 429, 48).
    void setCreationFailure(std::optional<int32_t> number) { m_creationFailure = number; }
    const std::optional<int32_t>& creationFailure() const { return m_creationFailure; }

    void clear();

private:
    struct Rule {
        QString member;
        int ordinal;
        int32_t number;
        QString description;
        int calls = 0;
    };
    std::vector<Rule> m_rules;
    bool m_commitRefused = false;
    bool m_logonRefused = false;
    bool m_recordLocked = false;
    std::optional<int32_t> m_creationFailure;
};

}  // namespace dovrel
