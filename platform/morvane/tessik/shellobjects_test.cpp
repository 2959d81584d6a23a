// The shell's services as an add-in finds them, and the add-ins the shell loads and calls.
#include "morvane/tessik/shellobjects.h"

#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"

#include "com/activation.h"
#include "com/callermistakes.h"
#include "com/classfactory.h"
#include "testing/testenvironment.h"
#include "win/registry.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tessik {
namespace {

// The fixture registers the add-in under this name, and loadAddIns creates it by the same name.
constexpr char kAddInProgId[] = "MorvaneTest.AddIn";

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// Finds the services as the conduit does and records what the shell asks.
class RecordingAddIn final : public com::AutomationObject<RecordingAddIn> {
public:
    // Static because the shell creates the add-in through its class factory and the tests hold no
    // pointer to it. It outlasts a test, so SetUp must clear it.
    static inline QStringList calls;

    // Checks both ways an add-in can get at the services: by querying the shell with identifier
    // texts, and through the two managers passed as arguments.
    bool initialize(const com::Variant& shell, const com::Variant& windowManager, const com::Variant& packageManager) {
        const Ptr<TessikShell> found = shell.toObject().query<TessikShell>();
        // Goes from text to identifier to service, so the flag is true only if the identifier
        // constant and the interface's own id agree.
        const Ptr<TessikModelingService> modeling =
            found->queryService(found->getServiceId(QString::fromLatin1(kModelingServiceId))).query<TessikModelingService>();
        const Ptr<TessikWindowManager> manager =
            found->queryService(found->getServiceId(QString::fromLatin1(kWindowManagerServiceId))).query<TessikWindowManager>();
        const Ptr<TessikPackageManager> packages =
            found->queryService(found->getServiceId(QString::fromLatin1(kPackageManagerId))).query<TessikPackageManager>();
        // Walks the whole chain from package manager to file opener, so the single opener flag
        // depends on the package name and the service id both being right.
        const Ptr<TessikFileOpener> opener = packages->packages()
                                                 ->itemByName(QString::fromLatin1(kShellPackageName))
                                                 ->services()
                                                 ->item(com::Guid::parse(QString::fromLatin1(kFileOpenerId)))
                                                 .query<TessikFileOpener>();
        // The "older" and "packages" flags come from the passed arguments, the others from
        // services found through the shell. "root" is true only when the services root also yields
        // a session.
        calls.append(QStringLiteral("Initialize window %1 modeling %2 manager %3 older %4 packages %5 opener %6 root %7")
                         .arg(found->mainWindow()->handle())
                         .arg(flag(bool(modeling)))
                         .arg(flag(bool(manager)))
                         .arg(flag(bool(windowManager.toObject().query<TessikWindowManagerService>())))
                         .arg(flag(bool(packageManager.toObject().query<TessikPackageManager>())))
                         .arg(flag(bool(opener)))
                         .arg(flag(bool(modeling && modeling->servicesRoot()->session()))));
        // The shell writes this result into its record behind the program name.
        return true;
    }
    void onCommandExecute(const com::Variant& element, int32_t command) {
        const Ptr<TessikElementReference> reference = element.toObject().query<TessikElementReference>();
        // Uses the same "Nothing" text as the shell's record for a call without an element.
        calls.append(QStringLiteral("OnCommandExecute %1 %2").arg(reference ? reference->uniqueID() : QStringLiteral("Nothing")).arg(command));
    }
    bool isModelAssociated(const com::Variant& element) { return !element.toObject().isNothing(); }

    // Late-bound callers can reach just the names listed here. IsAssociatedToDoc is not among
    // them, which a test below uses to get a query that no add-in answers.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<RecordingAddIn>()
                                      .method("Initialize", &RecordingAddIn::initialize)
                                      .method("OnCommandExecute", &RecordingAddIn::onCommandExecute)
                                      .method("IsModelAssociated", &RecordingAddIn::isModelAssociated);
        return table;
    }
};

class MorvaneStandInShell : public ::testing::Test {
protected:
    void SetUp() override { RecordingAddIn::calls.clear(); }
    // Takes the class registration back, so that the next test's fixture can register the same
    // name anew.
    void TearDown() override { com::revokeClassObject(cookie); }

    // The initializer runs when the fixture object is built, before SetUp, and gtest builds a new
    // one for each test. The add-in can therefore be created from the first line of a test body.
    com::ClassObjectCookie cookie = com::registerClassObject(com::Guid::literal("{5A3E0000-0000-4000-8000-0000000000A1}"),
                                                             QString::fromLatin1(kAddInProgId),
                                                             com::makeClassFactory<RecordingAddIn>());
};

TEST_F(MorvaneStandInShell, AnAddInFindsEveryServiceByItsIdentifierText) {
    const Ptr<ShellObject> shell = com::makeObject<ShellObject>(ShellOptions{42});
    // The second name is not registered, so its creation fails; that must neither raise here nor
    // cost the first add-in its place.
    shell->loadAddIns({QString::fromLatin1(kAddInProgId), QStringLiteral("MorvaneTest.Missing")});
    EXPECT_EQ(shell->addInCount(), 1);
    EXPECT_EQ(RecordingAddIn::calls,
              QStringList{QStringLiteral("Initialize window 42 modeling true manager true older true packages true opener true root true")});
    // One entry per name, in the order given: the successful Initialize, then the failure.
    ASSERT_EQ(shell->record().calls.size(), 2);
    EXPECT_TRUE(shell->record().calls[0].startsWith(QStringLiteral("Initialize MorvaneTest.AddIn")));
    EXPECT_TRUE(shell->record().calls[1].startsWith(QStringLiteral("AddInFailed MorvaneTest.Missing")));

    // The package's identifier is valid text but names no service, so the answer is Nothing. The
    // malformed text below raises instead.
    EXPECT_FALSE(shell->queryService(com::Guid::parse(QString::fromLatin1(kShellPackageId))));
    EXPECT_THROW(shell->getServiceId(QStringLiteral("not an id")), com::Error);
}

TEST_F(MorvaneStandInShell, WithOnlyTheOlderWindowManagerTheNewerIsNotFound) {
    const Ptr<ShellObject> shell = com::makeObject<ShellObject>(ShellOptions{1, QStringLiteral("Old"), true});
    // The older id is answered in this configuration too; the next lines show that the object
    // behind it lacks the newer interface.
    const Ptr<com::Unknown> first = shell->queryService(TessikWindowManagerService::kIid);
    EXPECT_TRUE(first.query<TessikWindowManagerService>());
    EXPECT_FALSE(first.query<TessikWindowManager>());
    // Refused by identifier as well, so a caller gets Nothing already from queryService and not
    // only from the later query.
    EXPECT_FALSE(shell->queryService(TessikWindowManager::kIid));
    shell->loadAddIns({QString::fromLatin1(kAddInProgId)});
    // Only the manager flag turns false. The older flag stays true because the manager passed to
    // Initialize still has that interface.
    EXPECT_EQ(RecordingAddIn::calls,
              QStringList{QStringLiteral("Initialize window 1 modeling true manager false older true packages true opener true root true")});
}

TEST_F(MorvaneStandInShell, CommandsAndQueriesReachTheAddInsAndTheServicesRecordTheirCalls) {
    const QString folder = testing_env::freshFolder(QStringLiteral("shell"));
    // The model is written to a file first because the session opens models by path.
    morvane::writeModelFile(*morvane::testing::sampleModel(), folder + QStringLiteral("/sample.mdx"));

    const Ptr<ShellObject> shell = com::makeObject<ShellObject>(ShellOptions{});
    shell->loadAddIns({QString::fromLatin1(kAddInProgId)});
    const Ptr<TessikModel> model = shell->session()->openModel(folder + QStringLiteral("/sample.mdx"));
    const Ptr<TessikElement> root = model->rootElement().query<TessikElement>();
    shell->executeCommand(root, 2);
    shell->executeCommand({}, 17);
    // Skips the first entry, which is the Initialize line. The remaining two show that a command
    // with no element still reaches the add-in.
    EXPECT_EQ(RecordingAddIn::calls.mid(1),
              (QStringList{QStringLiteral("OnCommandExecute %1 2").arg(root.query<TessikElementReference>()->uniqueID()),
                           QStringLiteral("OnCommandExecute Nothing 17")}));
    // Compares an optional with true, so a missing answer would fail the test just as false would.
    EXPECT_EQ(shell->association("IsModelAssociated", root), true);
    {
        // This add-in offers no such query: the shell gets no answer.
        com::ProbingScope probing(QStringLiteral("IsAssociatedToDoc"));
        // The failed call is logged as IsAssociatedToDocFailed, an entry that counts in the check
        // of the record at the end.
        EXPECT_EQ(shell->association("IsAssociatedToDoc", root), std::nullopt);
        // One add-in is loaded and it is asked once, hence one excused failure.
        EXPECT_EQ(probing.excused(), 1);
    }

    shell->addDocumentWindow(QStringLiteral("[Sample::Overview]"));
    // Fetched after the window was added, because a list holds the captions from the time it was
    // made.
    const Ptr<TessikWindowList> windows = shell->queryService(TessikWindowManager::kIid).query<TessikWindowManager>()->windows();
    ASSERT_EQ(windows->count(), 1);
    EXPECT_EQ(windows->nextWindow().query<TessikWindowCaption>()->caption(), QStringLiteral("[Sample::Overview]"));
    // The single window has been handed out, so the list is at its end and gives Nothing.
    EXPECT_FALSE(windows->nextWindow());

    const Ptr<TessikModelingService> modeling = shell->queryService(TessikModelingService::kIid).query<TessikModelingService>();
    const Ptr<TessikElementCollection> selection = model->newElementCollection();
    selection->add(root);
    modeling->modelExplorer()->select(selection);
    // The record holds ids, not elements, so the expected value is the root's id.
    EXPECT_EQ(shell->record().selection, QStringList{root.query<TessikElementReference>()->uniqueID()});
    const Ptr<TessikElement> diagram = root->ownedElements()->findByName(QStringLiteral("Overview"));
    modeling->diagramPresenter()->openDiagram(diagram);
    // The root is not a diagram. The call raises before it logs, so the record checked below has a
    // single OpenDiagram entry.
    EXPECT_THROW(modeling->diagramPresenter()->openDiagram(root), com::Error);
    shell->setDisabled(true);
    EXPECT_TRUE(shell->record().disabled);
    // Skips two entries, the Initialize line and the failed IsAssociatedToDoc query. Commands and
    // queries that succeed add nothing to this record, so the three service calls follow directly.
    EXPECT_EQ(shell->record().calls.mid(2),
              (QStringList{QStringLiteral("Select ") + root.query<TessikElementReference>()->uniqueID(),
                           QStringLiteral("OpenDiagram ") + diagram.query<TessikElementReference>()->uniqueID(),
                           QStringLiteral("SetDisabled True")}));
}

TEST_F(MorvaneStandInShell, TheShellsFaultSwitchesReachItsServices) {
    const Ptr<ShellObject> shell = com::makeObject<ShellObject>(ShellOptions{7});
    // The plan is taken from the shell's session. Faults set on it reach the shell's own members
    // and also the services, which find it through the record.
    morvane::FaultPlan& faults = shell->session()->faults();
    faults.giveNothing(QStringLiteral("TessikShell.QueryService"));
    EXPECT_FALSE(shell->queryService(TessikModelingService::kIid));
    // Without this the QueryService fault would stay in force and the next line would have no
    // service to query.
    faults.clearAll();
    const Ptr<TessikModelingService> modeling = shell->queryService(TessikModelingService::kIid).query<TessikModelingService>();
    faults.raise(QStringLiteral("TessikModelExplorer.Select"), com::objectError(0x210));
    // The null collection is not the cause of the error, since select takes it as empty; the raise
    // comes from the plan, which is asked first.
    EXPECT_THROW(modeling->modelExplorer()->select({}), com::Error);
    // The number 2 aims the fault at the second call: the first still returns the window with
    // handle 7, the second gives Nothing.
    faults.giveNothing(QStringLiteral("TessikShell.MainWindow"), 2);
    EXPECT_EQ(shell->mainWindow()->handle(), 7);
    EXPECT_FALSE(shell->mainWindow());
}

TEST_F(MorvaneStandInShell, TheAddInsComeFromTheSettingOrTheDefault) {
    // Relies on the settings value naming no add-ins when the test starts.
    EXPECT_EQ(ShellObject::addInsFromSettings(), QStringList{QString::fromLatin1(ShellObject::kDefaultAddIn)});
    // Blanks around the names and a closing separator are both tolerated: the text is cut at ";",
    // the empty last part is skipped, and the two names are trimmed.
    win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(ShellObject::kSettingsKey),
                     QString::fromLatin1(ShellObject::kAddInsValue), QStringLiteral(" A.One ; B.Two;"));
    EXPECT_EQ(ShellObject::addInsFromSettings(), (QStringList{QStringLiteral("A.One"), QStringLiteral("B.Two")}));
    // The value outlasts the test, so it is overwritten to keep A.One and B.Two from reaching
    // whatever reads the setting next.
    win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(ShellObject::kSettingsKey),
                     QString::fromLatin1(ShellObject::kAddInsValue), QString());
}

}  // namespace
}  // namespace tessik
