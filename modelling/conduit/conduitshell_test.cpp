// Start-up of the conduit in the environment's shell, menu commands, association queries, help.
#include "conduitshell.h"
#include "modproxy.h"
#include "testing/conduitfixture.h"

#include "morvane/tessik/elementobjects.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/regsvr.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QApplication>

namespace vlmorvaneconduit::testing {
namespace {

using morvane::testing::child;
using Calls = QStringList;

// Adds nothing to the fixture: start-up itself is under test, so each test decides what is
// installed before the shell starts.
class ConduitStartUp : public ConduitFixture {};

TEST_F(ConduitStartUp, TheFirstShellRegistersTheListenerAndInitialisesTheController) {
    // Must come before startShell, since the conduit creates its controller during Initialize.
    installController();
    shell = startShell();
    // "True" is the answer of Initialize: this shell did the registration.
    EXPECT_EQ(shell->record().calls.value(0), QStringLiteral("Initialize VlMorvaneConduit.ConduitShell True"));
    EXPECT_EQ(RecordingController::calls, Calls{QStringLiteral("Initialize application")});
    EXPECT_TRUE(ModProxy::IsForwardingEvents());
    // Written by the first shell only, as the last step of its registration.
    EXPECT_EQ(win::readString(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Preferences"),
                              QStringLiteral("MorvaneShellLastStarted")),
              QStringLiteral("Sefton Morvane 7.0"));
    EXPECT_TRUE(ModProxy::GetWindowManager());
    EXPECT_TRUE(ModProxy::GetFileOpener());

    openSample();
    // mid(1) leaves out the Initialize call that was checked above.
    EXPECT_EQ(RecordingController::calls.mid(1), Calls{QStringLiteral("OnOpenModel | Model Open Event")});
    // The conduit shows nothing of its own.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(ConduitStartUp, TheComponentLibraryStartsInTheShellByItsProgrammaticIdentifier) {
    installController();
    useComponentLibrary();
    shell = startShell();
    EXPECT_EQ(shell->record().calls.value(0), QStringLiteral("Initialize VlMorvaneConduit.ConduitShell True"));
    openSample();
    EXPECT_EQ(RecordingController::calls,
              (Calls{QStringLiteral("Initialize application"), QStringLiteral("OnOpenModel | Model Open Event")}));
    // Destroys the conduit while the test can still look: its destructor is what sends
    // OnDeActivate.
    shell->releaseAddIns();
    EXPECT_EQ(RecordingController::calls.last(), QStringLiteral("OnDeActivate"));
}

TEST_F(ConduitStartUp, ASecondShellOfTheSessionRegistersNoListenerAndLeavesItsControllerAlone) {
    installController();
    shell = startShell();
    // The first shell stays alive in the fixture, so its controller is still running when the
    // second one starts.
    const tessik::Ptr<tessik::ShellObject> second = startShell();
    EXPECT_EQ(second->record().calls.value(0), QStringLiteral("Initialize VlMorvaneConduit.ConduitShell False"));
    // Still a single call: the second shell does not call Initialize on the controller it created.
    EXPECT_EQ(RecordingController::calls, Calls{QStringLiteral("Initialize application")});

    // One listener: the model opening reaches the controller once.
    RecordingController::calls.clear();
    openSample();
    EXPECT_EQ(RecordingController::calls, Calls{QStringLiteral("OnOpenModel | Model Open Event")});
    second->releaseAddIns();
}

// No controller is installed here, so its creation fails and is skipped. Initialize still answers
// "True", because no running controller was found either.
TEST_F(ConduitStartUp, WithoutTheAddInStartUpSucceedsAndNothingIsShown) {
    ui::testing::Harness harness;
    shell = startShell();
    EXPECT_EQ(shell->record().calls.value(0), QStringLiteral("Initialize VlMorvaneConduit.ConduitShell True"));
    morvane::Model& model = openSample();
    // Sends a model event, and then a menu command, through a conduit that has no controller to
    // call.
    user->rename(model, child(model.root(), QStringLiteral("Requirements")), QStringLiteral("Needs"));
    shell->executeCommand({}, UC_NEW_DOC);
    EXPECT_FALSE(ModProxy::GetAddinController());
    EXPECT_FALSE(ModProxy::GetSavedElement());
    // The interval is closed although the command inside it had nobody to run it.
    EXPECT_FALSE(session().client(QString::fromLatin1(kClientName))->isUndoIntervalOpen());
}

TEST_F(ConduitStartUp, WithOnlyTheOlderWindowManagerTheOlderFormIsKept) {
    installController();
    tessik::ShellOptions options;
    options.olderWindowManagerOnly = true;
    shell = startShell(options);
    // Just one of the two slots is filled: the query for the newer interface gave null, so the
    // object went to the older one.
    EXPECT_FALSE(ModProxy::GetWindowManager());
    EXPECT_TRUE(ModProxy::GetWindowManagerService());
}

TEST_F(ConduitStartUp, WithoutTheResourceComponentStartUpFails) {
    installController();
    // Takes away what loadResourceTexts needs. That is the first step of Initialize and is not
    // guarded, so its failure ends start-up.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QString::fromUtf8(VL_RESOURCESERVICES_PATH)}), 0);
    shell = startShell();
    // Registered again before the expectations, so that a failing one cannot leave the component
    // missing for later tests.
    ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(VL_RESOURCESERVICES_PATH)}), 0);
    EXPECT_EQ(shell->addInCount(), 0);
    EXPECT_TRUE(shell->record().calls.value(0).startsWith(QStringLiteral("AddInFailed VlMorvaneConduit.ConduitShell")));
    // Start-up failed before the controller was created, so not even Initialize was called.
    EXPECT_TRUE(RecordingController::calls.isEmpty());
}

TEST_F(ConduitStartUp, AMenuCommandKeepsItsElementAndRunsInsideAMenuEventInterval) {
    installController();
    shell = startShell();
    morvane::Model& model = openSample();
    const morvane::Element& logOn = child(child(model.root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
    RecordingController::calls.clear();
    shell->executeCommand(tessik::wrapElement(sessionObject, model, logOn), UC_NEW_DOC);
    // Nothing: the saved element goes, the current model stays.
    shell->executeCommand({}, UPDATE_ALL_NONUC);
    // The number is the MenuItem handed through unchanged: 6 is UC_NEW_DOC, 17 is
    // UPDATE_ALL_NONUC. "empty" shows that the second command cleared the element saved by the
    // first.
    EXPECT_EQ(RecordingController::calls, (Calls{QStringLiteral("OnSelectedMenuItem 6 Log on | menu event"),
                                                 QStringLiteral("OnSelectedMenuItem 17 empty | menu event")}));
    // Left by the first command, which had an element whose model was read in a transaction named
    // after the member. The second had none to read.
    EXPECT_TRUE(transactions().contains(QStringLiteral("1 VlMorvaneConduit.ConduitShell.OnCommandExecute")));
    EXPECT_FALSE(session().client(QString::fromLatin1(kClientName))->isUndoIntervalOpen());

    // The command's own changes come back inside its interval, and the whole command is one
    // undo step.
    RecordingController::calls.clear();
    // Runs within the controller's call. It relies on OnCommandExecute having already set the
    // current model and the saved element, which is the item it renames.
    RecordingController::command = [] {
        ModProxy::GetApplication()->CurrentModel()->GetSelectedItem()->setName(QStringLiteral("Sign on"));
    };
    shell->executeCommand(tessik::wrapElement(sessionObject, model, logOn), UC_OPEN_REQ);
    // The change names "menu event" in place of a listener interval, because the command's own
    // interval is still open when the rename is told.
    EXPECT_EQ(RecordingController::calls, (Calls{QStringLiteral("OnSelectedMenuItem 7 Log on | menu event"),
                                                 QStringLiteral("OnModifiedModelElement 1 Sign on | menu event")}));
    EXPECT_EQ(session().undoDescriptions().last(), QStringLiteral("menu event"));
}

TEST_F(ConduitStartUp, AssociationQueriesGoToTheController) {
    installController();
    shell = startShell();
    morvane::Model& model = openSample();
    const morvane::Element& logOn = child(child(model.root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
    const tessik::Ptr<tessik::TessikElement> element = tessik::wrapElement(sessionObject, model, logOn);
    RecordingController::calls.clear();
    EXPECT_EQ(shell->association("IsAssociatedToDoc", element), true);
    EXPECT_EQ(shell->association("IsModelAssociated", element), true);
    // Without an element the answer is false before the controller is asked, so the list below
    // holds two calls for three queries.
    EXPECT_EQ(shell->association("IsModelAssociated", {}), false);
    EXPECT_EQ(RecordingController::calls,
              (Calls{QStringLiteral("IsAssociatedToDoc Log on"), QStringLiteral("IsPackageAssociated Sample")}));
}

TEST(ConduitHelpFolder, IsThePartBeforeAWholeBinFolderOrTheDefault) {
    const QString settings = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Preferences");
    // A value left in the user's settings would take the place of the default the last two cases
    // expect.
    win::deleteValue(win::HKEY_CURRENT_USER, settings, QStringLiteral("MorvaneHelpFolder"));
    // The bin folder is found in any case and with either separator, and what stands before it
    // gets HELP/TEMBU: "/opt/Veltra/bin/x86" is cut to "/opt/Veltra". Backslashes come back as
    // slashes in that part, but the default path keeps its own.
    const struct {
        const char* program;
        const char* help;
    } cases[] = {
        {"/opt/Veltra/Bin", "/opt/Veltra/HELP/TEMBU"},
        {"/opt/Veltra/bin/x86", "/opt/Veltra/HELP/TEMBU"},
        {"C:\\Apps\\BIN", "C:/Apps/HELP/TEMBU"},
        // BIN inside a longer folder name is no bin folder.
        {"C:\\Tools\\Binaries\\X", "C:\\Program Files\\Sefton\\Veltra\\HELP\\TEMBU"},
        {"/opt/veltra", "C:\\Program Files\\Sefton\\Veltra\\HELP\\TEMBU"},
    };
    for (const auto& c : cases) {
        // The program path is added to the message because the loop would not otherwise show which
        // case failed.
        EXPECT_EQ(ModProxy::HelpFolderOf(QString::fromLatin1(c.program)), QString::fromLatin1(c.help)) << c.program;
    }
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, settings, QStringLiteral("MorvaneHelpFolder"), QStringLiteral("/srv/help")),
              0);
    // The same path gave the default folder above; with the setting present, the setting wins.
    EXPECT_EQ(ModProxy::HelpFolderOf(QStringLiteral("/opt/veltra")), QStringLiteral("/srv/help"));
    // Removed again so that other tests of this user do not find it.
    win::deleteValue(win::HKEY_CURRENT_USER, settings, QStringLiteral("MorvaneHelpFolder"));
}

TEST_F(ConduitStartUp, HelpWithoutItsFileOpensNothing) {
    ui::testing::Harness harness;
    installController();
    shell = startShell();
    shell->launchHelp();
    // The index file is looked for before the help service is called, so a missing file leaves no
    // call behind.
    EXPECT_TRUE(harness.services().help().calls().isEmpty());
}

}  // namespace
}  // namespace vlmorvaneconduit::testing
