/*
 * Tests PictureHome on folders below a fresh test folder: one it can make, two it must pass over,
 * and one that an ended run left. Each case puts a PictureHome in an inner scope, because the
 * removal and the return of HOME happen in its destructor.
 */
#include "ui/testing/picturehome.h"

#include "testing/testenvironment.h"
#include "testing/userprojectfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <gtest/gtest.h>

namespace {

using ui::testing::PictureHome;

QString markIn(const QString& home) { return QDir(home).filePath(QString::fromLatin1(testing_env::kMadeHomeMarker)); }

TEST(PictureHomeTest, AFolderItCanMakeBecomesHomeForItsLifeAndIsRemovedAfter) {
    const QString wanted = testing_env::freshFolder(QStringLiteral("homes")) + QStringLiteral("/user");
    const QString before = QDir::homePath();
    {
        const PictureHome home(wanted);
        EXPECT_EQ(home.path(), wanted);
        EXPECT_EQ(QDir::homePath(), wanted);
        EXPECT_TRUE(QFile::exists(markIn(wanted)));
        // Shows that a path built from HOME follows the change. It is declared after home and so
        // ends first, while HOME still points at the folder.
        const testing_env::UserProjectFolder sample;
        EXPECT_EQ(sample.path(), wanted + QStringLiteral("/Veltra Projects/Sample"));
    }
    EXPECT_FALSE(QFileInfo::exists(wanted));
    EXPECT_EQ(QDir::homePath(), before);
}

TEST(PictureHomeTest, APersonsFolderOrOneAnotherRunHoldsIsPassedOverAndLeftAsItWas) {
    const QString homes = testing_env::freshFolder(QStringLiteral("homes"));
    const QString person = homes + QStringLiteral("/person");
    QDir().mkpath(person + QStringLiteral("/Documents"));
    const QString held = homes + QStringLiteral("/held");
    // Lives until the test ends, so its lock is held while the loop asks for the same folder.
    const PictureHome first(held);
    ASSERT_EQ(first.path(), held);
    for (const QString& wanted : {person, held}) {
        {
            const PictureHome home(wanted);
            EXPECT_NE(home.path(), wanted);
            EXPECT_EQ(QDir::homePath(), home.path());
        }
        EXPECT_TRUE(QFileInfo::exists(wanted)) << qPrintable(wanted);
    }
    EXPECT_TRUE(QFileInfo::exists(person + QStringLiteral("/Documents")));
    // A mark left here would make a later run take the person's folder for one of its own and
    // remove it.
    EXPECT_FALSE(QFileInfo::exists(markIn(person)));
}

TEST(PictureHomeTest, AHomeAnEndedRunLeftIsTakenAgain) {
    const QString left = testing_env::freshFolder(QStringLiteral("homes")) + QStringLiteral("/user");
    QDir().mkpath(left + QStringLiteral("/Veltra Projects/Sample"));
    // A mark whose run is gone: a lock file naming a process that does not exist.
    QFile mark(markIn(left));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    // A lock file in QLockFile's layout: process id, program name and host name, one on each line.
    // The host must be this machine, because QLockFile looks for the process only when the lock
    // comes from the same host.
    mark.write("999999999\nscreenshots\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    mark.close();
    {
        const PictureHome home(left);
        EXPECT_EQ(home.path(), left);
    }
    EXPECT_FALSE(QFileInfo::exists(left));
}

}  // namespace
