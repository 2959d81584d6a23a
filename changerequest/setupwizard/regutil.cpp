/*
 * Reads text settings from the registry: the two named readers go through readMachineValue, which
 * puts the base key in front and asks queryValue, and both steps cut the text at its first NUL.
 */
#include "regutil.h"

namespace setupwizard::regutil {
namespace {

const QString kBaseKey = QStringLiteral("Software\\Sefton Software");
constexpr win::REGSAM kAccess = 0x2003F;

bool readMachineValue(const QString& key, const QString& valueName, QString& value) {
    QString read;
    const bool found = queryValue(win::HKEY_LOCAL_MACHINE, kBaseKey + u'\\' + key, valueName, read);
    // Written even when nothing was found: queryValue has then cleared the text, so the caller's
    // old value is gone.
    value = trimAtNull(read);
    return found;
}

}  // namespace

bool readRegBaseRegInfo(QString& value) { return readMachineValue(QStringLiteral("Common"), QStringLiteral("SDLCCommonDir"), value); }

bool readVeltraInstallDir(QString& value) {
    return readMachineValue(QStringLiteral("Veltra\\4.0"), QStringLiteral("InstallDirectory"), value);
}

bool queryValue(win::HKEY hive, const QString& keyPath, const QString& valueName, QString& result) {
    win::HKEY key{};
    if (win::regOpenKeyEx(hive, keyPath, 0, kAccess, &key) != win::ERROR_SUCCESS) {
        result.clear();
        return false;
    }
    win::RegValue value;
    const bool read = win::regGetValue(key, valueName, &value) == win::ERROR_SUCCESS;
    // Closed before the outcome is looked at, so the failure path below releases the key too.
    win::regCloseKey(key);
    if (!read) {
        result.clear();
        return false;
    }
    if (value.type() == win::REG_SZ)
        result = trimAtNull(value.text());
    else if (value.type() == win::REG_DWORD && value.toDword())
        result = QString::number(*value.toDword());
    return true;
}

QString trimAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // A NUL at index 2 keeps the two characters before it.
    return nul < 0 ? text : text.left(nul);
}

}  // namespace setupwizard::regutil
