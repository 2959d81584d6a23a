#pragma once

// The design the conduit's six collections share: an ordered snapshot of elements, filled once
// by the operation that builds it, read by position from 1 and, in the keyed collections, by
// unique id without regard to case. An element is wrapped when it is first read, so a fill
// costs the model's query and the keys, not a wrapper per element.

#include "uniqueidreader.h"
#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"
#include "com/enumerator.h"
#include "com/error.h"
#include "win/textkey.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vlmorvaneconduit {

// Derived: the collection class; Interface: its interface; W: the wrapper class; Element: the
// model-services interface the wrapper holds; kKeyed: whether entries carry their unique id.
template <class Derived, class Interface, class W, class Element, bool kKeyed>
class WrapperCollection : public com::AutomationObject<Derived, Interface> {
public:
    using WrapperInterface = std::remove_cvref_t<decltype(*std::declval<Interface&>().GetAt(1))>;

    // Appends the element; keyed, under its unique id (read inside the filling operation's
    // transaction) unless that id is empty or already a key: such an entry is reached by
    // position only.
    void add(const Ptr<Element>& element) {
        if constexpr (kKeyed) {
            if (!m_ids) {
                m_ids.emplace();
            }
            const QString key = win::caseFoldedKey(m_ids->of(element));
            if (!key.isEmpty() && !m_keys.contains(key)) {
                m_keys.insert(key, m_entries.size());
            }
        }
        m_entries.push_back({element, {}});
    }

    void remove(int16_t index) {
        const size_t at = position(index);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto it = m_keys.begin(); it != m_keys.end();) {
            if (it.value() == at) {
                it = m_keys.erase(it);
            } else {
                if (it.value() > at) {
                    --it.value();
                }
                ++it;
            }
        }
    }

    Ptr<WrapperInterface> GetAt(int16_t index) override { return wrapperAt(position(index)); }

    Ptr<WrapperInterface> GetWithUniqueID(const QString& uniqueId) {
        const auto found = m_keys.constFind(win::caseFoldedKey(uniqueId));
        if (found == m_keys.constEnd()) {
            throw com::Error(com::kErrInvalidProcedureCall);
        }
        return wrapperAt(found.value());
    }

    int32_t count() override { return static_cast<int32_t>(m_entries.size()); }

    Ptr<com::Unknown> NewEnum() override {
        std::vector<com::Variant> values;
        values.reserve(m_entries.size());
        for (size_t at = 0; at < m_entries.size(); ++at) {
            values.emplace_back(wrapperAt(at).template query<com::Dispatchable>());
        }
        return com::makeObject<com::VariantEnumerator>(std::move(values));
    }

    size_t size() const { return m_entries.size(); }

protected:
    static auto tableBuilder(const char* typeName) {
        auto builder = com::DispatchTable::of<Derived>(QString::fromLatin1(typeName));
        builder.method("GetAt", static_cast<Ptr<WrapperInterface> (Derived::*)(int16_t)>(&Derived::GetAt));
        if constexpr (kKeyed) {
            builder.method("GetWithUniqueID",
                           static_cast<Ptr<WrapperInterface> (Derived::*)(const QString&)>(&Derived::GetWithUniqueID));
        }
        return builder;
    }
    static void finishTable(com::DispatchTable::Builder<Derived>& builder) {
        builder.get("count", static_cast<int32_t (Derived::*)()>(&Derived::count));
        builder.get("NewEnum", static_cast<Ptr<com::Unknown> (Derived::*)()>(&Derived::NewEnum));
    }

private:
    size_t position(int16_t index) const {
        if (index < 1 || static_cast<size_t>(index) > m_entries.size()) {
            throw com::Error(com::kErrSubscriptOutOfRange);
        }
        return static_cast<size_t>(index - 1);
    }

    struct Entry {
        Ptr<Element> element;
        Ptr<W> wrapper;
    };

    // The entry's wrapper, made on the first read: every read of a position answers one object.
    Ptr<W> wrapperAt(size_t at) {
        Entry& entry = m_entries[at];
        if (!entry.wrapper) {
            entry.wrapper = com::makeObject<W>();
            entry.wrapper->setElementRef(entry.element);
        }
        return entry.wrapper;
    }

    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_keys;
    std::optional<UniqueIdReader> m_ids;
};

}  // namespace vlmorvaneconduit
