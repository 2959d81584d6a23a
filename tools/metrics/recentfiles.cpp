/*
 * Keeps up to four report paths as registry values of the current user and shows them in the
 * window. AddRecentFile reads the four slots, writes the ones that change and calls
 * LoadRecentFiles, which copies the used slots into the window's items. Only LoadRecentFiles
 * creates the key; the other functions just open it, so on a fresh account it has to run first.
 * Reading a slot has a side effect: GetMetricsValue writes "Empty" into a value that does not
 * exist yet.
 */
#include "recentfiles.h"

#include "metricsstate.h"
#include "metricstexts.h"
#include "metricswindow.h"

#include "win/codepage.h"
#include "win/errors.h"
#include "win/registry.h"

#include <array>

namespace metrics {

namespace {

constexpr int kSlots = 4;
constexpr win::DWORD kLoginBufferSize = 255;
const QString kEmpty = QStringLiteral("Empty");

QString slotName(int slot) {
    return QStringLiteral("Rep%1").arg(slot);
}

QString metricsKey() {
    return QString::fromLatin1(kMetricsKey);
}

}  // namespace

void SetMetricsValue(const QString& name, const QString& text) {
    win::RegKey key = win::RegKey::open(win::HKEY_CURRENT_USER, metricsKey(), win::KEY_ALL_ACCESS);
    if (!key)
        return;
    QByteArray data = win::toAnsi(text);
    // The NUL counts in the stored size, since GetMetricsValue drops the last byte unasked: "A" is
    // stored as two bytes.
    data.append('\0');
    win::regSetValueEx(key.handle(), name, win::REG_NONE, reinterpret_cast<const std::uint8_t*>(data.constData()),
                       win::DWORD(data.size()));
}

QString GetMetricsValue(const QString& name) {
    win::RegKey key = win::RegKey::open(win::HKEY_CURRENT_USER, metricsKey(), win::KEY_ALL_ACCESS);
    if (!key)
        return QStringLiteral("ERROR");
    win::DWORD size = 0;
    win::DWORD type = 0;
    // With no buffer this call only asks for the size.
    win::LSTATUS status = win::regQueryValueEx(key.handle(), name, &type, nullptr, &size);
    if (status == win::ERROR_FILE_NOT_FOUND) {
        const QByteArray data = win::toAnsi(kEmpty) + QByteArray(1, '\0');
        status = win::regSetValueEx(key.handle(), name, win::REG_NONE, reinterpret_cast<const std::uint8_t*>(data.constData()),
                                    win::DWORD(data.size()));
        // An empty result means the missing value could not be created; "ERROR" stands for a key
        // or value that could not be read.
        return status == win::ERROR_SUCCESS ? kEmpty : QString();
    }
    if (status != win::ERROR_SUCCESS)
        return QStringLiteral("ERROR");
    QByteArray data(qsizetype(size), '\0');
    status = win::regQueryValueEx(key.handle(), name, &type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
    if (status != win::ERROR_SUCCESS)
        return QStringLiteral("ERROR");
    data.truncate(qsizetype(size));
    data.chop(1);
    return win::fromAnsi(data);
}

QString GetLastLoginID() {
    win::RegKey key = win::RegKey::open(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), win::KEY_READ);
    if (!key)
        return {};
    QByteArray data(qsizetype(kLoginBufferSize), '\0');
    // A value longer than the buffer fails the query and gives an empty name.
    win::DWORD size = kLoginBufferSize;
    win::DWORD type = 0;
    if (win::regQueryValueEx(key.handle(), QStringLiteral("LastLoginID"), &type, reinterpret_cast<std::uint8_t*>(data.data()),
                             &size) != win::ERROR_SUCCESS)
        return {};
    data.truncate(qsizetype(size));
    if (data.endsWith('\0'))
        data.chop(1);
    return win::fromAnsi(data);
}

bool LoadRecentFiles(MetricsState& s) {
    bool opened = false;
    {
        win::RegKey key = win::RegKey::create(win::HKEY_CURRENT_USER, metricsKey(), win::KEY_ALL_ACCESS);
        opened = key.isOpen();
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString value = GetMetricsValue(slotName(slot));
        // The slot is read before the window is checked, so missing values are created even
        // without a window.
        if (value.trimmed() == kEmpty || !s.window)
            continue;
        // Item 0 appears with the first used slot; the paths are in items 1 to 4.
        s.window->recentFileItem(0).visible = true;
        RecentFileItem& item = s.window->recentFileItem(slot);
        item.visible = true;
        item.caption = s.text(res::kRecentPrefix) + QString::number(slot) + QLatin1Char(' ') + value;
    }
    return opened;
}

void AddRecentFile(MetricsState& s, const QString& path) {
    std::array<QString, kSlots + 1> slots;
    for (int i = 1; i <= kSlots; ++i)
        slots[size_t(i)] = GetMetricsValue(slotName(i));
    for (int i = 1; i <= kSlots; ++i) {
        const QString value = slots[size_t(i)].trimmed();
        if (value == path) {
            if (i == 1)
                return;
            // Adding C to A, B, C, D writes Rep3 = B and Rep2 = A, then Rep1 = C; D stays.
            for (int k = i; k >= 2; --k)
                SetMetricsValue(slotName(k), slots[size_t(k - 1)]);
            SetMetricsValue(slotName(1), slots[size_t(i)]);
            LoadRecentFiles(s);
            return;
        }
        // A new path takes the first free slot, not the front.
        if (value == kEmpty) {
            SetMetricsValue(slotName(i), path);
            LoadRecentFiles(s);
            return;
        }
    }
    // Full list: adding E to A, B, C, D gives E, A, B, C.
    for (int k = kSlots; k >= 2; --k)
        SetMetricsValue(slotName(k), slots[size_t(k - 1)]);
    SetMetricsValue(slotName(1), path);
    LoadRecentFiles(s);
}

}  // namespace metrics
