#pragma once

// The registry stand-in.
//
// Each hive is a SQLite file in the registry folder: the environment variable
// VL_REGISTRY_DIR, else $XDG_CONFIG_HOME/veltra/registry (~/.config/...):
//   HKEY_LOCAL_MACHINE → machine.db, HKEY_CURRENT_USER → user.db,
//   HKEY_USERS → users.db (a hive of its own; HKEY_CURRENT_USER is not one of
//   its subkeys).
// HKEY_CLASSES_ROOT is a view: HKCU\Software\Classes over
// HKLM\Software\Classes. Reads and enumerations see the user's keys and values
// first, then the machine's. Writes through an HKCR handle go to the user's
// copy of the key when it exists there, otherwise to the machine's (a new key
// created under HKCR is created under HKLM\Software\Classes), as on Windows.
//
// Key and value names compare without regard to case (the case written first
// is kept); subkeys and values enumerate in the order they were created.
// Paths use "\" only ("/" is an ordinary character). A leading "\" or an empty
// segment fails with ERROR_BAD_PATHNAME; one trailing "\" is ignored; a segment
// longer than 255 characters (a value name longer than 16383) fails with
// ERROR_INVALID_PARAMETER; an unknown handle with ERROR_INVALID_HANDLE; a
// handle whose key was deleted with ERROR_KEY_DELETED.
//
// Values: string types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are stored as
// text without terminator, every other type as its raw bytes. The byte-level
// calls (regQueryValueEx, regSetValueEx, the char* regEnum* forms) work as the
// "A" functions: texts in the configured ANSI code page (win::currentLocale()
// .codePage, default 1252) with a terminating NUL (REG_MULTI_SZ: each string
// NUL-terminated, then one more NUL).
//
// Access: handles opened with a mask lacking KEY_QUERY_VALUE cannot read
// values, lacking KEY_SET_VALUE cannot write or delete them, lacking
// KEY_ENUMERATE_SUB_KEYS cannot enumerate subkeys (ERROR_ACCESS_DENIED).
// Creating subkeys is not checked against the mask (as on Windows). A hive
// file that cannot be written gives ERROR_ACCESS_DENIED.
//
// Concurrency: every call is one SQLite transaction (WAL, busy timeout), so
// processes and threads writing the same hive at once lose nothing. Handles
// may be used from any thread.
//
// Omitted from the Win32 signatures: the reserved arguments, key classes,
// security attributes and last-write times. REG_OPTION_VOLATILE is accepted
// and treated as non-volatile.

#include "win/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace win {

using REGSAM = std::uint32_t;

// A key handle: a predefined root or a number given out by regOpenKeyEx /
// regCreateKeyEx (never a pointer). RegKey owns one.
enum class HKEY : std::uint32_t { Null = 0 };

inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};
inline constexpr HKEY HKEY_USERS{0x80000003u};

// The handle for a number as callers keep it (0x80000001, or as signed 32-bit).
constexpr HKEY hkeyFromValue(std::int64_t value) { return HKEY{static_cast<std::uint32_t>(value)}; }
constexpr std::uint32_t hkeyValue(HKEY key) { return static_cast<std::uint32_t>(key); }

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM DELETE_ACCESS = 0x00010000;  // DELETE
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// regCreateKeyEx options and dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Longest key name segment and value name, in characters.
inline constexpr int kMaxKeyNameLength = 255;
inline constexpr int kMaxValueNameLength = 16383;

// A typed value as stored.
class RegValue {
public:
    RegValue() = default;  // REG_NONE without data

    // REG_SZ or REG_EXPAND_SZ; REG_MULTI_SZ with the strings joined by '\0';
    // any other type: the ANSI text with one NUL as its bytes.
    static RegValue string(const QString& text, DWORD type = REG_SZ);
    static RegValue multiString(const QStringList& strings);
    static RegValue dword(std::uint32_t value);
    static RegValue qword(std::uint64_t value);
    // Raw bytes of any non-text type (REG_BINARY, REG_NONE, REG_DWORD, ...).
    static RegValue binary(const QByteArray& bytes, DWORD type = REG_BINARY);
    // From the bytes of a byte-level call (ANSI texts, terminators optional).
    static RegValue fromAnsiBytes(DWORD type, const QByteArray& bytes);

    DWORD type() const { return m_type; }
    bool isText() const;  // REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ

    // The text of a string type (REG_MULTI_SZ: the strings joined by '\0');
    // empty for other types.
    const QString& text() const { return m_text; }
    // REG_MULTI_SZ strings; a REG_SZ / REG_EXPAND_SZ as one string.
    QStringList strings() const;
    // Raw bytes of a non-text type; empty for text types.
    const QByteArray& bytes() const { return m_bytes; }
    // REG_DWORD (4 bytes, little-endian); nothing for another type or size.
    std::optional<std::uint32_t> toDword() const;
    // REG_QWORD (8 bytes), or a REG_DWORD widened.
    std::optional<std::uint64_t> toQword() const;
    // The bytes a byte-level read returns (texts in the ANSI code page with
    // their terminators).
    QByteArray toAnsiBytes() const;

    friend bool operator==(const RegValue&, const RegValue&) = default;

private:
    DWORD m_type = REG_NONE;
    QString m_text;
    QByteArray m_bytes;
};

// Counts of regQueryInfoKey; lengths in characters (names without NUL), data
// lengths in bytes of the byte-level form.
struct RegKeyInfo {
    DWORD subKeys = 0;
    DWORD maxSubKeyLength = 0;
    DWORD values = 0;
    DWORD maxValueNameLength = 0;
    DWORD maxValueLength = 0;
};

// ---- Win32-style calls ----------------------------------------------------

// Opens `subKey` below `key` (a null or empty subKey: a new handle to `key`
// itself; for a root, the root). ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS regOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result);
// Opens or creates `subKey` and every missing key on the way; `disposition`
// (optional) receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS regCreateKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result,
                       DWORD* disposition = nullptr);
// Closes an opened handle (roots: no effect, ERROR_SUCCESS).
LSTATUS regCloseKey(HKEY key);
// Makes the hive's committed changes durable on disk.
LSTATUS regFlushKey(HKEY key);

// Byte-level read (the "A" function). A null or empty name is the default
// value. data == nullptr with dataSize: the size needed, ERROR_SUCCESS.
// A buffer too small: ERROR_MORE_DATA, *dataSize = size needed, buffer not
// written. data without dataSize: ERROR_INVALID_PARAMETER.
LSTATUS regQueryValueEx(HKEY key, const QString& valueName, DWORD* type, std::uint8_t* data,
                        DWORD* dataSize);
// Byte-level write: `size` bytes of `data` of `type` (texts ANSI, terminator
// optional). Creates or replaces the value (a replaced value keeps its place).
LSTATUS regSetValueEx(HKEY key, const QString& valueName, DWORD type, const std::uint8_t* data, DWORD size);
LSTATUS regDeleteValue(HKEY key, const QString& valueName);
// Deletes `subKey` and its values; ERROR_ACCESS_DENIED when it has subkeys,
// ERROR_FILE_NOT_FOUND when missing; an empty subKey is refused
// (ERROR_INVALID_PARAMETER): a key is deleted through its parent.
LSTATUS regDeleteKey(HKEY key, const QString& subKey);
// Deletes `subKey` with everything below it; an empty subKey deletes the
// subkeys and values of `key` itself, keeping the key.
LSTATUS regDeleteTree(HKEY key, const QString& subKey);

// Subkey number `index` (creation order). Byte-level form: `nameSize` is the
// buffer size in characters, on success the length without NUL; too small:
// ERROR_MORE_DATA. Past the end: ERROR_NO_MORE_ITEMS.
LSTATUS regEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize);
LSTATUS regEnumKeyEx(HKEY key, DWORD index, QString* name);
// Value number `index` (creation order). Byte-level form: name as for
// regEnumKeyEx, type and data as for regQueryValueEx (each optional).
LSTATUS regEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, std::uint8_t* data,
                     DWORD* dataSize);
LSTATUS regEnumValue(HKEY key, DWORD index, QString* name, RegValue* value);
LSTATUS regQueryInfoKey(HKEY key, RegKeyInfo* info);

// Typed (QString-level) read and write of one value of `key`.
LSTATUS regGetValue(HKEY key, const QString& valueName, RegValue* value);
LSTATUS regPutValue(HKEY key, const QString& valueName, const RegValue& value);

// ---- Owning handle --------------------------------------------------------

class RegKey {
public:
    RegKey() noexcept = default;
    explicit RegKey(HKEY owned) noexcept : m_key(owned) {}
    RegKey(RegKey&& other) noexcept : m_key(other.release()) {}
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() { close(); }

    // Open or create; on failure an empty RegKey and the code in `status`.
    static RegKey open(HKEY parent, const QString& subKey, REGSAM access = KEY_READ, LSTATUS* status = nullptr);
    static RegKey create(HKEY parent, const QString& subKey, REGSAM access = KEY_ALL_ACCESS,
                         LSTATUS* status = nullptr, DWORD* disposition = nullptr);

    bool isOpen() const { return m_key != HKEY::Null; }
    explicit operator bool() const { return isOpen(); }
    HKEY handle() const { return m_key; }
    HKEY release() noexcept;
    void close() noexcept;

private:
    HKEY m_key = HKEY::Null;
};

// ---- Typed helpers --------------------------------------------------------
// `subKey` names a key below `key` (empty: `key` itself). Readers give nothing
// when the key or value is missing or has another type, or the call failed
// (`status`, when given, tells which: ERROR_FILE_NOT_FOUND for a missing key
// or value, ERROR_SUCCESS for one of another type); writers create the key and
// return the Win32 code.

std::optional<RegValue> readValue(HKEY key, const QString& subKey, const QString& valueName, LSTATUS* status = nullptr);
// REG_SZ or REG_EXPAND_SZ (not expanded), whole (embedded NULs kept).
std::optional<QString> readString(HKEY key, const QString& subKey, const QString& valueName, LSTATUS* status = nullptr);
std::optional<std::uint32_t> readDword(HKEY key, const QString& subKey, const QString& valueName);
std::optional<std::uint64_t> readQword(HKEY key, const QString& subKey, const QString& valueName);
std::optional<QStringList> readMultiString(HKEY key, const QString& subKey, const QString& valueName);
// The raw bytes of a non-text value of any type.
std::optional<QByteArray> readBinary(HKEY key, const QString& subKey, const QString& valueName);

LSTATUS writeValue(HKEY key, const QString& subKey, const QString& valueName, const RegValue& value);
LSTATUS writeString(HKEY key, const QString& subKey, const QString& valueName, const QString& text,
                    DWORD type = REG_SZ);
LSTATUS writeDword(HKEY key, const QString& subKey, const QString& valueName, std::uint32_t value);
LSTATUS writeQword(HKEY key, const QString& subKey, const QString& valueName, std::uint64_t value);
LSTATUS writeMultiString(HKEY key, const QString& subKey, const QString& valueName, const QStringList& strings);
LSTATUS writeBinary(HKEY key, const QString& subKey, const QString& valueName, const QByteArray& bytes,
                    DWORD type = REG_BINARY);
LSTATUS deleteValue(HKEY key, const QString& subKey, const QString& valueName);

bool keyExists(HKEY key, const QString& subKey, LSTATUS* status = nullptr);
bool valueExists(HKEY key, const QString& subKey, const QString& valueName);
// Names in creation order; empty when the key is missing or the call failed.
QStringList subKeyNames(HKEY key, const QString& subKey, LSTATUS* status = nullptr);
QStringList valueNames(HKEY key, const QString& subKey);

// The folder holding the hive files for the current environment.
QString registryFolder();

// Where HKEY_CLASSES_ROOT stands: equal stamps mean that nothing was written to its two hives
// in between, by this process or another, and that the registry folder is the same. A caller
// keeps what it read through the view beside the stamp it read it at.
struct ClassesRootStamp {
    const void* userHive = nullptr;
    const void* machineHive = nullptr;
    qint64 userChanges = -1;
    qint64 machineChanges = -1;
    bool operator==(const ClassesRootStamp&) const = default;
};
LSTATUS classesRootStamp(ClassesRootStamp* stamp);

// The text of a registry call's failure: systemErrorText(status), naming the
// hive file for a damaged or unreadable one (ERROR_REGISTRY_CORRUPT,
// ERROR_REGISTRY_IO_FAILED: the file of the calling thread's last such failure).
QString registryErrorText(LSTATUS status);

}  // namespace win
