/*
 * Reads and writes the user's registry settings, with RegQueryString as the one reader: the
 * preference and project getters pick a key and pass its result on. A failed read comes back as
 * false, which the getters that return a value turn into an empty string, "0" or false. The last
 * project's path takes two lookups, because the stored project key names the subkey that holds the
 * path.
 */
#include "usersettings.h"

namespace msprojectwiz::modReqMSPrj {

namespace {
constexpr qsizetype kValueBuffer = 1024;
}  // namespace

QString TrimAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

bool RegQueryString(win::HKEY root, const QString& path, const QString& name, QString& text) {
    const std::optional<win::RegValue> value = win::readValue(root, path, name);
    if (!value) {
        text.clear();
        return false;
    }
    if (value->isText()) {
        // Measured in local 8-bit bytes before the cut at NUL, so text behind a NUL counts too:
        // 1,023 bytes pass, 1,024 do not.
        if (value->text().toLocal8Bit().size() >= kValueBuffer) {
            text.clear();
            return false;
        }
        text = TrimAtNull(value->text());
    } else if (const auto number = value->toDword()) {
        // A DWORD 261 becomes "261", so a project key stored as a number still works as a subkey
        // name.
        text = QString::number(*number);
    }
    return true;
}

bool RegSetString(win::HKEY root, const QString& path, const QString& name, const QString& value) {
    if (!win::keyExists(root, path))
        return false;
    return win::writeString(root, path, name, value) == win::ERROR_SUCCESS;
}

bool GetPreference(const QString& name, QString& text) {
    const bool read = RegQueryString(win::HKEY_CURRENT_USER, settingskey::kPreferences, name, text);
    text = TrimAtNull(text);
    return read;
}

bool GetProjectSetting(const QString& projectKey, const QString& name, QString& text) {
    return RegQueryString(win::HKEY_CURRENT_USER, settingskey::kProjects + QLatin1Char('\\') + projectKey, name, text);
}

bool GetLastProjectKey(QString& key) { return GetPreference(QStringLiteral("LastProjectKey"), key); }

bool ReadLastProjectPath(QString& path) {
    QString key;
    if (!GetLastProjectKey(key))
        return false;
    const bool read = GetProjectSetting(key, QStringLiteral("Path"), path);
    path = TrimAtNull(path);
    return read;
}

QString GetLastProjectPath() {
    QString path;
    return ReadLastProjectPath(path) ? path : QString();
}

QString GetLastLoginID() {
    QString name;
    return RegQueryString(win::HKEY_CURRENT_USER, settingskey::kApplication, QStringLiteral("LastLoginID"), name)
               ? name
               : QString();
}

void SaveLastLoginID(const QString& name) {
    // The result is dropped: without the application key the login ID is simply not kept.
    RegSetString(win::HKEY_CURRENT_USER, settingskey::kApplication, QStringLiteral("LastLoginID"), name);
}

QString GetDesiredProjectVersion() {
    QString version;
    return GetPreference(QStringLiteral("MSProjectVersion"), version) ? version : QStringLiteral("0");
}

bool GetTraceRevisionsPreference() {
    QString value;
    return GetPreference(QStringLiteral("TraceRevisions"), value) && value == QLatin1String("1");
}

QString ScheduleApplicationClass(const QString& version) {
    // Only these two get a class of their own; "0" (no preference) and "9" alike fall through to
    // the plain name.
    if (version == QLatin1String("4_1") || version == QLatin1String("8"))
        return QStringLiteral("MSProject.Application.") + version;
    return QStringLiteral("MSProject.Application");
}

}  // namespace msprojectwiz::modReqMSPrj
