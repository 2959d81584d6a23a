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

// Whether any of four units is not ASCII.
constexpr uint64_t kNonAsciiUnits = 0xFF80FF80FF80FF80ull;

// Four ASCII units with A-Z folded to a-z.
inline uint64_t foldAsciiUnits(uint64_t w) noexcept {
    const uint64_t fromA = w + 0x003F003F003F003Full;  // bit 7 of a unit set from 'A' on
    const uint64_t pastZ = w + 0x0025002500250025ull;  // bit 7 of a unit set past 'Z'
    return w | (fromA & ~pastZ & 0x0080008000800080ull) >> 2;
}

// Of four folded units: 0x20 in each that is an ASCII lower-case letter.
uint64_t letterBits(uint64_t folded) noexcept {
    constexpr int kUnitBits = 16;
    uint64_t bits = 0;
    for (int unit = 0; unit < 4; ++unit) {
        const auto c = char16_t(folded >> (kUnitBits * unit));
        if (c >= u'a' && c <= u'z')
            bits |= uint64_t(0x20) << (kUnitBits * unit);
    }
    return bits;
}

// A name folded unit by unit, zero-padded to four units when shorter.
std::u16string foldedUnits(QStringView name) {
    std::u16string folded(size_t(std::max<qsizetype>(name.size(), 4)), u'\0');
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[size_t(i)] = fold(name[i].unicode());
    return folded;
}

uint64_t firstWord(const std::u16string& folded) noexcept { return detail::unitWord(folded.data()); }
uint64_t lastWord(const std::u16string& folded) noexcept { return detail::unitWord(folded.data() + folded.size() - 4); }

}  // namespace

DispatchTable::DispatchTable(const DispatchTable& other) { copyFrom(other); }

DispatchTable& DispatchTable::operator=(const DispatchTable& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

void DispatchTable::copyFrom(const DispatchTable& other) {
    m_typeName = other.m_typeName;
    m_members = other.m_members;
    m_foldedNames = other.m_foldedNames;
    m_byId = other.m_byId;
    m_byDenseId = other.m_byDenseId;
    m_denseIds = other.m_denseIds;
    m_nextId = other.m_nextId;
    refreshLinks();
}

// Any name: ASCII ones folded a word at a time (nothing copied), others unit by unit.
const DispatchTable::Member* DispatchTable::findOther(QStringView name) const noexcept {
    const qsizetype size = name.size();
    const char16_t* units = name.utf16();
    if (size < kWordUnits) {
        uint64_t word = 0;
        std::memcpy(&word, units, size_t(size) * sizeof(char16_t));
        if (!(word & kNonAsciiUnits)) {
            const uint64_t folded = foldAsciiUnits(word);
            return probe(size, folded, folded, [](const Member*) { return true; });
        }
    } else {
        const uint64_t first = detail::unitWord(units);
        const uint64_t last = detail::unitWord(units + size - kWordUnits);
        uint64_t middle = 0;
        for (qsizetype i = kWordUnits; i < size - kWordUnits; i += kWordUnits)
            middle |= detail::unitWord(units + i);
        if (!((first | last | middle) & kNonAsciiUnits)) {
            return probe(size, foldAsciiUnits(first), foldAsciiUnits(last), [&](const Member* member) {
                const char16_t* folded = foldedName(member).data();
                for (qsizetype i = kWordUnits; i < size - kWordUnits; i += kWordUnits)
                    if (foldAsciiUnits(detail::unitWord(units + i)) != detail::unitWord(folded + i))
                        return false;
                return true;
            });
        }
    }
    std::u16string folded;
    try {
        folded = foldedUnits(name);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return probe(size, firstWord(folded), lastWord(folded), [&](const Member* member) { return foldedName(member) == folded; });
}

// The member whose folded name has this size and first and last word, and whose units between
// them `same` accepts.
template <class Same>
const DispatchTable::Member* DispatchTable::probe(qsizetype size, uint64_t first, uint64_t last, const Same& same) const noexcept {
    for (size_t index = detail::nameHash(size, first, last) & m_slotMask;; index = (index + 1) & m_slotMask) {
        const Slot& slot = m_slots[index];
        if (!slot.member)
            return nullptr;
        if (slot.first == first && slot.last == last && slot.size == size && same(slot.member))
            return slot.member;
    }
}

Variant DispatchTable::invokeOther(void* self, QStringView name, InvokeKind kind, std::span<Variant> args) const {
    const Member* m = find(name);
    if (!m)
        throwMemberNotSupported(name);
    return invoke(self, *m, kind, args);
}

Variant DispatchTable::invokeSearching(void* self, DispId id, InvokeKind kind, std::span<Variant> args) const {
    const Member* m = searchMember(id);
    if (!m)
        throwMemberNotSupported(id);
    return invoke(self, *m, kind, args);
}

const std::u16string& DispatchTable::foldedName(const Member* member) const noexcept {
    return m_foldedNames[size_t(member - m_members.data())];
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

template <InvokeKind kKind>
Variant DispatchTable::throwNotSupported(const Handler&, void*, std::span<Variant>, const Member& member) {
    member.table->throwMemberNotSupported(member.name, kKind);
}

constinit const DispatchTable::Handler DispatchTable::kNoMethod{&DispatchTable::throwNotSupported<InvokeKind::Method>};
constinit const DispatchTable::Handler DispatchTable::kNoGetter{&DispatchTable::throwNotSupported<InvokeKind::PropertyGet>};

void DispatchTable::settle(Member& member) noexcept {
    member.called = member.method ? &member.method : member.get ? &member.get : &kNoMethod;
    member.read = member.get ? &member.get : member.method ? &member.method : &kNoGetter;
}

Variant DispatchTable::invokeOtherKind(void* self, const Member& member, InvokeKind kind, std::span<Variant> args) const {
    if (kind == InvokeKind::PropertyGet)
        return (*member.read)(self, args, member);
    const Handler* handler = nullptr;
    if (kind == InvokeKind::PropertyLet)
        handler = &member.let;
    else if (kind == InvokeKind::PropertySet)
        handler = &member.set;
    if (!handler || !*handler)
        throwMemberNotSupported(member.name, kind);
    return (*handler)(self, args, member);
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
    const Member* const before = m_members.data();
    m_members.push_back(Member{name, newId, {}, {}, {}, {}});
    m_foldedNames.push_back(foldedUnits(name));
    const size_t memberIndex = m_members.size() - 1;
    auto pos = std::lower_bound(m_byId.begin(), m_byId.end(), newId,
                                [](const std::pair<DispId, int32_t>& e, DispId v) { return e.first < v; });
    m_byId.insert(pos, {newId, int32_t(memberIndex)});
    const bool dense = newId >= 0 && newId < kDenseIds;
    if (dense && size_t(newId) >= m_byDenseId.size()) {
        m_byDenseId.resize(size_t(newId) + 1, nullptr);
        m_denseIds = uint32_t(m_byDenseId.size());
    }
    if (m_members.data() != before || m_slots.size() < m_members.size() * 4) {
        refreshLinks();
    } else {
        m_members.back().table = this;
        if (dense)
            m_byDenseId[size_t(newId)] = &m_members.back();
        index(memberIndex);
    }
    return m_members.back();
}

const DispatchTable::Slot DispatchTable::kNoSlot{};

void DispatchTable::forgetRecent() noexcept {
    for (std::atomic<const Slot*>& recent : m_recent)
        recent.store(&kNoSlot, std::memory_order_relaxed);
}

void DispatchTable::refreshLinks() {
    forgetRecent();
    for (Member& m : m_members) {
        m.table = this;
        settle(m);
    }
    std::fill(m_byDenseId.begin(), m_byDenseId.end(), nullptr);
    for (const auto& [id, memberIndex] : m_byId)
        if (id >= 0 && size_t(id) < m_byDenseId.size())
            m_byDenseId[size_t(id)] = &m_members[size_t(memberIndex)];
    m_slots.assign(std::max(kMinSlots, std::bit_ceil(m_members.size() * 8)), Slot{});
    m_slotMask = m_slots.size() - 1;
    for (size_t i = 0; i < m_members.size(); ++i)
        index(i);
}

void DispatchTable::index(size_t memberIndex) {
    const std::u16string& folded = m_foldedNames[memberIndex];
    const Slot filled{firstWord(folded),
                      lastWord(folded),
                      letterBits(firstWord(folded)),
                      letterBits(lastWord(folded)),
                      m_members[memberIndex].name.size(),
                      &m_members[memberIndex]};
    size_t slot = detail::nameHash(filled.size, filled.first, filled.last) & m_slotMask;
    while (m_slots[slot].member)
        slot = (slot + 1) & m_slotMask;
    m_slots[slot] = filled;
}

}  // namespace com
