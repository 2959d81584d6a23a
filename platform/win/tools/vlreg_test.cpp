/*
 * Runs the vlreg program as a separate process and checks its output and exit codes against the
 * registry calls of this process. The two sides meet only in the folder named by VL_REGISTRY_DIR,
 * which the fixture sets before each test, so a value written by one side can be read by the
 * other. Two tests then point the variable at a path of their own, and must do so before their
 * first registry access.
 */
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "win/process.h"
#include "win/registry.h"

#include <QFile>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kKey = u"Software\\Sefton Software\\Veltra\\4.0";

// Starts the program built at VL_VLREG_PATH and hands back its exit code and both output streams.
// A null or empty QString in the list stands for an empty argument.
win::ProcessResult vlreg(const QStringList& arguments) {
    return win::runProcess(QStringLiteral(VL_VLREG_PATH), arguments);
}

// The program as a user runs it, on a registry folder of its own: what it stores a program
// reads, what it prints is what is stored, and each mistake has its exit code and message.
class VlRegProgram : public ::testing::Test {
public:
    // A fresh folder per test means nothing is stored at the start, which the "is not set" case
    // below relies on.
    void SetUp() override { session.set("VL_REGISTRY_DIR", testing_env::freshFolder(u"vlreg"_s).toUtf8()); }
    testing_env::ScopedEnvironment session;
};

TEST_F(VlRegProgram, StoresTextAProgramReadsAndPrintsIt) {
    const QString key = QString::fromUtf16(kKey);
    // The dash is outside ASCII, so the text must survive the argument list, the store and the
    // printed UTF-8.
    const QString text = u"/opt/Veltra – 4.0/"_s;
    // One short hive name and one long name in lower case: both spellings must be accepted.
    for (const QString& hive : {u"HKLM"_s, u"hkey_current_user"_s}) {
        SCOPED_TRACE(hive.toStdString());
        ASSERT_TRUE(vlreg({u"set"_s, hive, key, u"InstallDirectory"_s, text}).succeeded());
        const win::ProcessResult get = vlreg({u"get"_s, hive, key, u"InstallDirectory"_s});
        ASSERT_TRUE(get.succeeded()) << get.standardError.constData();
        EXPECT_EQ(QString::fromUtf8(get.standardOutput), text + u'\n');
    }
    // Read in this process, after the loop, to show that the two hives kept their values apart
    // from the program's own view of them.
    EXPECT_EQ(win::readString(win::HKEY_LOCAL_MACHINE, key, u"InstallDirectory"_s), text);
    EXPECT_EQ(win::readString(win::HKEY_CURRENT_USER, key, u"InstallDirectory"_s), text);
}

// What this process has read, and the classes view's stamp, follow what another process writes,
// and this process's own writes, at once.
TEST_F(VlRegProgram, ReadsAndTheClassesStampFollowWritesOfAnotherProcess) {
    // A folder of its own: the hives this process opens stay open on their files.
    session.set("VL_REGISTRY_DIR", testing_env::freshFolder(u"vlreg-stamp"_s).toUtf8());
    const QString key = QString::fromUtf16(kKey);
    const QString classKey = u"Software\\Classes\\Sample.Class"_s;
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, key, u"Path"_s, u"first"_s), win::ERROR_SUCCESS);
    win::ClassesRootStamp before;
    ASSERT_EQ(win::classesRootStamp(&before), win::ERROR_SUCCESS);
    EXPECT_EQ(win::readString(win::HKEY_LOCAL_MACHINE, key, u"Path"_s), u"first"_s);
    // Asking for a missing key must neither create it nor, as the next check shows, move the
    // stamp.
    EXPECT_FALSE(win::keyExists(win::HKEY_CLASSES_ROOT, u"Sample.Class"_s));
    win::ClassesRootStamp same;
    ASSERT_EQ(win::classesRootStamp(&same), win::ERROR_SUCCESS);
    EXPECT_TRUE(same == before);

    ASSERT_TRUE(vlreg({u"set"_s, u"HKLM"_s, key, u"Path"_s, u"second"_s}).succeeded());
    EXPECT_EQ(win::readString(win::HKEY_LOCAL_MACHINE, key, u"Path"_s), u"second"_s);
    // The null value name addresses the key's default value. It is written below Software\Classes
    // in HKLM and read back through HKEY_CLASSES_ROOT as plain Sample.Class.
    ASSERT_TRUE(vlreg({u"set"_s, u"HKLM"_s, classKey, QString(), u"A sample"_s}).succeeded());
    EXPECT_TRUE(win::keyExists(win::HKEY_CLASSES_ROOT, u"Sample.Class"_s));
    EXPECT_EQ(win::readString(win::HKEY_CLASSES_ROOT, u"Sample.Class"_s, QString()), u"A sample"_s);
    win::ClassesRootStamp after;
    ASSERT_EQ(win::classesRootStamp(&after), win::ERROR_SUCCESS);
    EXPECT_FALSE(after == before);

    // Deleting through the classes view must reach the value that was stored in HKLM, and it
    // counts as a write: the stamp differs from the one taken just before.
    ASSERT_EQ(win::deleteValue(win::HKEY_CLASSES_ROOT, u"Sample.Class"_s, QString()), win::ERROR_SUCCESS);
    EXPECT_FALSE(win::readString(win::HKEY_CLASSES_ROOT, u"Sample.Class"_s, QString()));
    win::ClassesRootStamp own;
    ASSERT_EQ(win::classesRootStamp(&own), win::ERROR_SUCCESS);
    EXPECT_FALSE(own == after);
}

TEST_F(VlRegProgram, MistakesHaveTheirExitCodeAndMessage) {
    const QString key = QString::fromUtf16(kKey);
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // Exit code 2 is a wrong command line, answered with the usage text; 1 is a well-formed get of
    // a value that does not exist. HKCR is refused by set, though this process can use that view.
    const Case cases[] = {
        {{}, 2, "usage: vlreg set <HKLM|HKCU> <key> <value name> <text>"},
        {{u"put"_s, u"HKLM"_s, key, u"Path"_s, u"x"_s}, 2, "usage: vlreg"},
        {{u"set"_s, u"HKCR"_s, key, u"Path"_s, u"x"_s}, 2, "usage: vlreg"},
        {{u"set"_s, u"HKLM"_s, key, u"Path"_s}, 2, "usage: vlreg"},
        {{u"get"_s, u"HKLM"_s, key, u"Path"_s, u"x"_s}, 2, "usage: vlreg"},
        {{u"get"_s, u"HKLM"_s, key, u"Path"_s}, 1,
         "vlreg: HKLM\\Software\\Sefton Software\\Veltra\\4.0 \"Path\" is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const win::ProcessResult run = vlreg(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_THAT(run.standardError.constData(), ::testing::HasSubstr(c.message));
        EXPECT_TRUE(run.standardOutput.isEmpty());
    }
}

TEST_F(VlRegProgram, AFailedRegistryCallIsAFailureWithItsReason) {
    // A registry folder that is a file cannot be opened or created.
    const QString blocked = testing_env::freshFolder(u"vlreg-blocked"_s) + u"/registry"_s;
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    session.set("VL_REGISTRY_DIR", blocked.toUtf8());
    const win::ProcessResult run = vlreg({u"set"_s, u"HKLM"_s, QString::fromUtf16(kKey), u"Path"_s, u"x"_s});
    EXPECT_EQ(run.exitCode, 3);
    // Only the part before the reason is compared, as the reason's wording is not fixed here.
    EXPECT_THAT(run.standardError.constData(),
                ::testing::HasSubstr("vlreg: HKLM\\Software\\Sefton Software\\Veltra\\4.0 \"Path\": "));
}

}  // namespace
