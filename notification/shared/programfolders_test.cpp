/*
 * Runs the two folder functions with their environment variables set and then unset, and checks
 * both the returned path and whether a folder appeared on disk. The variables are changed through
 * one helper object and the paths lie under a fresh test folder, except for the two defaults.
 */
#include "notification/shared/programfolders.h"

#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace notification {
namespace {

// The settings folder is the setting's, else the documented default (neither made here); the
// log folder is the user's state folder's, made when missing.
TEST(ProgramFolders, SettingsFromTheVariableElseTheDefaultAndLogsInTheStateFolder) {
    testing_env::ScopedEnvironment environment;
    const QString root = testing_env::freshFolder(QStringLiteral("programfolders"));
    // The trailing slash is deliberate: the expected result has none, as the function cleans the
    // path.
    environment.set(kSettingsFolderVariable, QFile::encodeName(root + QStringLiteral("/machine/settings/")));
    EXPECT_EQ(settingsFolder(), root + QStringLiteral("/machine/settings"));
    // Looks at the parent folder, so creating even part of the path would fail the test.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/machine")));

    environment.unset(kSettingsFolderVariable);
    // Spelled out instead of using the constant, so a changed default is noticed here.
    EXPECT_EQ(settingsFolder(), QStringLiteral("/var/lib/veltra"));

    environment.set("XDG_STATE_HOME", QFile::encodeName(root + QStringLiteral("/state")));
    EXPECT_EQ(stateFolder(QStringLiteral("VlReqEmailProcessor")), root + QStringLiteral("/state/veltra/VlReqEmailProcessor"));
    // The state folder did not exist before, so its missing parents have to be made as well.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/state/veltra/VlReqEmailProcessor")).isDir());
    environment.unset("XDG_STATE_HOME");
    EXPECT_EQ(stateFolder(QStringLiteral("VlReqRefreshProcessor")),
              QDir::homePath() + QStringLiteral("/.local/state/veltra/VlReqRefreshProcessor"));
}

}  // namespace
}  // namespace notification
