#pragma once

#include "repository/generalservices/regvalue.h"
#include "win/registry.h"

namespace repository {

// VlGeneralServices.RegUtil: a current hive (HKEY_CURRENT_USER 0x80000001, HKEY_LOCAL_MACHINE
// 0x80000002) and key, and the values and sub-keys of that key, over the registry stand-in.
// Every member answers False instead of raising.
class RegUtil final : public ServiceObject<RegUtil> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.RegUtil";

    static constexpr int32_t kAccessWrite = 2;        // KEY_SET_VALUE
    static constexpr int32_t kAccessRead = 0x20000;   // READ_CONTROL, as callers pass it

    bool setCurrHive(int32_t& hive);
    // Opens the key for reading and writing, creating it when missing.
    bool setCurrPath(QString& path);
    // 0x20000: the key must exist and is read only; 2: opened for writing, created when missing.
    bool setCurrPathWithAccess(QString& path, int32_t access);
    // Fills Value and DataType of the RegValue for its ValueName; False when missing.
    bool getValue(com::Variant& value);
    // Writes the RegValue's Value under its ValueName: DataType 4 as a DWORD, 1 as a text
    // (a number Value without DataType set stays a text); False on a read-only key.
    bool addOrUpdateValue(com::Variant& value);
    // Fills the collection with the sub-key names (emptied first; a new Collection when the
    // variable holds none).
    bool enumKeys(com::Variant& collection);
    // The same with one RegValue per value of the key, in creation order.
    bool enumValues(com::Variant& collection);

    static const com::DispatchTable& dispatchTable();

private:
    bool open(const QString& path, bool writable);

    win::HKEY m_hive = win::HKEY_CURRENT_USER;
    QString m_path;
    bool m_open = false;
    bool m_writable = false;
};

}  // namespace repository
