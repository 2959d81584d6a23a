// The add-in's shared procedures: file names, texts in the code page, clsid links, windows.
#include "modaddincontroller.h"

#include "utilities/resourcetexts.h"

#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "ui/windowdirectory.h"
#include "ui/windowfunctions.h"
#include "ui/services.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace calderaddin::modAddinController {
namespace {

// Opening for writing creates the empty file, and the temporary QFile closes it at once. The
// folder must exist already.
void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }

TEST(CalderAddinModule, PathAndNameProcedures) {
    EXPECT_EQ(GetDirectoryPart(QStringLiteral("C:\\a\\b.mdl")), QStringLiteral("C:\\a\\"));
    EXPECT_EQ(GetDirectoryPart(QStringLiteral("/home/u/b.mdl")), QStringLiteral("/home/u/"));
    EXPECT_EQ(GetDirectoryPart(QStringLiteral("b.mdl")), QString());
    // "C:\m\my.model.mdl" keeps its inner dot, and "report" shows that a missing extension is no
    // error.
    const std::tuple<const char*, bool, const char*> names[] = {
        {"C:\\m\\a.b.c", true, "a.b"},  // mended: the last extension only
        {"C:\\m\\my.model.mdl", true, "my.model"},
        {"C:\\m\\a.b.c", false, "a.b.c"},
        {"/m/x/report", true, "report"},
        {"report.doc", false, "report.doc"},
    };
    for (const auto& [path, without, name] : names)
        EXPECT_EQ(GetFileNamePart(QLatin1String(path), without), QLatin1String(name)) << path;
    // Removing "ab" from "aabb" leaves a new "ab", which must go as well, so nothing remains.
    EXPECT_EQ(RemoveAll(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
    // An empty search text must return the input unchanged and not loop for ever.
    EXPECT_EQ(RemoveAll(QStringLiteral("text"), QString()), QStringLiteral("text"));
    // Only the part after the last separator is changed: the blank in the folder "a b" stays,
    // while the name loses its forbidden characters and the blanks at both ends.
    EXPECT_EQ(MakeValidFileName(QStringLiteral("/tmp/a b/ x|y*z?<>\"q: ")), QStringLiteral("/tmp/a b/xyzq"));
}

TEST(CalderAddinModule, FilesAndUniqueNames) {
    const QString folder = testing_env::freshFolder(QStringLiteral("files"));
    // The names serve both halves of the test: "notes" and "notes_1" force a second step when a
    // unique name is sought, and "Main [2].vls" holds brackets that some pattern languages treat
    // as special.
    for (const char* name : {"report.doc", "memo_9.doc", "report_10.doc", "notes", "notes_1", "Main [2].vls"})
        touch(folder + u'/' + QLatin1String(name));
    QDir().mkpath(folder + QStringLiteral("/sub.doc"));
    touch(folder + QStringLiteral("/.hidden"));
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/report.doc")));
    // A path without wildcards is compared with letter case, so this relies on a file system that
    // tells case apart.
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/REPORT.doc")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/sub.doc")));  // a folder
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/.hidden")));
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/memo_?.doc")));
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/*.doc")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/*.xls")));
    // Only "*" and "?" are wildcards; brackets stand for themselves.
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/Main [2].vls")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/Main [1].vls")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/Main [12].vls")));
    // With a wildcard, letter case is ignored: "main" finds "Main", "?" stands for the 2 and "*"
    // for ".vls".
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/main [?]*")));
    EXPECT_FALSE(FileExists(QString()));
    // A one-digit suffix is counted on, from "memo_9" to "memo_10", but "report_10" gets a new
    // suffix, "_1". "notes" passes over the existing "notes_1", and a name not yet taken comes
    // back unchanged.
    const std::pair<const char*, const char*> unique[] = {
        {"report.doc", "report_1.doc"},
        {"memo_9.doc", "memo_10.doc"},
        {"report_10.doc", "report_10_1.doc"},
        {"notes", "notes_2"},  // mended: a name without extension
        {"new.doc", "new.doc"},
    };
    for (const auto& [name, result] : unique)
        EXPECT_EQ(MakeUniqueFileName(folder + u'/' + QLatin1String(name)), folder + u'/' + QLatin1String(result)) << name;
}

TEST(CalderAddinModule, ClsidLinks) {
    struct Case {
        const char* link;
        bool result;
        const char* classId;
        const char* first;
        const char* second;
    };
    // The class id is optional and stays empty without the prefix. A third part is dropped, so
    // "A|B|C" gives B and not "B|C"; without a bar all three outputs are empty.
    const Case cases[] = {
        {"clsid:K:|A|B", true, "K", "A", "B"},
        {"A|B", true, "", "A", "B"},
        {"A|B|C", true, "", "A", "B"},
        {"no separator", false, "", "", ""},
    };
    for (const Case& c : cases) {
        QString classId, first, second;
        EXPECT_EQ(ParseClsidLink(QLatin1String(c.link), classId, first, second), c.result) << c.link;
        EXPECT_EQ(classId, QLatin1String(c.classId)) << c.link;
        EXPECT_EQ(first, QLatin1String(c.first)) << c.link;
        EXPECT_EQ(second, QLatin1String(c.second)) << c.link;
    }
}

TEST(CalderAddinModule, ControlCharactersInCodePage1252) {
    EXPECT_TRUE(HasControlChars(QStringLiteral("a\tb")));
    EXPECT_TRUE(HasControlChars(QStringLiteral("line\n")));
    EXPECT_FALSE(HasControlChars(QStringLiteral("Letters and blanks")));
    // In code page 1252 these two have the codes 233 and 128, above the limit of 31.
    // RemoveNonPrintableChars would take them out, but they are not control characters.
    EXPECT_FALSE(HasControlChars(QStringLiteral("caf\u00e9 \u20ac")));
    EXPECT_FALSE(HasControlChars(QString()));
}

// Checks the enumeration callbacks and the search by title against three windows registered for
// the test.
TEST(CalderAddinModule, WindowsRaisedByTitle) {
    ui::testing::Harness harness;
    ui::WindowDirectory& windows = ui::Services::current().windows();
    const qint32 other = windows.registerHostWindow(QStringLiteral("Other"), QStringLiteral("Notes"));
    // Registered as not visible, so that the later check can show that raising a window also makes
    // it visible.
    const qint32 calder =
        windows.registerHostWindow(QStringLiteral("Calder"), QStringLiteral("Sefton Calder - shop.mdl"), false);
    const qint32 veltra = windows.registerHostWindow(QStringLiteral("Veltra"), QStringLiteral("Sefton Veltra - Sample"));
    // Runs a callback as an enumeration would: true goes on to the next window, and the first
    // false stops, with that window as the one raised. 0 means that none matched.
    const auto raised = [&](const std::function<bool(qint32)>& proc) {
        qint32 found = 0;
        ui::winapi::EnumWindows([&](qint32 hwnd) {
            if (proc(hwnd))
                return true;
            found = hwnd;
            return false;
        });
        return found;
    };
    // The add-in looks for "SEFTON CALDER" while the window is titled "Sefton Calder - shop.mdl",
    // so this also covers matching without regard to case.
    EXPECT_EQ(raised(ShowCalderWindowProc), calder);
    EXPECT_EQ(raised(ShowVeltraWindowProc), veltra);
    // 0 is the success value here, and "notes" must find "Notes".
    EXPECT_EQ(ActivateWindowByTitle(QStringLiteral("notes")), 0);
    EXPECT_EQ(ActivateWindowByTitle(QStringLiteral("Missing")), 1);
    EXPECT_TRUE(windows.window(calder)->visible);  // shown when raised
    // Takes the windows out of the directory again, so that they do not outlast this test.
    for (const qint32 hwnd : {other, calder, veltra})
        windows.unregisterHostWindow(hwnd);
}

TEST(CalderAddinModule, HelpFromTheHelpFolderBesideTheLibrary) {
    ui::testing::Harness harness;
    const dialogs::ResourceTexts texts;
    // The library is in ".../bin": its help folder is ".../help" (mended: a whole folder name).
    const QString folder = HelpDir(texts);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/help"))) << folder.toStdString();
    // A context of 0 must do nothing at all. The empty stacking list shows that the check comes
    // before the owner window is touched, not just before help opens.
    CallHelp(texts, 0, 0, true);
    EXPECT_TRUE(harness.services().help().calls().isEmpty());
    EXPECT_TRUE(harness.services().stacking().requests().isEmpty());
    // With useVeltraHelp false the product's own help file is opened, in the folder HelpDir gave
    // above, and the context number arrives unchanged.
    CallHelp(texts, 0, 7007, false);
    ASSERT_EQ(harness.services().help().calls().size(), 1);
    EXPECT_EQ(harness.services().help().calls().front().file, folder + QStringLiteral("/ordal.HLP >(w95sec)"));
    EXPECT_EQ(harness.services().help().calls().front().data, 7007);
}

TEST(CalderAddinModule, MessageBoxComesToTheFront) {
    ui::testing::Harness harness;
    // The answer has to be queued before the call, because ShowMessage returns only once the box
    // is answered; 6 is the value of Yes.
    harness.answerNextMessageBox(6, QStringLiteral("Go on?"));
    EXPECT_EQ(ShowMessage(QStringLiteral("Go on?"), kYesNoQuestion, QStringLiteral("Title")), 6);
    ASSERT_FALSE(harness.messageBoxes().shown().isEmpty());
    // 0x10000 is the Windows flag that makes a message box the foreground window. The caller did
    // not pass it, so it must have been added on the way.
    EXPECT_EQ(harness.messageBoxes().shown().back().request.style, kYesNoQuestion | 0x10000);
}

}  // namespace
}  // namespace calderaddin::modAddinController
