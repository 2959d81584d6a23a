// The wizard's settings without a window: the path and line routines, the baseline folder's
// three descriptor files, the project's paths under the install folder, the database list from
// "DB Drivers.dat", the command line, and the administrator check against a hand-made
// "ProjectUserGroups.XML" (stored passwords in both forms).
#include "adminlogin.h"
#include "blprojinfo.h"
#include "password.h"
#include "programservices.h"
#include "startup.h"

#include "basecomp/baselinemark.h"
#include "repository/generalservices/restricted.h"
#include "repository/project/newprojectsettings.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

// The install folder is read from the machine's part of the registry under this key. The user's
// preferences have a key of their own below it, in the user's part.
const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0");
const QString kPreferencesKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Preferences");

// Replaces the file's whole content; the file is closed on return. A failed open is recorded as a
// failure but leaves only this function, so the calling test goes on.
void write(const QString& path, const QByteArray& body) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
}

// Messages and answers of the window, kept in order.
struct Prompts final : WizardPrompts {
    void showMessage(const QString& text) override { messages << text; }
    // Records the question before answering, so a test can check both that it was asked and what
    // it said. The answer has to be set beforehand in answerYes.
    bool askYesNo(const QString& text) override {
        questions << text;
        return answerYes;
    }
    QStringList messages, questions;
    bool answerYes = true;
};

// Covers the text helpers that the settings code uses for paths, lists and error sources.
TEST(VlCreateProjFromBLServices, PathAndLineRoutines) {
    using namespace modWizard;
    struct Path {
        const char* path;
        const char* extension;
        const char* stripped;
        const char* lastFolder;
    };
    // A dot counts only after the last separator, so "/data.old/file" has no extension, with
    // either kind of slash. A dot at the very end gives no extension and is not stripped. The last
    // folder is simply the last part, file name included; a closing slash is passed over, and a
    // text without a slash gives nothing, even "c:x.txt".
    const Path paths[] = {
        {"/data.old/file", "", "/data.old/file", "file"},
        {"C:\\data.old\\file", "", "C:\\data.old\\file", "file"},
        {" /p/Demo/Demo.vls ", "vls", "/p/Demo/Demo", "Demo.vls"},
        {"/p/name.", "", "/p/name.", "name."},
        {"/p/Alpha.2/Alpha.2", "2", "/p/Alpha.2/Alpha", "Alpha.2"},
        {"/p/Demo/", "", "/p/Demo/", "Demo"},
        {"Demo", "", "Demo", ""},
        {"c:x.txt", "txt", "c:x", ""},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(GetFileExtension(QString::fromLatin1(p.path)), QString::fromLatin1(p.extension));
        EXPECT_EQ(StripFileExtension(QString::fromLatin1(p.path)), QString::fromLatin1(p.stripped));
        // The path is trimmed here before the call, while the two routines above get it with its
        // blanks and have to remove them themselves.
        EXPECT_EQ(GetLastFolder(QString::fromLatin1(p.path).trimmed()), QString::fromLatin1(p.lastFolder));
    }
    // A blank side counts as missing and brings no comma; otherwise both sides are trimmed before
    // they are joined.
    EXPECT_EQ(JoinWithComma(QStringLiteral(" "), QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(JoinWithComma(QStringLiteral("A "), QStringLiteral(" B")), QStringLiteral("A, B"));
    // The first line gets no line break in front. The optional number is the count of tabs before
    // the new line, and a blank line adds nothing at all.
    EXPECT_EQ(AppendLine(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(AppendLine(QStringLiteral("a"), QStringLiteral("x"), 2), QStringLiteral("a\r\n\t\tx"));
    EXPECT_EQ(AppendLine(QStringLiteral("a"), QStringLiteral(" ")), QStringLiteral("a"));
    // The separator added is a forward slash, whatever the name suggests, and a path that already
    // ends in one stays the same.
    EXPECT_EQ(AddBackslash(QStringLiteral("/p")), QStringLiteral("/p/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/p/")), QStringLiteral("/p/"));
    // The inner call gives "A->Q" and the outer one puts "B->" in front, so the outermost routine
    // comes first and the origin of the error last. An empty inner source brings no arrow.
    EXPECT_EQ(modErrors::BuildSource(QStringLiteral("B"), modErrors::BuildSource(QStringLiteral("A"), QStringLiteral("Q"))),
              QStringLiteral("B->A->Q"));
    EXPECT_EQ(modErrors::BuildSource(QStringLiteral("P"), QString()), QStringLiteral("P"));
}

// The switch counts only as the sole argument and in exactly these capitals. A second argument
// beside it switches it off.
TEST(VlCreateProjFromBLServices, CommandLine) {
    EXPECT_TRUE(modWizard::SkipDocumentsRequested({QStringLiteral("SKIPDOCS")}));
    for (const QStringList& other : {QStringList{}, QStringList{QStringLiteral("skipdocs")}, QStringList{QStringLiteral("SkipDocs")},
                                     QStringList{QStringLiteral("SKIPDOCS"), QStringLiteral("X")}})
        EXPECT_FALSE(modWizard::SkipDocumentsRequested(other)) << other.join(u' ').toStdString();
}

// Sets up a temporary install folder and a temporary baseline folder. The first is announced
// through the registry, the second is passed to ValidateBLProj, which fills the info object that
// the tests then inspect.
class VlCreateProjFromBLSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be in place before ValidateBLProj runs, since the project's folder is built from
        // it.
        ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"), install.path()), 0);
        // The driver list is looked for in this folder. Opening a file for writing does not create
        // its folder, so it has to be made first.
        QDir(install.path()).mkpath(QStringLiteral("Bin"));
    }
    void TearDown() override {
        // Registry values outlive the test object. Left behind, the first would point the next
        // test at a deleted folder and the second would change its database list.
        win::deleteValue(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"));
        win::deleteValue(win::HKEY_CURRENT_USER, kPreferencesKey, QStringLiteral("EnterpriseDatabaseCreation"));
    }
    QString file(const char* name) const { return QDir(baseline.path()).filePath(QString::fromLatin1(name)); }
    void writeDescriptors(const QByteArray& list, const QByteArray& project, const QByteArray& external) {
        write(file("BaselineList.xml"), list);
        write(file("Project.xml"), project);
        write(file("ExternalProjects.xml"), external);
    }
    // Builds a BaselineList.xml with a given type and include elements, both inserted as raw text.
    // The description holds escaped angle brackets, so the tests also see that the value is read
    // as XML and comes out as "First <b>".
    static QByteArray list(const QByteArray& type, const QByteArray& includes) {
        return "<BASELINES><PROJECT><BaselineType>" + type +
               "</BaselineType><Label>R1</Label><TimeStamp>2026-03-04 05:06</TimeStamp><BaselineDesc>First &lt;b&gt;</BaselineDesc>"
               "<GUID>{0D0D0D0D-0D0D-4D0D-8D0D-0D0D0D0D0D0D}</GUID>" +
               includes + "</PROJECT></BASELINES>";
    }
    static constexpr const char* kProject = "<Project Name=\"Demo\" Description=\"The demo\"/>";
    // The GUID on the root element is the baselined project's own and is not an entry of the
    // external project list.
    static constexpr const char* kNoExternal = "<PROJECT GUID=\"{1}\"/>";

    QTemporaryDir install;
    QTemporaryDir baseline;
    Prompts prompts;
    // Has to stay below prompts, because members are constructed in the order of declaration and
    // this one is given the prompts object.
    BLProjInfo info{prompts};
};

// Runs one info object through several validations in a row, so it also shows that values from an
// earlier baseline do not remain.
TEST_F(VlCreateProjFromBLSettings, DescriptorFilesAndTheProjectsPaths) {
    // The first missing file is reported alone.
    EXPECT_FALSE(info.ValidateBLProj(baseline.path()));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].endsWith(QStringLiteral("BaselineList.xml")));
    // With the first file present the check gets as far as the next one. Messages pile up across
    // the calls, which is why the second is read at index 1.
    write(file("BaselineList.xml"), list("Project", {}));
    EXPECT_FALSE(info.ValidateBLProj(baseline.path()));
    EXPECT_TRUE(prompts.messages[1].endsWith(QStringLiteral("Project.xml")));

    struct Includes {
        const char* elements;
        bool traces, external, discussions, history;
    };
    // IncludeCPT alone turns on both kinds of traces, even with IncludeTraces at 0, while
    // IncludeTraces alone leaves external traces off. Only the exact text "1" counts as yes:
    // "true", "-1" and " 1" with its blank all mean no.
    const Includes includes[] = {
        {"<IncludeCPT>1</IncludeCPT><IncludeTraces>0</IncludeTraces>", true, true, false, false},
        {"<IncludeTraces>1</IncludeTraces>", true, false, false, false},
        {"<IncludeDiscs>1</IncludeDiscs><IncludeHistory>1</IncludeHistory>", false, false, true, true},
        {"<IncludeTraces>true</IncludeTraces><IncludeDiscs>-1</IncludeDiscs><IncludeHistory> 1</IncludeHistory>", false, false, false, false},
    };
    for (const Includes& c : includes) {
        SCOPED_TRACE(c.elements);
        // The type is in small letters here and capitalised in other tests; both are accepted, so
        // the comparison ignores case.
        writeDescriptors(list("project", c.elements), kProject, kNoExternal);
        ASSERT_TRUE(info.ValidateBLProj(baseline.path()));
        EXPECT_EQ(info.isBLXMLContainsTraces, c.traces);
        EXPECT_EQ(info.isBLXMLContainsExtTraces, c.external);
        EXPECT_EQ(info.isBLXMLContainsDisc, c.discussions);
        EXPECT_EQ(info.isBLXMLContainsHist, c.history);
    }
    // From here on the object holds what the last round of the loop read, a baseline with no
    // option set.
    EXPECT_EQ(info.BLXMLLoc(), baseline.path());
    EXPECT_EQ(info.BLXMLLabel(), QStringLiteral("R1"));
    EXPECT_EQ(info.BLXMLDesc(), QStringLiteral("First <b>"));
    EXPECT_EQ(info.BLXMLGUID(), QStringLiteral("{0D0D0D0D-0D0D-4D0D-8D0D-0D0D0D0D0D0D}"));
    // What other projects name this one by: the baselined project's GUID.
    EXPECT_EQ(info.BaselinedProjectGUID(), QStringLiteral("{1}"));
    // With no option set the list is not empty but a text of its own, the same one that the chosen
    // options give further down.
    EXPECT_EQ(info.BLXMLOptionsList(), info.resourceText(1014));
    EXPECT_EQ(info.VLSName, QStringLiteral("Demo"));
    EXPECT_EQ(info.VLSDesc, QStringLiteral("The demo"));
    // Built from the install folder, "Projects" and the project's name. The name then serves a
    // second time as the file name inside that folder.
    EXPECT_EQ(info.VLSFolder, install.path() + QStringLiteral("/Projects/Demo"));
    EXPECT_EQ(info.VLSFileName(), QStringLiteral("Demo"));
    EXPECT_EQ(info.CompleteVLSPathName(), install.path() + QStringLiteral("/Projects/Demo/Demo"));
    // The flag chooses between "Results" and "Review" in the name. The time is written with two
    // digits for each part, year first, so 4 March 2026, 05:06:07 becomes 260304.050607.
    EXPECT_EQ(info.GetReportFileName(true, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              install.path() + QStringLiteral("/Projects/Demo/Demo.BLProjCreateResults.260304.050607.html"));
    info.VLSFolder = QStringLiteral("/p/Alpha.2");
    // The file part comes from the folder's last part, and what follows its dot is dropped like an
    // extension: "Alpha.2" gives "Alpha", while the folder itself keeps its full name.
    EXPECT_EQ(info.GetReportFileName(false, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              QStringLiteral("/p/Alpha.2/Alpha.BLProjCreateReview.260304.050607.html"));

    // Another type is no project baseline: not valid, the folder stays, the other two files read.
    writeDescriptors(list("Requirement", {}), kProject,
                     "<PROJECT GUID=\"{1}\"><!-- first --><ExternalProject GUID=\"{aa}\" Name=\"A\" Prefix=\"PA\"/>"
                     "<ExternalProject GUID=\"{AA}\" Name=\"B\"/><Other GUID=\"{bb}\" Name=\"C\"/></PROJECT>");
    // Emptied so that the whole list can be compared below, which also proves that no second
    // message was shown.
    prompts.messages.clear();
    EXPECT_FALSE(info.ValidateBLProj(baseline.path()));
    EXPECT_FALSE(info.isXMLValid());
    EXPECT_EQ(info.BLXMLLoc(), baseline.path());
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("BaselineList.xml") + info.resourceText(11012, {QStringLiteral("Requirement")})});
    EXPECT_EQ(info.VLSName, QStringLiteral("Demo"));
    // Three elements give two entries. "{AA}" equals "{aa}" because case is ignored, and the first
    // one found is kept, with its prefix. The comment is passed over, and the element called Other
    // counts because the tag name is not checked.
    ASSERT_EQ(info.colExtProjs.size(), 2);
    EXPECT_EQ(info.colExtProjs[0].Name, QStringLiteral("A"));
    EXPECT_EQ(info.colExtProjs[0].Prefix, QStringLiteral("PA"));
    EXPECT_EQ(info.colExtProjs[1].Name, QStringLiteral("C"));

    // Options: turning traces off turns external traces off.
    info.setCreateTraces(true);
    info.CreateExtTraces = true;
    info.setCreateTraces(false);
    EXPECT_FALSE(info.CreateExtTraces);
    EXPECT_EQ(info.BLUIOptionsList(), info.resourceText(1014));
    info.setCreateTraces(true);
    info.setCreateDisc(true);
    // The texts of the chosen options are joined with a comma in a fixed order, traces before
    // discussions.
    EXPECT_EQ(info.BLUIOptionsList(), info.resourceText(1010) + QStringLiteral(", ") + info.resourceText(1013));
}

// The name becomes a folder under Projects, so a name with a slash of either kind, or one made of
// dots alone, could lead out of that folder or name no new one.
TEST_F(VlCreateProjFromBLSettings, AProjectNameThatIsNoFolderNameIsRefused) {
    for (const char* name : {"../../x", "..", ".", "a/b", "a\\b", "/x"}) {
        SCOPED_TRACE(name);
        prompts.messages.clear();
        writeDescriptors(list("Project", {}), "<Project Name=\"" + QByteArray(name) + "\"/>", kNoExternal);
        EXPECT_FALSE(info.ValidateBLProj(baseline.path()));
        EXPECT_FALSE(info.isXMLValid());
        EXPECT_EQ(prompts.messages, QStringList{file("Project.xml") + QStringLiteral(": the project name \"") +
                                                QString::fromLatin1(name) + QStringLiteral("\" is not a folder name.")});
        // The refused name is not kept, and the folder stays at the common Projects folder, so
        // nothing later can work with a path made from it.
        EXPECT_EQ(info.VLSName, QString());
        EXPECT_EQ(info.VLSFolder, install.path() + QStringLiteral("/Projects"));
    }
    // Dots inside a name are a folder name still.
    writeDescriptors(list("Project", {}), "<Project Name=\"..x..\"/>", kNoExternal);
    ASSERT_TRUE(info.ValidateBLProj(baseline.path()));
    EXPECT_EQ(info.VLSFolder, install.path() + QStringLiteral("/Projects/..x.."));
}

// A mark in the baseline folder shows that its writing was interrupted. All three descriptor files
// are in order here, so the mark alone causes the refusal.
TEST_F(VlCreateProjFromBLSettings, ABaselineMarkedIncompleteIsRefusedUntilItsWritingFinished) {
    writeDescriptors(list("Project", {}), kProject, kNoExternal);
    basecomp::markIncomplete(baseline.path());
    EXPECT_FALSE(info.ValidateBLProj(baseline.path()));
    EXPECT_FALSE(info.isXMLValid());
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("The baseline in ") + baseline.path() +
                                            QStringLiteral(" is not whole: its writing did not finish (the folder holds "
                                                           "\"BaselineIncomplete.mark\"). Write the baseline again.")});
    // Still empty although Project.xml is readable, so the mark stops the check before the
    // project's name is taken over.
    EXPECT_EQ(info.VLSName, QString());
    // Removing the mark is enough; the descriptor files are not written again.
    basecomp::markComplete(baseline.path());
    EXPECT_TRUE(info.ValidateBLProj(baseline.path()));
}

// Covers an installation that is not registered, together with a Project element without a Name
// attribute. Both parts of the path are then empty and only the slash between them is left.
TEST_F(VlCreateProjFromBLSettings, WithoutInstallFolderTheProjectFolderIsTheNameAlone) {
    win::deleteValue(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"));
    writeDescriptors(list("Project", {}), "<Project/>", kNoExternal);
    ASSERT_TRUE(info.ValidateBLProj(baseline.path()));
    EXPECT_EQ(info.VLSName, QString());
    EXPECT_EQ(info.VLSFolder, QStringLiteral("/"));
    // Without an install folder there is no list at all, which differs from a list holding only
    // the access entry.
    EXPECT_FALSE(modWizard::RetrieveDrivers().has_value());
}

TEST_F(VlCreateProjFromBLSettings, DatabaseList) {
    const QString drivers = QDir(install.path()).filePath(QStringLiteral("Bin/DB Drivers.dat"));
    // Asks for the list anew at each call, so that changes to the file and the registry show. A
    // missing list makes value() throw, and the test fails instead of comparing an empty list.
    const auto names = [] {
        QStringList listed;
        const std::optional<modWizard::DriverList> drivers = modWizard::RetrieveDrivers();
        for (const auto& [name, driver] : drivers.value())
            listed << name + u'=' + driver;
        return listed;
    };
    const QString access = QStringLiteral("MS Access=Microsoft Access Driver (*.mdb)");
    // No driver file exists yet. The access entry is built in and comes first, and a file without
    // the expected section, as in the next step, adds nothing to it.
    EXPECT_EQ(names(), QStringList{access});
    write(drivers, "[Other]\nX=Y\n");
    EXPECT_EQ(names(), QStringList{access});
    write(drivers, "[Enterprise Drivers]\nSQLite=QSQLITE\nPostgreSQL=QPSQL\n");
    // Entries from the file follow the built-in one in the order in which the file has them.
    EXPECT_EQ(names(), (QStringList{access, QStringLiteral("SQLite=QSQLITE"), QStringLiteral("PostgreSQL=QPSQL")}));
    // A 0 in the user's preferences hides the file's drivers although the file still lists them.
    // When the value is absent, as in the step before, they are shown.
    ASSERT_EQ(win::writeDword(win::HKEY_CURRENT_USER, kPreferencesKey, QStringLiteral("EnterpriseDatabaseCreation"), 0), 0);
    EXPECT_EQ(names(), QStringList{access});
    // Switched on again, because otherwise the file's entries would be left out and the duplicate
    // below would not be met.
    ASSERT_EQ(win::writeDword(win::HKEY_CURRENT_USER, kPreferencesKey, QStringLiteral("EnterpriseDatabaseCreation"), 1), 0);
    // The second entry repeats the built-in name. Names are unique keys in the list, so this
    // raises an error instead of replacing the driver.
    write(drivers, "[Enterprise Drivers]\nSQLite=QSQLITE\nMS Access=X\n");
    try {
        modWizard::RetrieveDrivers();
        ADD_FAILURE() << "a type twice was taken";
    } catch (const com::Error& error) {
        // 457 is the number Visual Basic uses for a key that is already in a collection.
        EXPECT_EQ(error.number(), 457);
        EXPECT_EQ(error.source(), QStringLiteral("ModWizard.RetrieveDrivers"));
    }
}

// Goes through the final check before creation: the folder is made only with the user's consent,
// and the target settings are filled from the info object.
TEST_F(VlCreateProjFromBLSettings, NewProjectFolderIsOfferedAndMade) {
    writeDescriptors(list("Project", {}), kProject, kNoExternal);
    ASSERT_TRUE(info.ValidateBLProj(baseline.path()));
    repository::NewProjectSettings target;
    target.setCreationLogin(QStringLiteral("creator"), QStringLiteral("secret"));
    prompts.answerYes = false;
    // The answer is no, so the check fails, and the folder must not exist afterwards.
    EXPECT_FALSE(info.ValidateVLSSettings(target, QStringLiteral("SQLite"), QStringLiteral("QSQLITE")));
    EXPECT_EQ(prompts.questions, QStringList{info.resourceText(11004)});
    EXPECT_FALSE(QFileInfo::exists(info.VLSFolder));
    prompts.answerYes = true;
    EXPECT_TRUE(info.ValidateVLSSettings(target, QStringLiteral("SQLite"), QStringLiteral("QSQLITE")));
    EXPECT_TRUE(QFileInfo(info.VLSFolder).isDir());
    EXPECT_EQ(target.Name, QStringLiteral("Demo"));
    EXPECT_EQ(target.Folder, info.VLSFolder);
    // The settings refuse the access type with an error box.
    EXPECT_FALSE(info.ValidateVLSSettings(target, QStringLiteral("MS Access"), QStringLiteral("Microsoft Access Driver (*.mdb)")));
    EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("BLProjInfo.ValidateVLSSettings")));
}

// The Password attribute as the export writes it: the stored form's character codes.
QString encoded(const QString& stored) {
    QString text;
    for (const QChar c : stored)
        text += QString::number(c.unicode()) + u';';
    return text;
}

// Tries logins against a user list with two forms of stored passwords. An accepted user must be
// found by exact name, have the right password, be active and belong to the Administrators group.
TEST_F(VlCreateProjFromBLSettings, AdministratorCheck) {
    Password codec;
    const QString form40 = codec.Encrypt40(QStringLiteral("old-pw"));
    const QString verifier = com::makeObject<repository::Restricted>()->makePasswordVerifier(QStringLiteral("new-pw"));
    writeDescriptors(list("Project", {}), "<Project Name=\"Demo\" SecurityEnabled=\"True\"/>", kNoExternal);
    // Active counts as yes for "True" and for "-1". The login "twice" appears first as inactive
    // and then as active with the same password, which shows that the first entry decides.
    const QString users = QStringLiteral(
        "<PROJECT><Groups/><Users>"
        "<User LoginName=\"old\" Password=\"%1\" Active=\"True\" GroupName=\"Administrators\"/>"
        "<User LoginName=\"new\" Password=\"%2\" Active=\"-1\" GroupName=\"Administrators\"/>"
        "<User LoginName=\"twice\" Password=\"%2\" Active=\"False\" GroupName=\"Administrators\"/>"
        "<User LoginName=\"twice\" Password=\"%2\" Active=\"True\" GroupName=\"Administrators\"/>"
        "<User LoginName=\"member\" Password=\"%2\" Active=\"True\" GroupName=\"Users\"/>"
        "<User LoginName=\"empty\" Password=\"\" Active=\"True\" GroupName=\"Administrators\"/>"
        "</Users></PROJECT>").arg(encoded(form40), encoded(verifier));
    write(file("ProjectUserGroups.XML"), users.toUtf8());
    ASSERT_TRUE(info.ValidateBLProj(baseline.path()));

    // Two messages: the first for an unknown name or a wrong password, the second for a right
    // password whose user is inactive or no administrator.
    const QString wrong = info.resourceText(20011);
    const QString refused = info.resourceText(20012);
    struct Attempt {
        const char* user;
        const char* password;
        QString message;  // empty: accepted
    };
    // Blanks around name and password are trimmed, so " old " is accepted, but case matters in
    // both: "OLD" and "New-pw" fail. An empty stored password does not match an empty typed one.
    // An unknown name gets the same message as a wrong password.
    const Attempt attempts[] = {
        {"old", "new-pw", wrong},   {" old ", " old-pw ", {}}, {"OLD", "old-pw", wrong},  {"new", "new-pw", {}},
        {"new", "New-pw", wrong},   {"twice", "new-pw", refused}, {"member", "new-pw", refused},
        {"empty", "", wrong},       {"nobody", "x", wrong},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.user);
        prompts.messages.clear();
        // After a failed login the check asks again. Without a cancel on the second call, a
        // refused attempt would repeat endlessly.
        int asked = 0;
        AdminLoginCheck check(info, [&]() -> std::optional<TypedLogin> {
            if (asked++ > 0)
                return std::nullopt;  // the second dialog is cancelled
            return TypedLogin{QString::fromLatin1(a.user), QString::fromLatin1(a.password)};
        });
        EXPECT_EQ(check.CheckAdminLogin(), a.message.isEmpty());
        // Tells whether the baseline requires a login, not whether one succeeded, so it is true
        // for refused attempts as well.
        EXPECT_TRUE(check.secured());
        // One message for a failed attempt and none for the cancel that follows it.
        EXPECT_EQ(prompts.messages, a.message.isEmpty() ? QStringList{} : QStringList{a.message});
        if (a.message.isEmpty()) {
            EXPECT_EQ(check.adminUser(), QString::fromLatin1(a.user).trimmed());
        }
    }

    // An unsecured baseline asks nothing.
    write(file("Project.xml"), "<Project Name=\"Demo\" SecurityEnabled=\"False\"/>");
    // Project.xml has just been rewritten without another ValidateBLProj, so the check has to take
    // the security setting from the file itself. The lambda records a failure if a login is asked
    // for.
    AdminLoginCheck open(info, []() -> std::optional<TypedLogin> {
        ADD_FAILURE() << "asked for a login";
        return std::nullopt;
    });
    EXPECT_TRUE(open.CheckAdminLogin());
    EXPECT_FALSE(open.secured());
}

}  // namespace
}  // namespace createprojfrombl
