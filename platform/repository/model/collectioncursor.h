#pragma once

#include "repository/model/modelobject.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace repository {

// The cursor of the saved-view and saved-query collections over their `count` entries: on the
// first at first, BOF before it, EOF after the last (both when there is none).
class CollectionCursor {
public:
    void moveFirst() { m_index = 0; }
    void moveLast(int32_t count) { m_index = count - 1; }
    void moveNext(int32_t count) {
        if (m_index < count)
            ++m_index;
    }
    void movePrevious() {
        if (m_index >= 0)
            --m_index;
    }
    bool isBOF(int32_t count) const { return m_index < 0 || count == 0; }
    bool isEOF(int32_t count) const { return m_index >= count || count == 0; }
    // The entry it is on (from 0); none at BOF or EOF.
    std::optional<int32_t> current(int32_t count) const {
        return m_index >= 0 && m_index < count ? std::optional<int32_t>(m_index) : std::nullopt;
    }
    // CurrentPosition: from 1, 0 at BOF and count + 1 at EOF. Setting one outside 1..count raises 5.
    int32_t position() const { return m_index + 1; }
    void setPosition(int32_t position, int32_t count, const QString& source);

private:
    int32_t m_index = 0;
};

// The cursor members of a collection T (with Count) over its entries.
template <class T>
class CursorMembers {
public:
    void moveFirst() { m_cursor.moveFirst(); }
    void moveLast() { m_cursor.moveLast(size()); }
    void moveNext() { m_cursor.moveNext(size()); }
    void movePrevious() { m_cursor.movePrevious(); }
    bool isEOF() const { return m_cursor.isEOF(size()); }
    bool isBOF() const { return m_cursor.isBOF(size()); }
    int32_t currentPosition() const { return m_cursor.position(); }
    void setCurrentPosition(int32_t position) {
        m_cursor.setPosition(position, size(), QString::fromUtf16(T::kClassName) + QStringLiteral(".CurrentPosition"));
    }

protected:
    std::optional<int32_t> currentIndex() const { return m_cursor.current(size()); }

private:
    int32_t size() const { return static_cast<const T&>(*this).count(); }

    CollectionCursor m_cursor;
};

// The table of the saved-view, saved-query and document collections in their interfaces' slot
// order up to Add (`current` names the GetCurrent… member); each adds its own members and
// Delete after. _NewEnum is late-bound only.
template <class C>
com::DispatchTable::Builder<C> cursorCollectionTable(const char* current) {
    auto table = modelTable<C>();
    table.get("Application", &C::application)
        .get("Project", &C::project)
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MoveNext", &C::moveNext)
        .method("MovePrevious", &C::movePrevious)
        .method("IsInKeyset", &C::isInKeyset)
        .method("IsEOF", &C::isEOF)
        .method("IsBOF", &C::isBOF)
        .get("ItemCurrent", &C::itemCurrent)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .get("CurrentKey", &C::currentKey)
        .method(current, &C::itemCurrent)
        .get("Count", &C::count)
        .method("IsModified", &C::isModified)
        .method("Save", &C::save)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .get("Item", &C::item, com::kDispIdValue)
        .method("Add", &C::add)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
