/*
 * Translates between a path-map variable and its folder list by reading the values under one
 * registry key. One direction is a single query by name, the other walks the values until the data
 * matches. Each call opens the key anew through ReadKey and keeps nothing afterwards. A key or
 * value that is not there gives an empty string, while an exception goes to ModCommon::RaiseError.
 */
#include "morvanepathmap.h"

#include "modcommon.h"

#include "win/codepage.h"
#include "win/registry.h"

#include <QByteArray>

#include <vector>

namespace vlmorvaneconduit {

namespace {

// A key opened for reading, closed on every path.
class ReadKey {
public:
    // A failure to open is kept in m_open and not thrown, so callers must test isOpen before they
    // use the handle.
    ReadKey() { m_open = win::regOpenKeyEx(win::HKEY_CURRENT_USER, QString::fromLatin1(MorvanePathMap::kPathMapKey), 0,
                                           win::KEY_READ, &m_key) == win::ERROR_SUCCESS; }
    ~ReadKey() {
        if (m_open) {
            win::regCloseKey(m_key);
        }
    }
    ReadKey(const ReadKey&) = delete;
    ReadKey& operator=(const ReadKey&) = delete;
    bool isOpen() const { return m_open; }
    win::HKEY handle() const { return m_key; }

private:
    win::HKEY m_key = win::HKEY::Null;
    bool m_open = false;
};

// The returned data without its terminating NUL.
QString textOf(const std::vector<std::uint8_t>& buffer, win::DWORD size) {
    // The size counts the NUL, so the five bytes of "C:\A" give length 4. Size 0 must not become
    // -1, which QByteArray takes as "measure up to the NUL".
    const auto length = size > 0 ? static_cast<qsizetype>(size) - 1 : 0;
    return win::fromAnsi(QByteArray(reinterpret_cast<const char*>(buffer.data()), length));
}

}  // namespace

QString MorvanePathMap::GetActualPath(QString& virtualPath) {
    try {
        const ReadKey key;
        if (!key.isOpen()) {
            return QString();
        }
        std::vector<std::uint8_t> data(kBufferCharacters);
        win::DWORD type = 0;
        win::DWORD size = kBufferCharacters;
        if (win::regQueryValueEx(key.handle(), virtualPath, &type, data.data(), &size) != win::ERROR_SUCCESS) {
            return QString();
        }
        return textOf(data, size);
    } catch (...) {
        ModCommon::RaiseError(sourceOf("MorvanePathmap", "GetActualPath"), resourceString(390), describeCurrentFailure());
    }
}

QString MorvanePathMap::GetVirtualPath(QString& actualPath) {
    try {
        const ReadKey key;
        if (!key.isOpen()) {
            return QString();
        }
        std::vector<char> name(kBufferCharacters);
        std::vector<std::uint8_t> data(kBufferCharacters);
        for (win::DWORD index = 0;; ++index) {
            // Both sizes are in-out: the call overwrites them with the lengths found, so they go
            // back to full capacity before each value.
            win::DWORD nameSize = kBufferCharacters;
            win::DWORD dataSize = kBufferCharacters;
            win::DWORD type = 0;
            if (win::regEnumValue(key.handle(), index, name.data(), &nameSize, &type, data.data(), &dataSize) !=
                win::ERROR_SUCCESS) {
                return QString();
            }
            if (textOf(data, dataSize) == actualPath) {
                // Unlike the data size, the returned name size leaves out the NUL, so nothing is
                // cut off.
                return win::fromAnsi(QByteArray(name.data(), static_cast<qsizetype>(nameSize)));
            }
        }
    } catch (...) {
        ModCommon::RaiseError(sourceOf("MorvanePathmap", "GetVirtualPath"), resourceString(395), describeCurrentFailure());
    }
}

const com::DispatchTable& MorvanePathMap::dispatchTable() {
    static const auto table = com::DispatchTable::of<MorvanePathMap>(QStringLiteral("MorvanePathMap"))
                                  .method("GetActualPath", &MorvanePathMap::GetActualPath)
                                  .method("GetVirtualPath", &MorvanePathMap::GetVirtualPath);
    return table;
}

}  // namespace vlmorvaneconduit
