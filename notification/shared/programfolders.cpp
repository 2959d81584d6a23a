#include "notification/shared/programfolders.h"

#include <QDir>

namespace notification {

QString stateFolder(const QString& program) {
    const QString base = qEnvironmentVariableIsEmpty("XDG_STATE_HOME") ? QDir::home().filePath(QStringLiteral(".local/state"))
                                                                        : qEnvironmentVariable("XDG_STATE_HOME");
    const QString folder = QDir(base).filePath(QStringLiteral("veltra/") + program);
    QDir().mkpath(folder);
    return folder;
}

QString settingsFolder() {
    // The installation makes the folder; a missing one is reported by the file operation that needs it.
    return qEnvironmentVariableIsEmpty(kSettingsFolderVariable)
               ? QString::fromUtf16(kDefaultSettingsFolder)
               : QDir::cleanPath(QDir(qEnvironmentVariable(kSettingsFolderVariable)).absolutePath());
}

}  // namespace notification
