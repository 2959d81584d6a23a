#include "debuggernotification.h"

#include "win/registry.h"

#include <array>

namespace vlproxy {

namespace {

QString text(const char16_t* value) { return QString::fromUtf16(value); }

}  // namespace

bool setVisualNotification(uint32_t value) {
    win::HKEY key{};
    if (win::regOpenKeyEx(win::HKEY_LOCAL_MACHINE, text(kDebuggerKey), 0, win::KEY_SET_VALUE, &key) != win::ERROR_SUCCESS)
        return false;
    const std::array<uint8_t, 4> bytes = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    const bool written = win::regSetValueEx(key, text(kVisualNotification), win::REG_DWORD, bytes.data(),
                                            win::DWORD(bytes.size())) == win::ERROR_SUCCESS;
    win::regFlushKey(key);
    win::regCloseKey(key);
    return written;
}

bool canReadVisualNotification() {
    win::HKEY key{};
    if (win::regOpenKeyEx(win::HKEY_LOCAL_MACHINE, text(kDebuggerKey), 0, win::KEY_QUERY_VALUE, &key) != win::ERROR_SUCCESS)
        return false;
    std::array<uint8_t, 2048> buffer{};
    win::DWORD type = 0;
    win::DWORD size = win::DWORD(buffer.size());
    const bool read = win::regQueryValueEx(key, text(kVisualNotification), &type, buffer.data(), &size) == win::ERROR_SUCCESS;
    win::regCloseKey(key);
    return read;
}

}  // namespace vlproxy
