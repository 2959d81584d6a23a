/*
 * Keeps one current registry key, a hive plus a path, and reads, writes and lists what lies under
 * it. Choosing a hive closes the current key, so a path has to be set afterwards; both path
 * setters go through open(), which records the access and whether the key is usable. The value and
 * listing members check that state first and answer false without a key. Listing values reuses
 * getValue for each name, and both listings hand their results to fill(), which works on the
 * caller's collection late-bound.
 */
#include "repository/generalservices/regutil.h"

#include "vb/collection.h"

namespace repository {

namespace {

// Gives null both for a variant that holds no object and for an object of another class, so
// callers need a single test for a wrong argument.
com::Ptr<RegValue> regValueOf(const com::Variant& value) {
    if (!value.isObject())
        return {};
    const com::Ptr<com::Dispatchable> object = value.toObject();
    return com::Ptr<RegValue>(dynamic_cast<RegValue*>(object.get()));
}

// Fills the caller's collection (emptied first, so that one collection serves several keys)
// through its Count, Remove and Add members.
bool fill(com::Variant& collection, const std::vector<com::Variant>& items) {
    // assign() puts the new collection into the caller's variable, which is how an empty variable
    // passed to EnumKeys or EnumValues comes back holding one.
    if (!collection.isObject() || collection.isNothing())
        collection.assign(com::Variant(com::Ptr<com::Dispatchable>(vb::Collection::create())));
    const com::Ptr<com::Dispatchable> target = collection.toObject();
    // Removes from the end because indexes shift: with three items it removes 3, 2, 1, while
    // counting upwards would run past the shrinking end.
    for (int32_t n = com::getProperty(*target, "Count").toLong(); n > 0; --n)
        com::callMethod(*target, "Remove", n);
    for (const com::Variant& item : items)
        com::callMethod(*target, "Add", item);
    return true;
}

}  // namespace

bool RegUtil::setCurrHive(int32_t& hive) {
    const win::HKEY key = win::hkeyFromValue(hive);
    if (key != win::HKEY_CURRENT_USER && key != win::HKEY_LOCAL_MACHINE)
        return false;
    m_hive = key;
    // The old path was checked or created under the previous hive only, so it must be set again
    // before any read or write.
    m_open = false;
    return true;
}

bool RegUtil::open(const QString& path, bool writable) {
    // Cleared first, so a failed open leaves no current key instead of silently keeping the
    // previous one.
    m_open = false;
    const QString key = path.trimmed();
    if (key.isEmpty())
        return false;
    if (writable) {
        if (!win::RegKey::create(m_hive, key))
            return false;
    } else if (!win::keyExists(m_hive, key)) {
        return false;
    }
    m_path = key;
    m_writable = writable;
    m_open = true;
    return true;
}

bool RegUtil::setCurrPath(QString& path) {
    return open(path, true);
}

bool RegUtil::setCurrPathWithAccess(QString& path, int32_t access) {
    // Tests one bit: 0x20000 & 2 is 0 and opens for reading, while a combined 0x20002 would open
    // for writing and create the key.
    return open(path, (access & kAccessWrite) != 0);
}

bool RegUtil::getValue(com::Variant& value) {
    const com::Ptr<RegValue> target = regValueOf(value);
    if (!m_open || !target)
        return false;
    const std::optional<win::RegValue> stored = win::readValue(m_hive, m_path, target->valueName());
    if (!stored)
        return false;
    if (const std::optional<uint32_t> number = stored->toDword()) {
        // The bits are kept and only the sign is read anew: a stored 0xFFFFFFFF comes back as -1,
        // the reverse of the cast in addOrUpdateValue.
        target->setValue(com::Variant(int32_t(*number)));
        target->setDataType(int32_t(win::REG_DWORD));
    } else if (stored->isText()) {
        target->setValue(com::Variant(stored->text()));
        target->setDataType(int32_t(stored->type()));
    } else {
        // Data that is neither a DWORD nor text is refused before the caller's object is changed;
        // enumValues therefore leaves such entries out.
        return false;
    }
    return true;
}

bool RegUtil::addOrUpdateValue(com::Variant& value) {
    const com::Ptr<RegValue> source = regValueOf(value);
    if (!m_open || !m_writable || !source)
        return false;
    try {
        // Any DataType other than REG_DWORD is written as a string, so the number 7 with type 1 is
        // stored as "7".
        const win::RegValue stored = source->dataType() == int32_t(win::REG_DWORD)
            ? win::RegValue::dword(uint32_t(source->value().toLong()))
            : win::RegValue::string(source->value().toString());
        return win::writeValue(m_hive, m_path, source->valueName(), stored) == win::ERROR_SUCCESS;
    } catch (const com::Error&) {
        return false;  // a Value that is no number for a DWORD
    }
}

bool RegUtil::enumKeys(com::Variant& collection) {
    if (!m_open)
        return false;
    // Names are gathered before fill() touches the collection, so a call without a current key
    // leaves the caller's items alone.
    std::vector<com::Variant> names;
    for (const QString& name : win::subKeyNames(m_hive, m_path))
        names.emplace_back(name);
    return fill(collection, names);
}

bool RegUtil::enumValues(com::Variant& collection) {
    if (!m_open)
        return false;
    std::vector<com::Variant> values;
    for (const QString& name : win::valueNames(m_hive, m_path)) {
        // A new object for each name, since the collection holds references; one shared RegValue
        // would make every item show the last value read.
        const auto entry = com::makeObject<RegValue>();
        entry->setValueName(name);
        com::Variant ref{com::Ptr<com::Dispatchable>(entry)};
        if (getValue(ref))
            values.push_back(ref);
    }
    return fill(collection, values);
}

const com::DispatchTable& RegUtil::dispatchTable() {
    static const auto table = serviceTable<RegUtil>()
        .method("SetCurrHive", &RegUtil::setCurrHive)
        .method("SetCurrPath", &RegUtil::setCurrPath)
        .method("SetCurrPathWithAccess", &RegUtil::setCurrPathWithAccess)
        .method("GetValue", &RegUtil::getValue)
        .method("AddOrUpdateValue", &RegUtil::addOrUpdateValue)
        .method("EnumKeys", &RegUtil::enumKeys)
        .method("EnumValues", &RegUtil::enumValues);
    return table;
}

}  // namespace repository
