/*
 * Reads the program's settings from the registry and puts a default or an empty result in place of
 * missing ones. The Bin and help folders are both derived from the install folder, so its length
 * limit and its cut at a null character apply to them too.
 */
#include "regutil.h"

#include "win/registry.h"

namespace createprojfrombl::RegUtil {
namespace {

const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0");
const QString kPreferencesKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Preferences");
const QString kProgramKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\VlCreateProjFromBL");
const QString kDefaultCreationLogin = QStringLiteral("BaselineImport");
constexpr qsizetype kValueBuffer = 1024;

QString trimNull(const QString& text) {
    // Text after the first null character is dropped; text without one is returned whole.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace

std::optional<QString> ReadVeltraInstallDir() {
    const std::optional<QString> value = win::readString(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"));
    // The length is tested before the cut, so 1023 characters is the longest value taken, even if
    // a null character would shorten a longer one.
    if (!value || value->size() >= kValueBuffer)
        return std::nullopt;
    return trimNull(*value);
}

std::optional<QString> GetVeltraBinDirectory() {
    const std::optional<QString> folder = ReadVeltraInstallDir();
    if (!folder)
        return std::nullopt;
    return *folder + QStringLiteral("/Bin");
}

bool EnterpriseDBCreationAllowed() {
    const std::optional<std::uint32_t> value =
        win::readDword(win::HKEY_CURRENT_USER, kPreferencesKey, QStringLiteral("EnterpriseDatabaseCreation"));
    // A value that cannot be read as a 32-bit number allows creation as well.
    return !value || *value != 0;
}

QString CreationLogin() {
    const std::optional<QString> value = win::readString(win::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("CreationLogin"));
    // A blank login counts as missing.
    return value && !value->trimmed().isEmpty() ? value->trimmed() : kDefaultCreationLogin;
}

QString GetHelpFolder() {
    const std::optional<QString> folder = ReadVeltraInstallDir();
    return folder ? *folder + QStringLiteral("/HELP") : QString();
}

}  // namespace createprojfrombl::RegUtil
