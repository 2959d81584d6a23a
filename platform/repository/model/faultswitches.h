#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace repository {

// Faults a test switches on for one project (or application) object, so that callers' failure paths can be
// reached: never global, never persisted.
class FaultSwitches {
public:
    struct Refusal {
        int32_t number = 0;
        QString description;
    };

    // Every Requirement::Save and Document::Save of the project raises this (1146, 2221, 2229, ...) until cleared.
    void refuseSaves(int32_t number, const QString& description = {}) { m_save = Refusal{number, description}; }
    void allowSaves() { m_save.reset(); }
    const std::optional<Refusal>& saveRefusal() const { return m_save; }

    // Every relationship removal raises 0x8004047D.
    void setRelationshipDeleteRefused(bool on) { m_relationshipDelete = on; }
    bool relationshipDeleteRefused() const { return m_relationshipDelete; }

    // The running desktop application is absent: the project's desktop application object is
    // not in the running-object table, and its members raise 429.
    void setDesktopApplicationAbsent(bool on) { m_desktopAbsent = on; }
    bool desktopApplicationAbsent() const { return m_desktopAbsent; }

    // Notification mail cannot be sent: Discussion::Save and Reply store, then raise 0x800407F6.
    void setMailFails(bool on) { m_mailFails = on; }
    bool mailFails() const { return m_mailFails; }

    // Every logon of the application raises this (0x8004088B, 0x80040401, 0x80046594,
    // 0x80040800, ...) until cleared; an empty description takes the application's refusal text.
    void refuseLogons(int32_t number, const QString& description = {}) { m_logon = Refusal{number, description}; }
    void allowLogons() { m_logon.reset(); }
    const std::optional<Refusal>& logonRefusal() const { return m_logon; }

    // Every LockProject of the application raises this (-1024, 0x80040482, 0x80040484,
    // 0x80042CFC, ...) until cleared.
    void refuseLocks(int32_t number, const QString& description = {}) { m_lock = Refusal{number, description}; }
    void allowLocks() { m_lock.reset(); }
    const std::optional<Refusal>& lockRefusal() const { return m_lock; }

    // Every late-bound CloseProject of the project raises this until cleared; the project stays open.
    void refuseCloses(int32_t number, const QString& description = {}) { m_close = Refusal{number, description}; }
    void allowCloses() { m_close.reset(); }
    const std::optional<Refusal>& closeRefusal() const { return m_close; }

    // Set on the application, they reach every project it has open or opens later: every late-bound
    // read of a project's GUID raises this until cleared...
    void refuseGuidReads(int32_t number, const QString& description = {}) { m_guidRead = Refusal{number, description}; }
    void allowGuidReads() { m_guidRead.reset(); }
    const std::optional<Refusal>& guidReadRefusal() const { return m_guidRead; }
    // ...and RelatedProjectContexts::Item raises this for the context at `position` (from 1) of every
    // project's list, by whatever lookup it is named, until cleared.
    void refuseRelatedContextReads(int32_t position, int32_t number, const QString& description = {}) {
        m_contextPosition = position;
        m_contextRead = Refusal{number, description};
    }
    void allowRelatedContextReads() { m_contextRead.reset(); }
    const std::optional<Refusal>& relatedContextRefusal(int32_t position) const {
        static const std::optional<Refusal> none;
        return position == m_contextPosition ? m_contextRead : none;
    }

private:
    std::optional<Refusal> m_close;
    std::optional<Refusal> m_guidRead;
    std::optional<Refusal> m_contextRead;
    int32_t m_contextPosition = 0;
    std::optional<Refusal> m_lock;
    std::optional<Refusal> m_save;
    std::optional<Refusal> m_logon;
    bool m_relationshipDelete = false;
    bool m_desktopAbsent = false;
    bool m_mailFails = false;
};

}  // namespace repository
