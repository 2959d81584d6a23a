/*
 * Builds one temporary folder per process and points the environment at subfolders of it. One
 * static pointer holds the folder, and prepare() fills it before the other functions have a path
 * to give.
 */
#include "testing/testenvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace testing_env {
namespace {
// Destroying the static pointer at exit removes the folder with its content.
std::unique_ptr<QTemporaryDir>& folder() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setEnv(const char* name, const QString& value) {
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}
}  // namespace

QString processFolder() { return folder() ? folder()->path() : QString(); }

// Needs prepare() first: without it processFolder() is empty and the path for "peer" would be
// "/peer", outside the temporary folder.
QString freshFolder(const QString& name) {
    const QString path = processFolder() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Variables already set are overwritten. Another call would delete the earlier folder, leaving
// paths taken from it dangling.
void prepare() {
    folder() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vltest-XXXXXX"));
    const QString root = folder()->path();
    for (const char* sub : {"registry", "home", "config", "data", "runtime", "cache", "settings"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("VL_REGISTRY_DIR", root + QStringLiteral("/registry"));
    setEnv("HOME", root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    // The machine-wide settings folder of the notification and refresh tools.
    setEnv("VL_SETTINGS_DIR", root + QStringLiteral("/settings"));
    // Password verifiers at a low work factor (repository/model/passwordform.h): a logon costs
    // microseconds instead of a quarter of a second.
    ::setenv("VL_PASSWORD_ITERATIONS", "1000", 1);
}

}  // namespace testing_env
