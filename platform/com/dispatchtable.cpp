#include "com/dispatch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace com {

namespace {

inline char16_t fold(char16_t c) noexcept {
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Lookup reads names four UTF-16 units (one word) at a time.
constexpr uint64_t kNonAscii = 0xFF80FF80FF80FF80ull;

inline uint64_t wordAt(const char16_t* units) noexcept {
    uint64_t w;
    std::memcpy(&w, units, sizeof w);
    return w;
}

// Four ASCII units with A-Z folded to a-z.
inline uint64_t foldAscii(uint64_t w) noexcept {
    const uint64_t fromA = w + 0x003F003F003F003Full;  // bit 7 of a unit set from 'A' on
    const uint64_t pastZ = w + 0x0025002500250025ull;  // bit 7 of a unit set past 'Z'
    return w | (fromA & ~pastZ & 0x0080008000800080ull) >> 2;
}

// Of a folded name: its size and its first and last four units (overlapping when shorter
// than eight; a name shorter than four is zero-padded).
inline uint32_t nameHash(qsizetype size, uint64_t first, uint64_t last) noexcept {
    const uint64_t h = (first ^ std::rotl(last, 29) ^ uint64_t(size)) * 0x9E3779B97F4A7C15ull;
    return uint32_t(h >> 32);
}

// A name folded unit by unit, zero-padded to four units when shorter.
std::u16string foldedUnits(QStringView name) {
    std::u16string folded(size_t(std::max<qsizetype>(name.size(), 4)), u'\0');
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[size_t(i)] = fold(name[i].unicode());
    return folded;
}

uint32_t hashOfFolded(const std::u16string& folded, qsizetype size) noexcept {
    return nameHash(size, wordAt(folded.data()), wordAt(folded.data() + folded.size() - 4));
}

}  // namespace

// The common case without copying: an ASCII name of four units or more, folded a word at a
// time; the rest (and a name with a non-ASCII unit) by findFolding.
const DispatchTable::Member* DispatchTable::find(QStringView name) const noexcept {
    const qsizetype size = name.size();
    if (size < 4 || m_slots.empty())
        return findFolding(name);
    const char16_t* in = name.utf16();
    const uint64_t first = wordAt(in);
    const uint64_t last = wordAt(in + size - 4);
    if ((first | last) & kNonAscii)
        return findFolding(name);
    uint64_t middle = 0;
    for (qsizetype i = 4; i < size - 4; i += 4)
        middle |= wordAt(in + i);
    if (middle & kNonAscii)
        return findFolding(name);
    const uint64_t foldedFirst = foldAscii(first);
    const uint64_t foldedLast = foldAscii(last);
    return probe(nameHash(size, foldedFirst, foldedLast), size, [&](const char16_t* units) {
        if (wordAt(units) != foldedFirst || wordAt(units + size - 4) != foldedLast)
            return false;
        for (qsizetype i = 4; i < size - 4; i += 4)
            if (foldAscii(wordAt(in + i)) != wordAt(units + i))
                return false;
        return true;
    });
}

const DispatchTable::Member* DispatchTable::findFolding(QStringView name) const noexcept {
    if (m_slots.empty())
        return nullptr;
    std::u16string folded;
    try {
        folded = foldedUnits(name);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return probe(hashOfFolded(folded, name.size()), name.size(), [&](const char16_t* units) {
        return std::memcmp(units, folded.data(), folded.size() * sizeof(char16_t)) == 0;
    });
}

// The member whose folded name has this hash and size and whose units `same` accepts.
template <class Same>
const DispatchTable::Member* DispatchTable::probe(uint32_t hash, qsizetype size, const Same& same) const noexcept {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int32_t entry = m_slots[slot];
        if (entry == 0)
            return nullptr;
        const FoldedName& candidate = m_foldedNames[size_t(entry - 1)];
        if (candidate.hash == hash && candidate.size == size && same(candidate.units.data()))
            return &m_members[size_t(entry - 1)];
    }
}

DispId DispatchTable::dispatchId(QStringView name) const noexcept {
    const Member* m = find(name);
    return m ? m->id : kDispIdUnknown;
}

const DispatchTable::Member* DispatchTable::searchMember(DispId id) const noexcept {
    auto it = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                               [](const std::pair<DispId, int32_t>& e, DispId v) { return e.first < v; });
    if (it == m_byId.end() || it->first != id)
        return nullptr;
    return &m_members[size_t(it->second)];
}

namespace {
QString accessText(InvokeKind kind) {
    switch (kind) {
    case InvokeKind::Method:
        return QStringLiteral("a call");
    case InvokeKind::PropertyGet:
        return QStringLiteral("a property read");
    case InvokeKind::PropertyLet:
        return QStringLiteral("a property assignment");
    case InvokeKind::PropertySet:
        return QStringLiteral("an object assignment");
    }
    return {};
}
}  // namespace

void DispatchTable::throwMemberNotSupported(QStringView name, InvokeKind kind) const {
    mistakes::record(MistakeKind::UnknownMember, name.toString(),
                     m_typeName + QStringLiteral(" has no ") + accessText(kind) + QStringLiteral(" of it"));
    throw Error(kErrMemberNotSupported);
}

void DispatchTable::throwMemberNotSupported(QStringView name) const {
    mistakes::record(MistakeKind::UnknownMember, name.toString(), QStringLiteral("no such member of ") + m_typeName);
    throw Error(kErrMemberNotSupported);
}

void DispatchTable::throwMemberNotSupported(DispId id) const {
    mistakes::record(MistakeKind::UnknownMember, QStringLiteral("dispatch id ") + QString::number(id),
                     QStringLiteral("no such member of ") + m_typeName);
    throw Error(kErrMemberNotSupported);
}

void DispatchTable::throwRecorded(const detail::ArgumentMistake& mistake, const QString& member,
                                  size_t argumentCount) const {
    mistakes::record(mistake.kind(), member,
                     m_typeName + QStringLiteral(", ") + QString::number(argumentCount) +
                         QStringLiteral(" argument(s) passed: ") + mistake.description());
    // Raised on as a plain error, so that a member whose body let it through is not blamed too.
    throw Error(static_cast<const Error&>(mistake));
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
    std::u16string folded = foldedUnits(name);
    const uint32_t hash = hashOfFolded(folded, name.size());
    m_foldedNames.push_back(FoldedName{hash, name.size(), std::move(folded)});
    const auto memberIndex = int32_t(m_members.size() - 1);
    auto pos = std::lower_bound(m_byId.begin(), m_byId.end(), newId,
                                [](const std::pair<DispId, int32_t>& e, DispId v) { return e.first < v; });
    m_byId.insert(pos, {newId, memberIndex});
    if (newId >= 0 && newId < kDenseIds) {
        if (size_t(newId) >= m_byDenseId.size())
            m_byDenseId.resize(size_t(newId) + 1, -1);
        m_byDenseId[size_t(newId)] = memberIndex;
    }
    if (m_slots.size() < m_members.size() * 4)
        grow();
    else
        index(memberIndex);
    return m_members.back();
}

void DispatchTable::grow() {
    m_slots.assign(std::max<size_t>(16, std::bit_ceil(m_members.size() * 8)), 0);
    for (size_t i = 0; i < m_members.size(); ++i)
        index(int32_t(i));
}

void DispatchTable::index(int32_t memberIndex) {
    const size_t mask = m_slots.size() - 1;
    size_t slot = m_foldedNames[size_t(memberIndex)].hash & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = memberIndex + 1;
}

}  // namespace com
