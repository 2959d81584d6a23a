// The component library by ProgID, creation failures of the fault plan, the tools' project-file
// lock against this and another process, folder texts, system information and time conversion.
#include "testing/regsvr.h"
#include "repository/generalservices/conversion.h"
#include "repository/generalservices/general.h"
#include "repository/generalservices/veltratools.h"

#include "com/activation.h"
#include "com/error.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/generalservices/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace repository {
namespace {

using testing::errorOf;

// Passes the built component library to regsvr; a result of 0 counts as success, and the test
// below asserts it before asking for classes by ProgID.
bool registerComponent() {
    return testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}) == 0;
}

// Covers both outcomes of creation: an object for each listed ProgID, and error 429 once the fault
// plan refuses that class.
TEST(VlGeneralServices, EveryClassIsCreatedByProgIdUnlessThePlanRefusesIt) {
    ASSERT_TRUE(registerComponent());
    // The entry written "vlgeneralservices.General" is in lower case on purpose of coverage: a
    // ProgID has to be found whatever its case.
    for (const char* progId : {"VlGeneralServices.Buffer", "VlGeneralServices.VeltraTools", "VlGeneralServices.Restricted",
                               "VlGeneralServices.RegUtil", "VlGeneralServices.RegValue", "VlGeneralServices.Files",
                               "vlgeneralservices.General", "VlGeneralServices.Conversion"}) {
        EXPECT_TRUE(com::createObject(QString::fromLatin1(progId))) << progId;
    }
    ScopedFaultPlan plan;
    plan->refuseCreation(QStringLiteral("VlGeneralServices.Files"));
    try {
        // ServiceObject's constructor consults the plan, so the refusal arrives as a thrown
        // com::Error and not as a null object.
        com::createObject(QStringLiteral("VlGeneralServices.Files"));
        FAIL() << "the plan refuses the class";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 429);
    }
    // The refusal goes by class: Buffer can still be created while the same plan refuses Files.
    EXPECT_TRUE(com::createObject(QStringLiteral("VlGeneralServices.Buffer")));
    // In the text form the parts are separated by semicolons; "unc" must take effect although a
    // create entry stands before it and an unknown word after it.
    EXPECT_TRUE(FaultPlan::fromText(QStringLiteral("create=VlGeneralServices.RegUtil;unc;bogus")).translatePathRaises());
}

// GoogleTest builds a new fixture for each test, so each one locks a project file in its own
// temporary folder.
class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.path() + QStringLiteral("/Fuel.vls");
        ASSERT_TRUE(testing::writeFile(path, "[Project]\r\nName=Fuel\r\n"));
    }
    // The VeltraTools object is a temporary that is gone when this returns, so the lock depends on
    // the returned ProjectFile alone.
    com::Ptr<ProjectFile> lock() const {
        return com::makeObject<VeltraTools>()->lockProjectFile(path, QStringLiteral("DTCW"), 2, 0, QString(),
                                                               com::Variant::missing());
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(LockTest, TheLockLastsAsLongAsItsObject) {
    com::Ptr<ProjectFile> held = lock();
    ASSERT_TRUE(held);
    // The file says "[Project]" and "Name"; the lower-case lookup shows that section and key are
    // found regardless of case.
    EXPECT_EQ(held->keyValue(QStringLiteral("project"), QStringLiteral("name")), QStringLiteral("Fuel"));
    // A second lock is refused even within one process. The error number is a signed 32-bit value,
    // negative here, hence the cast before comparing it with 0x80070020.
    EXPECT_EQ(uint32_t(errorOf([&] { lock(); })), 0x80070020u);
    // Dropping the only reference is the whole release; there is no unlock call.
    held = {};
    EXPECT_TRUE(lock()) << "released with its object";
    EXPECT_EQ(errorOf([&] {
                  com::makeObject<VeltraTools>()->lockProjectFile(dir.path() + QStringLiteral("/none.vls"), {}, {}, {}, {}, {});
              }),
              53);
}

TEST_F(LockTest, AnotherProcessesLockIsRespected) {
    QProcess holder;
    holder.start(QStringLiteral(VL_LOCK_HOLDER), {path});
    // The helper prints only after its attempt to lock, so waiting for its line ensures that the
    // attempt below meets a lock already taken.
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));
    EXPECT_EQ(uint32_t(errorOf([&] { lock(); })), 0x80070020u);
    // The holder is named for the model's open: the tool and the account of its process.
    const std::optional<ToolLock::Holder> named = ToolLock::heldByAnother(path);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->tool, QStringLiteral("the project data transport"));
    EXPECT_EQ(named->user, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_EQ(named->process, holder.processId());
    EXPECT_TRUE(ToolLock::heldByAnother(QDir::current().relativeFilePath(path))) << "whichever way the file is named";
    // End of input ends the helper's read loop; it then returns from main and its lock goes with
    // it.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_FALSE(ToolLock::heldByAnother(path)) << "released with its process";
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock.holder")));
    com::Ptr<ProjectFile> mine = lock();
    ASSERT_TRUE(mine);
    EXPECT_FALSE(ToolLock::heldByAnother(path)) << "this process's own lock holds nothing against it";

    // The roles are now swapped: this process holds the lock through mine, and the helper prints
    // the refusal as a signed decimal, -2147024864 for 0x80070020.
    QProcess other;
    other.start(QStringLiteral(VL_LOCK_HOLDER), {path});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    EXPECT_EQ(other.readLine().trimmed(), QByteArray::number(int32_t(0x80070020)));
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
}

TEST(General, FolderTextsAndSystemInformation) {
    const auto general = com::makeObject<General>();
    EXPECT_EQ(general->correctPath(QStringLiteral("/data/specs")), QStringLiteral("/data/specs/"));
    EXPECT_EQ(general->correctPath(QStringLiteral("/data/specs/")), QStringLiteral("/data/specs/"));
    // The folder keeps its closing slash and backslashes become slashes, so "C:\p\x.vls" gives
    // "C:/p/"; a bare file name gives an empty text.
    for (const auto& [path, folder] : {std::pair{"/data/specs/a.doc", "/data/specs/"}, std::pair{"C:\\p\\x.vls", "C:/p/"},
                                       std::pair{"a.doc", ""}}) {
        QString text = QString::fromLatin1(path);
        EXPECT_EQ(general->getDirPath(text), QString::fromLatin1(folder)) << path;
    }
    // SystemInfo writes its results through by-reference arguments and accepts differing numbers
    // of them: two here, six below.
    com::Variant platform, major;
    com::Variant two[] = {com::Variant::byRef(platform), com::Variant::byRef(major)};
    EXPECT_TRUE(general->invoke(u"SystemInfo", com::InvokeKind::Method, two).toBool());
    EXPECT_EQ(platform.toString(), QStringLiteral("Linux"));
    EXPECT_FALSE(major.toString().isEmpty());

    qputenv("VL_SYSTEM_PLATFORM", "NT");
    com::Variant out[6];
    com::Variant six[6];
    for (int i = 0; i < 6; ++i)
        six[i] = com::Variant::byRef(out[i]);
    // Each element of six refers to its neighbour in out, so the results are read from out; the
    // overriding platform text appears in the sixth.
    EXPECT_TRUE(general->invoke(u"SystemInfo", com::InvokeKind::Method, six).toBool());
    EXPECT_EQ(out[5].toString(), QStringLiteral("NT"));
    // The environment belongs to the whole process, so the override is removed before other tests
    // run.
    qunsetenv("VL_SYSTEM_PLATFORM");
}

TEST(Conversion, LocalAndUniversalTimeFollowTheTimeZone) {
    // The C library takes up a changed TZ at tzset. Berlin is two hours ahead of universal time in
    // July and one hour ahead in January, so 14:00 becomes 12:00 in the first check.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const auto conversion = com::makeObject<Conversion>();
    const com::Date summer = com::Date::fromParts(QDate(2024, 7, 1), QTime(14, 0));
    EXPECT_EQ(conversion->cUniversalTime(summer).toDateTime(), QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
    com::Variant a(com::Date::fromParts(QDate(2024, 1, 15), QTime(23, 30)));
    com::Variant b = com::Variant::null();
    // Converts its arguments in place: 23:30 on 15 January becomes 00:30 on the 16th, crossing
    // midnight, while Null stays Null.
    conversion->cLocaleTime(a, b);
    EXPECT_EQ(a.toDate().toDateTime(), QDateTime(QDate(2024, 1, 16), QTime(0, 30)));
    EXPECT_TRUE(b.isNull());
    qunsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace repository
