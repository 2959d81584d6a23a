/*
 * Keeps old-to-new key mappings in a vector and finds them through hash indexes that hold
 * positions in it. A key text goes to the number index or the case-folded text index, and adding
 * and looking up share the one test that decides which. Because the indexes hold positions, each
 * removal has to bring them back in line with the vector. The reverse index answers the first old
 * key that was given a new key.
 */
#include "clskeys.h"

#include "com/enumerator.h"
#include "com/error.h"
#include "win/textkey.h"

#include <limits>

namespace datatransport {
namespace {

// Ten digits reach at most 9999999999, which the 64-bit sum below holds without overflow, so the
// range can be tested afterwards.
constexpr qsizetype kMostDigits = 10;  // of a 32-bit number

// The number a text is the decimal text of, as QString::number writes it; none for any other.
std::optional<int32_t> decimalNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    // Only the canonical spelling counts as a number: "007" and "-0" stay texts, so they do not
    // collide with the keys "7" and "0".
    if (digits.isEmpty() || digits.size() > kMostDigits || (digits.size() > 1 && digits.front() == u'0') ||
        (negative && digits == u"0"))
        return std::nullopt;
    int64_t value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Negated while still 64 bits wide, so "-2147483648" is accepted although 2147483648 itself is
    // out of range.
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

}  // namespace

// An empty key text leaves the mapping reachable by position only. A used key raises before
// anything is changed, so the map stays as it was.
com::Ptr<clsKeyMap> clsKeys::add(int32_t oldKey, int32_t newKey, const QString& sKey) {
    Entry entry;
    QString folded;
    if (!sKey.isEmpty()) {
        if (positionOf(sKey) >= 0)
            throw com::Error(com::kErrKeyAlreadyAssociated);
        if (const std::optional<int32_t> number = decimalNumber(sKey)) {
            entry.kind = KeyKind::Number;
            entry.number = *number;
        } else {
            entry.kind = KeyKind::Text;
            folded = win::caseFoldedKey(sKey);
        }
    }
    entry.mapping = com::makeObject<clsKeyMap>();
    entry.mapping->setOldKey(oldKey);
    entry.mapping->setNewKey(newKey);
    const auto position = int32_t(m_entries.size());
    m_entries.push_back(entry);
    if (entry.kind == KeyKind::Number)
        m_positionByNumber.insert(entry.number, position);
    else if (entry.kind == KeyKind::Text)
        m_positionByText.insert(folded, position);
    // The first mapping wins: after 5 to 9 and then 7 to 9, the old key for 9 is still 5.
    if (!m_oldKeyByNewKey.contains(newKey))
        m_oldKeyByNewKey.insert(newKey, oldKey);
    return entry.mapping;
}

int32_t clsKeys::positionOf(const QString& text) const {
    if (const std::optional<int32_t> number = decimalNumber(text))
        return m_positionByNumber.value(*number, -1);
    return m_positionByText.value(win::caseFoldedKey(text), -1);
}

// The strict lookup behind remove: an unknown key text, a position out of range and an unusable
// index type each raise an error number of their own.
size_t clsKeys::positionNamed(const com::Variant& vntIndexKey) const {
    const com::Variant& index = vntIndexKey.value();
    if (index.isString()) {
        const int32_t position = positionOf(index.toString());
        if (position < 0)
            throw com::Error(com::kErrInvalidProcedureCall);
        return size_t(position);
    }
    if (!index.isNumeric() && index.type() != com::VarType::Boolean && index.type() != com::VarType::Date)
        throw com::Error(com::kErrTypeMismatch);
    const int32_t position = index.toLong();
    if (position < 1 || position > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return size_t(position - 1);
}

com::Ptr<clsKeyMap> clsKeys::item(const com::Variant& vntIndexKey) const {
    const com::Variant& index = vntIndexKey.value();
    if (index.isString()) {
        const int32_t position = positionOf(index.toString());
        // An unknown key text gives an empty pointer here, where positionNamed would raise.
        return position < 0 ? com::Ptr<clsKeyMap>() : m_entries[size_t(position)].mapping;
    }
    // A position outside the map is an absence; any other failure (an index that is no
    // position) is raised with its reason.
    if (index.isNumeric() && (index.toLong() < 1 || index.toLong() > count()))
        return {};
    try {
        return m_entries[positionNamed(vntIndexKey)].mapping;
    } catch (const com::Error& e) {
        throw com::Error(e.number(), QStringLiteral("clsKeys"),
                         QStringLiteral("The key map cannot be read by the index given (%1).").arg(e.description()));
    }
}

std::optional<int32_t> clsKeys::newKeyFor(const QString& text) const {
    const int32_t position = positionOf(text);
    if (position < 0)
        return std::nullopt;
    return m_entries[size_t(position)].mapping->newKey();
}

std::optional<int32_t> clsKeys::newKeyFor(int32_t oldKey) const {
    const auto it = m_positionByNumber.constFind(oldKey);
    if (it == m_positionByNumber.constEnd())
        return std::nullopt;
    return m_entries[size_t(it.value())].mapping->newKey();
}

// The position is resolved first, so an index that names nothing raises before any change.
void clsKeys::remove(const com::Variant& vntIndexKey) {
    const auto position = int32_t(positionNamed(vntIndexKey));
    m_entries.erase(m_entries.begin() + position);
    m_positionByText.removeIf([position](const auto& entry) { return entry.value() == position; });
    // An entry does not keep its key text, so the text index cannot be rebuilt and is shifted in
    // place. With position 1 removed, a text at 2 moves to 1.
    for (auto it = m_positionByText.begin(); it != m_positionByText.end(); ++it)
        if (it.value() > position)
            --it.value();
    rebuildIndexes();
}

void clsKeys::truncate(int32_t count) {
    if (count >= this->count())
        return;
    m_entries.resize(size_t(count));
    // Cutting the tail moves no remaining mapping, so the text index only loses positions from
    // `count` on and needs no shifting.
    m_positionByText.removeIf([count](const auto& entry) { return entry.value() >= count; });
    rebuildIndexes();
}

// Leaves the text index alone, so the caller must have corrected that one itself. Walking in
// insertion order keeps the first mapping of a new key the winner, as add does.
void clsKeys::rebuildIndexes() {
    m_positionByNumber.clear();
    m_oldKeyByNewKey.clear();
    for (size_t position = 0; position < m_entries.size(); ++position) {
        const Entry& entry = m_entries[position];
        if (entry.kind == KeyKind::Number)
            m_positionByNumber.insert(entry.number, int32_t(position));
        if (!m_oldKeyByNewKey.contains(entry.mapping->newKey()))
            m_oldKeyByNewKey.insert(entry.mapping->newKey(), entry.mapping->oldKey());
    }
}

// The list of mappings is copied, so later additions and removals do not disturb an enumeration
// already under way.
com::Ptr<com::Dispatchable> clsKeys::newEnum() const {
    std::vector<com::Variant> values;
    values.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        values.emplace_back(entry.mapping);
    return com::makeObject<com::VariantEnumerator>(std::move(values));
}

std::optional<int32_t> clsKeys::firstOldKeyFor(int32_t newKey) const {
    const auto it = m_oldKeyByNewKey.constFind(newKey);
    if (it == m_oldKeyByNewKey.constEnd())
        return std::nullopt;
    return it.value();
}

}  // namespace datatransport
