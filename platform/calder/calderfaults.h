#pragma once

// Faults a test switches on for the modeller's members, by object type and dispatch id: from
// the n-th late-bound call on, a member raises a number, or gives Nothing (False where it gives
// a Boolean). Calls the objects make on one another are not counted.

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace calder {

class CalderFaultPlan {
public:
    // type: the object's type name ("CalderModel", "CalderUseCase", ...).
    void raise(const QString& type, com::DispId id, int32_t number, int fromCall = 1);
    void giveNothing(const QString& type, com::DispId id, int fromCall = 1);
    void giveFalse(const QString& type, com::DispId id, int fromCall = 1);
    void clearAll() { m_faults.clear(); }

    bool isEmpty() const { return m_faults.isEmpty(); }
    // Raises when a raise is due; the answer to give instead of calling the member, if any.
    std::optional<com::Variant> enter(const QString& type, com::DispId id);

private:
    enum class Kind { Raise, Nothing, False };
    struct Fault {
        Kind kind = Kind::Raise;
        int32_t number = 0;
        int fromCall = 1;
        int calls = 0;
    };
    static QString key(const QString& type, com::DispId id) { return type + QLatin1Char('#') + QString::number(id); }

    QHash<QString, Fault> m_faults;
};

// An automation object whose late-bound calls by id and by name go through its fault plan
// (T::faults(), when T has one).
template <class T>
class CalderAutomation : public com::AutomationObject<T> {
public:
    using com::AutomationObject<T>::invoke;

    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override {
        if (std::optional<com::Variant> instead = faulted(id)) {
            return *instead;
        }
        return com::AutomationObject<T>::invoke(id, kind, args);
    }
    com::Variant invoke(const com::MemberName& name, com::InvokeKind kind, std::span<com::Variant> args) override {
        if (std::optional<com::Variant> instead = faulted(this->dispatchId(name.view()))) {
            return *instead;
        }
        return com::AutomationObject<T>::invoke(name, kind, args);
    }

private:
    std::optional<com::Variant> faulted(com::DispId id) {
        if constexpr (requires(T& object) { object.faults(); }) {
            CalderFaultPlan& plan = static_cast<T&>(*this).faults();
            if (!plan.isEmpty()) {
                return plan.enter(this->typeName(), id);
            }
        }
        return std::nullopt;
    }
};

}  // namespace calder
