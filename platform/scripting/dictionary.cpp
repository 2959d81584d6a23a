/*
 * Keeps items under mixed-type keys in insertion order by pairing a vector of entries with a hash
 * index from normalized key to vector position. keyOf does the normalizing, and each lookup goes
 * through it, so it alone decides which keys are equal. Removal only marks an entry dead, which
 * keeps the other positions valid, and compact later drops the dead ones and rebuilds the index.
 * The index therefore holds exactly the live entries, and its size is the count. dispatchTable
 * exposes these methods to automation callers.
 */
#include "scripting/dictionary.h"

#include "com/enumerator.h"
#include "com/error.h"

#include <QHashFunctions>

namespace scripting {

namespace {

// The kind takes part in key equality, so True, the number 1 and the text "1" are three different
// keys.
enum KeyKind : uint8_t { EmptyKey, NullKey, NumberKey, BooleanKey, DateKey, TextKey, ObjectKey, ErrorKey };

[[noreturn]] void raise(int32_t number) { throw com::Error(number, QStringLiteral("Scripting.Dictionary"), {}); }

}  // namespace

// Must agree with Key's equality: equal keys have to hash alike. Text and object keys leave out
// the kind, which can at worst cause a collision that the comparison then settles.
size_t qHash(const Dictionary::Key& key, size_t seed) noexcept {
    switch (key.kind) {
    case TextKey:
        return ::qHash(key.text, seed);
    case ObjectKey:
        return ::qHash(key.identity, seed);
    default:
        return qHashMulti(seed, key.kind, key.number);
    }
}

Dictionary::Key Dictionary::keyOf(const com::Variant& key) const {
    const com::Variant& v = key.value();
    Key k;
    switch (v.type()) {
    case com::VarType::Empty:
        k.kind = EmptyKey;
        break;
    case com::VarType::Null:
        k.kind = NullKey;
        break;
    case com::VarType::Boolean:
        k.kind = BooleanKey;
        k.number = v.toBool() ? 1 : 0;
        break;
    case com::VarType::Date:
        k.kind = DateKey;
        k.number = v.toDate().days;
        break;
    case com::VarType::String:
        k.kind = TextKey;
        // In both modes other than binary the folded text is the key, so "Ab" and "AB" both become
        // "ab"; the entry itself keeps the caller's spelling.
        k.text = m_compareMode == BinaryCompare ? v.toString() : v.toString().toCaseFolded();
        break;
    case com::VarType::Object:
        k.kind = ObjectKey;
        k.identity = v.toObject().identity();
        break;
    case com::VarType::Error:
        k.kind = ErrorKey;
        k.number = v.errorCode();
        break;
    default:
        if (!v.isNumeric())
            raise(com::kErrTypeMismatch);  // arrays and the like are no keys
        k.kind = NumberKey;
        k.number = v.toDouble() + 0.0;  // -0 and 0 are one key
        break;
    }
    return k;
}

qsizetype Dictionary::append(Key normalized, const com::Variant& key, const com::Variant& item) {
    const qsizetype position = qsizetype(m_entries.size());
    m_entries.push_back(Entry{key.value(), item.value()});
    m_index.insert(std::move(normalized), position);
    return position;
}

void Dictionary::add(const com::Variant& key, const com::Variant& item) {
    const qsizetype before = m_index.size();
    // The subscript inserts a missing key with position 0, which is corrected below. An unchanged
    // size means the key was there, and then nothing has been altered when the error is raised.
    qsizetype& slot = m_index[keyOf(key)];  // one lookup: a new key grows the index
    if (m_index.size() == before)
        raise(com::kErrKeyAlreadyAssociated);
    slot = qsizetype(m_entries.size());
    m_entries.push_back(Entry{key.value(), item.value()});
}

com::Variant Dictionary::item(const com::Variant& key) {
    Key k = keyOf(key);
    if (const auto it = m_index.constFind(k); it != m_index.cend())
        return m_entries[size_t(*it)].item;
    // Reading a missing key changes the dictionary: the count grows by one. Use find where that
    // must not happen.
    append(std::move(k), key, com::Variant());
    return com::Variant();
}

void Dictionary::setItem(const com::Variant& key, const com::Variant& item) {
    Key k = keyOf(key);
    if (const auto it = m_index.constFind(k); it != m_index.cend())
        m_entries[size_t(*it)].item = item.value();
    else
        append(std::move(k), key, item);
}

const com::Variant* Dictionary::find(const com::Variant& key) const {
    const auto it = m_index.constFind(keyOf(key));
    return it == m_index.cend() ? nullptr : &m_entries[size_t(*it)].item;
}

void Dictionary::setKey(const com::Variant& oldKey, const com::Variant& newKey) {
    const Key from = keyOf(oldKey);
    Key to = keyOf(newKey);
    const auto it = m_index.constFind(from);
    if (it == m_index.cend())
        raise(com::kErrInvalidProcedureCall);
    // In text mode, renaming "a" to "A" comes here: only the stored spelling changes. Without this
    // case the test below would report the key as a duplicate of itself.
    if (from == to) {  // the same key in other case or type: the entry keeps its place
        m_entries[size_t(*it)].key = newKey.value();
        return;
    }
    if (m_index.contains(to))
        raise(com::kErrKeyAlreadyAssociated);
    // The position is copied out first because erasing invalidates the iterator.
    const qsizetype position = *it;
    m_index.erase(it);
    m_entries[size_t(position)].key = newKey.value();
    m_index.insert(std::move(to), position);
}

bool Dictionary::exists(const com::Variant& key) const { return m_index.contains(keyOf(key)); }

void Dictionary::remove(const com::Variant& key) {
    const auto it = m_index.constFind(keyOf(key));
    if (it == m_index.cend())
        raise(com::kErrInvalidProcedureCall);
    Entry& entry = m_entries[size_t(*it)];
    m_index.erase(it);
    // Clears the key and item but leaves the slot, since later entries' positions in the index
    // still count it.
    entry = Entry{{}, {}, false};
    // Compacts only when more than 16 entries are dead and they outnumber the live ones, so the
    // cost is spread over many removals. Of 40 entries, removing 20 leaves 20 dead and 20 live,
    // which is not enough; the 21st removal compacts.
    if (++m_dead > 16 && m_dead > m_index.size())
        compact();
}

// Moves entries to new positions, so pointers from find and positions taken earlier no longer
// hold. Recomputing the keys gives the same ones as before, because the compare mode cannot change
// while entries exist.
void Dictionary::compact() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.live; });
    m_dead = 0;
    m_index.clear();
    m_index.reserve(qsizetype(m_entries.size()));
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(keyOf(m_entries[i].key), qsizetype(i));
}

void Dictionary::removeAll() {
    m_entries.clear();
    m_index.clear();
    m_dead = 0;
}

std::vector<com::Variant> Dictionary::keyList() const {
    std::vector<com::Variant> result;
    result.reserve(m_index.size());
    for (const Entry& e : m_entries)
        if (e.live)
            result.push_back(e.key);
    return result;
}

com::SafeArray Dictionary::keys() const { return com::SafeArray::fromVector(keyList()); }

com::SafeArray Dictionary::items() const {
    std::vector<com::Variant> result;
    result.reserve(m_index.size());
    for (const Entry& e : m_entries)
        if (e.live)
            result.push_back(e.item);
    return com::SafeArray::fromVector(std::move(result));
}

void Dictionary::setCompareMode(int32_t mode) {
    // Stored keys were normalized under the current mode, so a change with entries present would
    // leave the index unable to find them.
    if (!m_index.isEmpty() || mode < BinaryCompare || mode > DatabaseCompare)
        raise(com::kErrInvalidProcedureCall);
    m_compareMode = mode;
}

int32_t Dictionary::hashVal(const com::Variant& key) const {
    const Key k = keyOf(key);
    QString text;
    switch (k.kind) {
    case TextKey:
        text = k.text;
        break;
    // Both leave the text empty, so Empty and Null share the start value as their hash, returned
    // as -2128831035, though they are different keys.
    case EmptyKey:
    case NullKey:
        break;
    case ObjectKey:
        text = QString::number(quintptr(k.identity), 16);
        break;
    default:
        text = key.value().toString();
        break;
    }
    uint32_t hash = 2166136261u;
    // Each UTF-16 unit is mixed in whole, not byte by byte, and the unsigned product wraps at 32
    // bits. "a" gives 0xE40C292C, returned as -468965076.
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return int32_t(hash);
}

com::Ptr<com::Dispatchable> Dictionary::newEnum() const { return com::makeObject<com::VariantEnumerator>(keyList()); }

namespace {
// Assigning an object stores it the same way as assigning a plain value.
void setItemObject(Dictionary& d, const com::Variant& key, const com::Variant& item) { d.setItem(key, item); }
}  // namespace

const com::DispatchTable& Dictionary::dispatchTable() {
    // Built once, on the first call, and shared by all dictionaries. Item is also the default
    // member, and Key has only an assigning form.
    static const auto table = com::DispatchTable::of<Dictionary>(QStringLiteral("Dictionary"))
        .get("Item", &Dictionary::item, com::kDispIdValue)
        .let("Item", &Dictionary::setItem)
        .set("Item", &setItemObject)
        .method("Add", &Dictionary::add)
        .get("Count", &Dictionary::count)
        .method("Exists", &Dictionary::exists)
        .method("Items", &Dictionary::items)
        .let("Key", &Dictionary::setKey)
        .method("Keys", &Dictionary::keys)
        .method("Remove", &Dictionary::remove)
        .method("RemoveAll", &Dictionary::removeAll)
        .get("CompareMode", &Dictionary::compareMode)
        .let("CompareMode", &Dictionary::setCompareMode)
        .method("_NewEnum", &Dictionary::newEnum, com::kDispIdNewEnum)
        .get("HashVal", &Dictionary::hashVal);
    return table;
}

}  // namespace scripting
