// The shared procedures: error texts, paths, help pages, read-only marking, and the rules a
// baseline's label and location must keep.
#include "basecomp/baselinerules.h"
#include "basecomp/modcommon.h"

#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace basecomp {
namespace {

// Runs the given code and hands back the com::Error it throws, so a test can check number, source
// and description together. Other exception types pass through and fail the test.
com::Error caught(const std::function<void()>& f) {
    try {
        f();
    } catch (const com::Error& e) {
        return e;
    }
    // Number 0 stands for "nothing was thrown"; a test that expects an error then fails on the
    // comparison of the numbers.
    return com::Error(0);
}

TEST(RaiseError, DescriptionIsTheMessageThenTheDetailOnItsOwnLine) {
    const com::Error alone = caught([] { raiseError(QStringLiteral("VlBaseComp.modCommon.X"), QStringLiteral("Failed.")); });
    EXPECT_EQ(alone.number(), int32_t(0x80040000));
    EXPECT_EQ(alone.source(), QStringLiteral("VlBaseComp.modCommon.X"));
    EXPECT_EQ(alone.description(), QStringLiteral("Failed."));
    EXPECT_TRUE(alone.helpFile().isEmpty());
    EXPECT_EQ(alone.helpContext(), 0);
    // The third argument is the detail. It follows the message after a CR LF pair, so "Failed."
    // and "Why" become "Failed.\r\nWhy"; without it, as above, no line break is added.
    const com::Error detailed = caught([] { raiseError(QStringLiteral("S"), QStringLiteral("Failed."), QStringLiteral("Why")); });
    EXPECT_EQ(detailed.description(), QStringLiteral("Failed.\r\nWhy"));
}

TEST(RaiseError, NestedReportingProceduresListTheirMessagesOutermostFirst) {
    // Each reporting call catches what its callable throws and raises it again with its own
    // message in front. The file-not-found error passes through Inner, Middle and Outer, so the
    // final number is the general one and the source is that of Outer; the first cause survives
    // only as the last line of the description.
    const auto inner = [] { return reporting(sourceOf("C", "Inner"), 3, [] { throw com::Error(com::kErrFileNotFound); }); };
    const auto middle = [&] { return reporting(sourceOf("C", "Middle"), 2, inner); };
    const com::Error e = caught([&] { reporting(sourceOf("C", "Outer"), 1, middle); });
    EXPECT_EQ(e.number(), int32_t(0x80040000));
    EXPECT_EQ(e.source(), QStringLiteral("VlBaseComp.C.Outer"));
    EXPECT_THAT(e.description().split(QStringLiteral("\r\n")),
                ::testing::ElementsAre(u"Message 1", u"Message 2", u"Message 3", com::standardErrorText(com::kErrFileNotFound)));
}

// Both separators count and the last of either kind decides, so "a\b/c" gives "a\b/". A path
// without a separator gives an empty folder, not "." or the path itself.
TEST(FolderOfPath, UpToAndIncludingTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Projects\\Demo\\Demo.vls", "C:\\Projects\\Demo\\"},
        {"/srv/projects/Demo.vls", "/srv/projects/"},
        {"Demo.vls", ""},
        {"", ""},
        {"a\\b/c", "a\\b/"},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(folderOfPath(QString::fromLatin1(path)), QString::fromLatin1(folder)) << path;
}

// Topics are matched one by one, not as ranges: 323 has the dialog page while its neighbour 324
// falls back to the overview page, as do 0 and 999.
TEST(HelpPage, TopicsOfTheBaselinePagesAndTheOverviewForAnyOther) {
    const QString base = QStringLiteral("com.kordan.veltra.help/");
    const std::pair<int32_t, const char*> cases[] = {
        {323, "reference/r_baselines_dialog_box.html"},
        {387, "reference/r_baselines_dialog_box.html"},
        {390, "administering/projects/baselines/t_generating_baseline_report.html"},
        {400, "administering/projects/baselines/t_generating_baseline_report.html"},
        {399, "administering/projects/baselines/t_comparing_veltra_baselines.html"},
        {414, "administering/projects/baselines/t_comparing_veltra_baselines.html"},
        {425, "administering/projects/baselines/t_creating_veltra_baselines.html"},
        {800, "reference/r_baselines_view_dialog_box.html"},
        {0, "administering/projects/baselines/c_baseline_mgr_overview.html"},
        {324, "administering/projects/baselines/c_baseline_mgr_overview.html"},
        {999, "administering/projects/baselines/c_baseline_mgr_overview.html"},
    };
    for (const auto& [topic, page] : cases)
        EXPECT_EQ(helpPage(topic), base + QString::fromLatin1(page)) << topic;
}

class FileProcedures : public ::testing::Test {
protected:
    // Creates a one-byte file and returns its full path. The file is closed when the local QFile
    // goes out of scope, so callers can change its permissions at once. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString write(const QString& name) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }
    // Looks at the owner's write bit instead of asking whether this process may write, since a
    // privileged user can write to a read-only file and would hide the difference.
    static bool writable(const QString& path) { return QFileInfo(path).permission(QFileDevice::WriteOwner); }

    // Must stay declared before dir, which is initialised from its path.
    QTemporaryDir temp;
    QDir dir{temp.path()};
};

// The two spellings of BaselineList must be two separate files here, so the test needs a file
// system that tells upper from lower case.
TEST_F(FileProcedures, MarkingLeavesOnlyBaselineListOfThatExactCaseWritable) {
    for (const char* name : {"BaselineList.XML", "BaselineList.xml", "Project.XML", "a.doc"})
        write(QString::fromLatin1(name));
    dir.mkdir(QStringLiteral("Resources"));
    markBaselineReadOnly(dir.path());
    EXPECT_TRUE(writable(dir.filePath(QStringLiteral("BaselineList.XML"))));
    for (const char* name : {"BaselineList.xml", "Project.XML", "a.doc"})
        EXPECT_FALSE(writable(dir.filePath(QString::fromLatin1(name)))) << name;
    // Only files lose their write permission; a folder beside them keeps it.
    EXPECT_TRUE(writable(dir.filePath(QStringLiteral("Resources"))));
}

TEST_F(FileProcedures, CopyIsWritableAndACopyOntoAReadOnlyFileIsRefused) {
    const QString source = write(QStringLiteral("source.bin"));
    // A plain QFile::copy takes the permissions of the source along. The read-only source
    // therefore shows that copyFileWritable gives the copy write permission itself.
    QFile::setPermissions(source, QFileDevice::ReadOwner);
    const QString copy = dir.filePath(QStringLiteral("copy.doc"));
    copyFileWritable(source, copy);
    EXPECT_TRUE(writable(copy));
    copyFileWritable(source, copy);  // a writable copy is overwritten
    // Marks every file in the folder, copy.doc included, so the same call that succeeded one line
    // earlier must now fail with the permission error and not replace the file.
    markBaselineReadOnly(dir.path());
    EXPECT_EQ(caught([&] { copyFileWritable(source, copy); }).number(), com::kErrPermissionDenied);
}

class BaselineRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The canonical path is used because the temporary folder may itself be reached through a
        // link, and the location rule has to see through links.
        root = QFileInfo(temp.path()).canonicalFilePath();
        // The rule functions take no root argument; the root reaches them through this registry
        // value, so it must be written before a test calls them.
        win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\BaseComp"),
                         QStringLiteral("BaselineRoot"), root);
    }
    QTemporaryDir temp;
    QString root;
};

TEST_F(BaselineRules, LabelIsOneFolderNameAndLocationLiesInsideTheRoot) {
    // An empty answer means accepted, any text is the refusal. Dots are harmless inside a name, as
    // in "x..y"; only the whole name ".." is refused. The empty label passes this rule too.
    for (const char* label : {"Release 1", "R.1", "", "x..y"})
        EXPECT_TRUE(refusedLabel(QString::fromLatin1(label)).isEmpty()) << label;
    for (const char* label : {"..\\x", "../x", "/abs", "a/b", "a\\b", "..", "C:x"})
        EXPECT_FALSE(refusedLabel(QString::fromLatin1(label)).isEmpty()) << label;

    QDir(root).mkdir(QStringLiteral("inside"));
    // A link inside the root that leads out of it, to the system's temporary folder. As plain
    // text, root/out/y lies in the root, so it is refused below only if links are resolved.
    QFile::link(QDir::tempPath(), QDir(root).filePath(QStringLiteral("out")));
    // The root itself counts as inside, with or without a closing separator. The last entry shows
    // that a folder need not exist yet and that a backslash separates as well.
    for (const QString& location : {root, root + u'/', root + QStringLiteral("/inside"), root + QStringLiteral("\\new")})
        EXPECT_TRUE(refusedLocation(location).isEmpty()) << location.toStdString();
    // Root plus "x" is a sibling that merely starts with the same characters: for a root /tmp/ab
    // it is /tmp/abx. A bare prefix comparison would let it through.
    for (const QString& location : {QStringLiteral("/"), root + QStringLiteral("/../x"), root + QStringLiteral("x"),
                                    root + QStringLiteral("/out/y"), QString()})
        EXPECT_FALSE(refusedLocation(location).isEmpty()) << location.toStdString();
}

TEST(LastComponent, ADocumentCopyIsNamedAfterTheFileNameOnly) {
    // The steps upwards are dropped with the rest of the path, so a stored name cannot lead the
    // copy out of its target folder.
    EXPECT_EQ(lastComponent(QStringLiteral("..\\..\\etc\\passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(lastComponent(QStringLiteral("a/b.doc")), QStringLiteral("b.doc"));
    EXPECT_EQ(lastComponent(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(StartCreateProjectWizard, AMissingProgramRaises53) {
    QTemporaryDir empty, holdingAFolder;
    // A folder that bears the program's name must not count as the program. ASSERT stops the test
    // if it cannot be made, because the second case would then only repeat the first.
    ASSERT_TRUE(QDir(holdingAFolder.path()).mkdir(QStringLiteral("VlCreateProjFromBL")));
    for (const QString& folder : {empty.path(), holdingAFolder.path()})
        EXPECT_EQ(caught([&] { startCreateProjectWizard(folder); }).number(), com::kErrFileNotFound) << folder.toStdString();
}

}  // namespace
}  // namespace basecomp
