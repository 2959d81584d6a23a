#include "win/registry.h"

namespace win {
namespace {

// Runs `use` on `subKey` of `key` opened with `access`.
template <typename Use>
LSTATUS withKey(HKEY key, const QString& subKey, REGSAM access, bool create, Use use) {
    LSTATUS status = ERROR_SUCCESS;
    const RegKey opened = create ? RegKey::create(key, subKey, access, &status)
                                 : RegKey::open(key, subKey, access, &status);
    if (!opened)
        return status;
    return use(opened.handle());
}

}  // namespace

std::optional<RegValue> readValue(HKEY key, const QString& subKey, const QString& valueName, LSTATUS* status) {
    RegValue value;
    const LSTATUS s =
        withKey(key, subKey, KEY_QUERY_VALUE, false, [&](HKEY k) { return regGetValue(k, valueName, &value); });
    if (status)
        *status = s;
    if (s != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<QString> readString(HKEY key, const QString& subKey, const QString& valueName, LSTATUS* status) {
    const std::optional<RegValue> value = readValue(key, subKey, valueName, status);
    if (!value || (value->type() != REG_SZ && value->type() != REG_EXPAND_SZ))
        return std::nullopt;
    return value->text();
}

std::optional<std::uint32_t> readDword(HKEY key, const QString& subKey, const QString& valueName) {
    const std::optional<RegValue> value = readValue(key, subKey, valueName);
    return value ? value->toDword() : std::nullopt;
}

std::optional<std::uint64_t> readQword(HKEY key, const QString& subKey, const QString& valueName) {
    const std::optional<RegValue> value = readValue(key, subKey, valueName);
    return value ? value->toQword() : std::nullopt;
}

std::optional<QStringList> readMultiString(HKEY key, const QString& subKey, const QString& valueName) {
    const std::optional<RegValue> value = readValue(key, subKey, valueName);
    if (!value || value->type() != REG_MULTI_SZ)
        return std::nullopt;
    return value->strings();
}

std::optional<QByteArray> readBinary(HKEY key, const QString& subKey, const QString& valueName) {
    const std::optional<RegValue> value = readValue(key, subKey, valueName);
    if (!value || value->isText())
        return std::nullopt;
    return value->bytes();
}

LSTATUS writeValue(HKEY key, const QString& subKey, const QString& valueName, const RegValue& value) {
    return withKey(key, subKey, KEY_SET_VALUE, true, [&](HKEY k) { return regPutValue(k, valueName, value); });
}

LSTATUS writeString(HKEY key, const QString& subKey, const QString& valueName, const QString& text, DWORD type) {
    return writeValue(key, subKey, valueName, RegValue::string(text, type));
}

LSTATUS writeDword(HKEY key, const QString& subKey, const QString& valueName, std::uint32_t value) {
    return writeValue(key, subKey, valueName, RegValue::dword(value));
}

LSTATUS writeQword(HKEY key, const QString& subKey, const QString& valueName, std::uint64_t value) {
    return writeValue(key, subKey, valueName, RegValue::qword(value));
}

LSTATUS writeMultiString(HKEY key, const QString& subKey, const QString& valueName, const QStringList& strings) {
    return writeValue(key, subKey, valueName, RegValue::multiString(strings));
}

LSTATUS writeBinary(HKEY key, const QString& subKey, const QString& valueName, const QByteArray& bytes,
                    DWORD type) {
    return writeValue(key, subKey, valueName, RegValue::binary(bytes, type));
}

LSTATUS deleteValue(HKEY key, const QString& subKey, const QString& valueName) {
    return withKey(key, subKey, KEY_SET_VALUE, false, [&](HKEY k) { return regDeleteValue(k, valueName); });
}

bool keyExists(HKEY key, const QString& subKey, LSTATUS* status) { return bool(RegKey::open(key, subKey, KEY_READ, status)); }

bool valueExists(HKEY key, const QString& subKey, const QString& valueName) {
    return readValue(key, subKey, valueName).has_value();
}

}  // namespace win
