#include "com/dispatch.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace com {

namespace {

inline char16_t fold(char16_t c) noexcept {
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

uint32_t foldedHash(QStringView s) noexcept {
    uint32_t h = 2166136261u;
    for (QChar c : s)
        h = (h ^ fold(c.unicode())) * 16777619u;
    return h;
}

bool foldedEqual(QStringView a, QStringView b) noexcept {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y && fold(x) != fold(y))
            return false;
    }
    return true;
}

}  // namespace

const DispatchTable::Member* DispatchTable::find(QStringView name) const noexcept {
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = foldedHash(name) & mask;; slot = (slot + 1) & mask) {
        const int32_t entry = m_slots[slot];
        if (entry == 0)
            return nullptr;
        const Member& m = m_members[size_t(entry - 1)];
        if (foldedEqual(m.name, name))
            return &m;
    }
}

DispId DispatchTable::dispatchId(QStringView name) const noexcept {
    const Member* m = find(name);
    return m ? m->id : kDispIdUnknown;
}

const DispatchTable::Member* DispatchTable::member(DispId id) const noexcept {
    auto it = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                               [](const std::pair<DispId, int32_t>& e, DispId v) { return e.first < v; });
    if (it == m_byId.end() || it->first != id)
        return nullptr;
    return &m_members[size_t(it->second)];
}

Variant DispatchTable::invoke(void* self, const Member& member, InvokeKind kind, std::span<Variant> args) const {
    const Handler* handler = nullptr;
    switch (kind) {
    case InvokeKind::Method:
        handler = member.method ? &member.method : &member.get;
        break;
    case InvokeKind::PropertyGet:
        handler = member.get ? &member.get : &member.method;
        break;
    case InvokeKind::PropertyLet:
        handler = &member.let;
        break;
    case InvokeKind::PropertySet:
        handler = &member.set;
        break;
    }
    if (!handler || !*handler)
        throw Error(kErrMemberNotSupported);
    return (*handler)(self, args);
}

Variant DispatchTable::invoke(void* self, DispId id, InvokeKind kind, std::span<Variant> args) const {
    const Member* m = member(id);
    if (!m)
        throw Error(kErrMemberNotSupported);
    return invoke(self, *m, kind, args);
}

Variant DispatchTable::invoke(void* self, QStringView name, InvokeKind kind, std::span<Variant> args) const {
    const Member* m = find(name);
    if (!m)
        throw Error(kErrMemberNotSupported);
    return invoke(self, *m, kind, args);
}

DispatchTable::Member& DispatchTable::entry(const QString& name, std::optional<DispId> id) {
    if (Member* existing = const_cast<Member*>(find(name))) {
        if (id && *id != existing->id)
            throw std::logic_error("dispatch table: member " + name.toStdString() + " given two ids");
        return *existing;
    }
    const DispId newId = id ? *id : m_nextId;
    if (member(newId))
        throw std::logic_error("dispatch table: id " + std::to_string(newId) + " used twice (" +
                               name.toStdString() + ")");
    if (newId >= m_nextId)
        m_nextId = newId + 1;
    m_members.push_back(Member{name, newId, {}, {}, {}, {}});
    const auto memberIndex = int32_t(m_members.size() - 1);
    auto pos = std::lower_bound(m_byId.begin(), m_byId.end(), newId,
                                [](const std::pair<DispId, int32_t>& e, DispId v) { return e.first < v; });
    m_byId.insert(pos, {newId, memberIndex});
    if (m_slots.size() < m_members.size() * 2)
        grow();
    else
        index(memberIndex);
    return m_members.back();
}

void DispatchTable::grow() {
    m_slots.assign(std::max<size_t>(16, std::bit_ceil(m_members.size() * 4)), 0);
    for (size_t i = 0; i < m_members.size(); ++i)
        index(int32_t(i));
}

void DispatchTable::index(int32_t memberIndex) {
    const size_t mask = m_slots.size() - 1;
    size_t slot = foldedHash(m_members[size_t(memberIndex)].name) & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = memberIndex + 1;
}

}  // namespace com
