// The controller as the modeller drives it: its registration through regsvr, activation with the
// running-object table, the menus and their states, dispatch by internal name and the model
// events handed to the event controller.
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "calderdispids.h"
#include "caldermediator.h"

#include "calder/addinhost.h"
#include "calder/calderdriver.h"
#include "calder/calderobjects.h"
#include "calder/caldersession.h"
#include "calder/window/calderwindow.h"
#include "com/callermistakes.h"
#include "com/activation.h"
#include "com/classfactory.h"
#include "com/registration.h"
#include "com/runningobjects.h"
#include "dialogstesting.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "testing/peerprocess.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QApplication>
#include <QProcess>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

namespace id = dispid;

// Serves twice: as the name of the add-in's value in the registry and as the tool under which the
// use cases' and packages' tagged values are written and read back.
const QString kTool = QStringLiteral("Veltra");
const QString kProgId = QString::fromLatin1(kAddinControllerProgId);
// The answer handed to the harness for a message box. It must differ from 0, which the dispatch
// cases use for "no box expected".
constexpr int kOk = 1;

// Runs the registration tool in a process of its own and waits for it. Gives -1 when the wait
// fails, for instance because the tool could not be started, so that a caller comparing with 0
// fails in that case too.
int runRegsvr(const QStringList& args) {
    QProcess regsvr;
    regsvr.start(QStringLiteral(VL_REGSVR_PATH), args);
    if (!regsvr.waitForFinished())
        return -1;
    return regsvr.exitCode();
}

// Reads the add-in's value from the current user's registry. A missing value comes back as
// nullopt, which the test needs to tell "removed" from "present but empty".
std::optional<QString> addinEntry() {
    return win::readString(win::HKEY_CURRENT_USER, QString::fromLatin1(calder::AddinHost::kAddinsKey), kTool);
}

TEST(CalderAddinRegistration, RegsvrEntersTheControllerAndTheAddinAndRemovesBoth) {
    const QString plugin = QStringLiteral(VL_CALDERADDIN_COMPONENT);
    // Asserted rather than expected, since the look-ups and the creation below depend on what this
    // run enters in the registry.
    ASSERT_EQ(runRegsvr({plugin}), 0);
    EXPECT_EQ(addinEntry().value_or(QString()), kProgId);
    const std::optional<com::ClassRegistration> registered = com::findClassRegistration(kProgId);
    ASSERT_TRUE(registered.has_value());
    EXPECT_EQ(registered->clsid, kClsidAddinController);

    // Created by its registration, as the modeller does: the default interface by its own id, the
    // members in slot order, the debug id 0.
    qputenv("VL_RESOURCE_ECHO", "1");
    // Only the registration is tried here: no text catalogue is registered for the add-in.
    const com::ProbingScope noTexts(QStringLiteral("vlCalderAddInRes.dll"), com::ProbingScope::Excused::AnyMistake);
    // Goes by the ProgID alone, so the object comes through the entries regsvr just made and not
    // from a class this test constructs itself.
    const com::Ptr<com::Dispatchable> controller = com::createObject(kProgId);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(com::query(controller, _AddinController::kIid));
    const char* const slots[] = {"SetupContextMenu", "OnDeletedModelElement", "OnModifiedModelElement",
                                 "OnUpdateCalder", "OnOpenModel", "OnCloseModel", "AssociateProjectMenu",
                                 "AssociateDocumentMenu", "ClassDebugID", "OnSelectedContextMenuItem", "OnDeActivate",
                                 "OnActivate", "OnSaveModel", "OnCancelModel", "OnModifiedExternalDoc",
                                 "OnEnableContextMenuItems", "DisplayCalderUseCase", "DisplayCalderUseCaseByDoc",
                                 "OpenVeltra", "DisplayHelp", "DisassociateProject", "UseCaseFromReq",
                                 "UseCaseFromDoc"};
    // Dispatch ids count from 1 in the order of the list: SetupContextMenu at index 0 has id 1,
    // ClassDebugID at index 8 has id 9 and UseCaseFromDoc at index 22 has id 23. Callers bound to
    // these numbers break when a member is inserted or moved, so the list pins the order.
    for (size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(controller->dispatchId(QString::fromLatin1(slots[i])), com::DispId(i + 1)) << slots[i];
    // The type is checked besides the value, because a late-bound caller sees the variant's type
    // as well: a 32-bit Long here, where the save event answers a 16-bit Integer.
    const com::Variant debugId = com::getProperty(*controller, "ClassDebugID");
    EXPECT_EQ(debugId.type(), com::VarType::Long);
    EXPECT_EQ(debugId.toLong(), 0);

    // The same tool with -u has to take back both entries: the modeller's add-in value and the
    // class registration.
    ASSERT_EQ(runRegsvr({QStringLiteral("-u"), plugin}), 0);
    EXPECT_FALSE(addinEntry().has_value());
    EXPECT_FALSE(com::findClassRegistration(kProgId).has_value());
}

// The modeller as its own process loads the add-in by its registration: the menus with their
// states, the open event's answer, and the controller found by name from this process while the
// add-in is active.
TEST(CalderAddinProcess, TheModellerLoadsTheRegisteredAddinWhichStandsInTheRunningObjectTable) {
    dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices});
    const QString plugin = QStringLiteral(VL_CALDERADDIN_COMPONENT);
    // Registered before the modeller is started, as its process learns of the add-in from the
    // registration and from nothing this test hands it.
    ASSERT_EQ(testing_env::regsvr({plugin}), 0);
    calder::CalderSession session;
    morvane::Model& model = session.create();
    morvane::Element& useCase = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kUseCase);
    model.setText(useCase, morvane::TextField::Name, QStringLiteral("Linked"));
    // The use case gets a document name and no requirement. That gives the menu below a linked
    // document half and an unlinked requirement half.
    model.setTaggedValue(useCase, kTool, QStringLiteral("VeltraDocumentName"), QStringLiteral("Spec.doc"));
    const QString path = testing_env::freshFolder(QStringLiteral("process")) + QStringLiteral("/process.mdl");
    session.save(path);
    const QString useCaseId = useCase.uniqueId();
    session.close();  // the modeller below opens the model for writing
    {
        // Lives in a block of its own, so the modeller's process object is gone before the add-in
        // is unregistered after the block.
        testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                        QStringLiteral("open ") + path);
        // Each command is answered by lines that end in "ok". The reply to the opening must be
        // read first, or it would be taken for the reply to the menu command.
        ASSERT_EQ(calder.line(), QStringLiteral("ok"));
        calder.send({QStringLiteral("menu"), useCaseId});
        QStringList items;
        QString line = calder.line();
        // Reads up to the first line that is not an item and leaves that line in `line`, where it
        // is checked to be "ok". mid(5) cuts off "item ", so "item NewDocument 0" is kept as
        // "NewDocument 0".
        for (; line.startsWith(QLatin1String("item ")); line = calder.line())
            items << line.mid(5);
        EXPECT_EQ(line, QStringLiteral("ok"));
        // Compared as a whole list, so the order of the items counts as well as their states. The
        // linked document turns OpenDocument and DisAssocDocument to 1 and NewDocument and
        // AssocDocument to 0; without a requirement the four ReqAttrs items are the other way
        // round.
        EXPECT_EQ(items, (QStringList{QStringLiteral("AssocPackage 1"), QStringLiteral("DisassocPackage 1"),
                                      QStringLiteral("OpenDocument 1"), QStringLiteral("NewDocument 0"),
                                      QStringLiteral("AssocDocument 0"), QStringLiteral("DisAssocDocument 1"),
                                      QStringLiteral("OpenReqAttrs 0"), QStringLiteral("NewReqAttrs 1"),
                                      QStringLiteral("AssocReqAttrs 1"), QStringLiteral("DisAssocReqAttrs 0"),
                                      QStringLiteral("AssocVeltraProject 1")}));
        // The controller lives in the modeller's process, so finding it here and reading a
        // property from it shows that the table entry works across processes.
        const com::Ptr<com::Dispatchable> running = com::getActiveObject(kProgId);
        ASSERT_TRUE(running);
        EXPECT_EQ(com::getProperty(*running, "ClassDebugID").toLong(), 0);
        calder.send({QStringLiteral("log")});
        QStringList log;
        // Consumes the closing line of the log reply too, which leaves the stream ready for the
        // answer to the next command.
        for (line = calder.line(); line.startsWith(QLatin1String("log ")); line = calder.line())
            log << line.mid(4);
        // The modeller hears False from the open event, as it always did.
        EXPECT_FALSE(log.filter(QStringLiteral("OnOpenModel Veltra False")).isEmpty()) << log.join(u'\n').toStdString();
        // Deactivation has to take the controller out of the running-object table while the
        // modeller goes on running, hence the look-up before the exit command.
        calder.send({QStringLiteral("deactivate")});
        EXPECT_EQ(calder.line(), QStringLiteral("ok"));
        EXPECT_FALSE(com::getActiveObject(kProgId));
        calder.send({QStringLiteral("exit")});
        EXPECT_EQ(calder.line(), QStringLiteral("ok"));
    }
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), plugin}), 0);
}

// Hands the modeller the test's controller when it creates the add-in.
class HandOver final : public com::ClassFactory {
public:
    explicit HandOver(com::Ptr<AddinController> controller) : m_controller(std::move(controller)) {}
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>& outer) override {
        // An aggregated object must be created together with its outer object. The controller
        // exists already, so such a request is refused.
        if (outer)
            throw com::Error(com::CLASS_E_NOAGGREGATION);
        // Each creation yields the same instance. The tests rely on this: what they call on
        // `controller` acts on the object the modeller activated.
        return m_controller;
    }

private:
    com::Ptr<AddinController> m_controller;
};

// "Use Case View" with "Linked" (document and requirement), "DocOnly", "ReqOnly" and "Plain"; the
// package "Billing" (linked) holding "Stray" of another project and the unmapped "Loose"; the
// package "Open" (linked) holding only "Bare", with a project and nothing else; the package
// "Unlinked".
class CalderAddinController : public ::testing::Test {
protected:
    // Runs once before the suite's first test. With the echo on, a resource text reads as "R" and
    // its number, text 305 as "R305", so the tests can name a text without depending on its
    // wording.
    static void SetUpTestSuite() {
        qputenv("VL_RESOURCE_ECHO", "1");
        dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices});
    }

    // The model file, the add-in's entry and the class object are in place before the driver
    // starts, because the modeller then creates the add-in by its ProgID and must be given this
    // test's controller.
    void SetUp() override {
        folder = testing_env::freshFolder(QStringLiteral("controller"));
        writeModel();
        registerAddin();
        cookie = com::registerClassObject(kClsidAddinController, kProgId, com::Ptr<com::ClassFactory>(
                                                                              com::makeObject<HandOver>(controller)));
        driver.start();
        driver.openModel(modelPath);
    }
    // The modeller leaves first, while the class object and the registry entry it was started with
    // still stand; they are withdrawn afterwards.
    void TearDown() override {
        driver.exit();
        com::revokeClassObject(cookie);
        unregisterAddin();
    }

    // Builds the model in a session of its own and saves it. The session ends with this method,
    // before the driver opens the file, and only the ids and the path remain.
    void writeModel() {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& view = *model.root().ownedElements()[0];
        // Makes a use case, writes each given pair as a tagged value of the tool and notes the id
        // under the name. Names must be unique across use cases and packages, as a second insert
        // under the same name would replace the first id.
        const auto useCase = [&](morvane::Element& owner, const char* name,
                                 std::initializer_list<std::pair<const char*, const char*>> links) {
            morvane::Element& made = model.createElement(owner, morvane::metaclass::kUseCase);
            model.setText(made, morvane::TextField::Name, QLatin1String(name));
            for (const auto& [property, value] : links)
                model.setTaggedValue(made, kTool, QLatin1String(property), QLatin1String(value));
            ids.insert(QLatin1String(name), made.uniqueId());
        };
        // Makes a package under the first view. A null projectGuid leaves out both project values,
        // which is how an unlinked package is made.
        const auto package = [&](const char* name, const char* projectGuid) -> morvane::Element& {
            morvane::Element& made = model.createElement(view, morvane::metaclass::kPackage);
            model.setText(made, morvane::TextField::Name, QLatin1String(name));
            if (projectGuid) {
                model.setTaggedValue(made, kTool, QStringLiteral("VeltraProjectPath"), QStringLiteral("billing.vls"));
                model.setTaggedValue(made, kTool, QStringLiteral("VeltraProjectGuid"), QLatin1String(projectGuid));
            }
            ids.insert(QLatin1String(name), made.uniqueId());
            return made;
        };
        useCase(view, "Linked", {{"VeltraDocumentName", "Spec"}, {"VeltraRequirementId", "7"}});
        useCase(view, "DocOnly", {{"VeltraDocumentName", "Spec"}});
        useCase(view, "ReqOnly", {{"VeltraRequirementId", "8"}});
        useCase(view, "Plain", {});
        morvane::Element& billing = package("Billing", "{BILLING}");
        // Its project GUID {OTHER} differs from {BILLING} of the package around it; the test of
        // foreign use cases depends on this difference.
        useCase(billing, "Stray",
                {{"VeltraProjectPath", "other.vls"}, {"VeltraProjectGuid", "{OTHER}"}, {"VeltraRequirementId", "9"},
                 {"VeltraDocumentName", "Other"}});
        // Has a requirement but no project of its own, so it must be treated as belonging to the
        // project of Billing.
        useCase(billing, "Loose", {{"VeltraRequirementId", "5"}});
        // Has a project path but no requirement or document, the one state in which showing the
        // package menu clears the path.
        useCase(package("Open", "{BILLING}"), "Bare", {{"VeltraProjectPath", "billing.vls"}});
        package("Unlinked", nullptr);
        modelPath = folder + QStringLiteral("/controller.mdl");
        session.save(modelPath);
    }

    CalderObject app() const { return CalderObject(com::Ptr<com::Dispatchable>(driver.application())); }
    com::Variant appValue() const { return app().variant(); }
    // Looks the use case up through the add-in's own mediator, so the tests see the model the way
    // the add-in does.
    CalderObject useCase(const char* name) const {
        return context.calderMediator->getCalderUseCaseByID(ids.value(QLatin1String(name)));
    }
    // Asks the modeller for the current value on each call, which makes it fit for checks after a
    // command. The tests expect an empty string for a property that was cleared.
    QString property(const char* useCaseName, const char* name) const {
        return useCase(useCaseName).call(id::kElementGetToolProperty, kTool, QLatin1String(name)).toString();
    }
    // Sets both selections of the modeller, the use cases and the elements, so that neither keeps
    // something from an earlier case.
    void selectUseCase(const char* name) {
        driver.selectUseCases({ids.value(QLatin1String(name))});
        driver.selectElements({ids.value(QLatin1String(name))});
    }
    // Empties the use-case selection first; a use case left over from an earlier case would
    // otherwise stay selected beside the package.
    void selectPackage(const char* name) {
        driver.selectUseCases({});
        driver.selectElements({ids.value(QLatin1String(name))});
    }
    // Opens the context menu of the given kind, which makes the add-in work out the states, and
    // maps them by internal name. Entries without an internal name are left out, as they would all
    // fall on one key.
    std::map<QString, int32_t> states(int16_t kind) {
        std::map<QString, int32_t> byName;
        for (const calder::ContextMenuItem& item : driver.showContextMenu(kind))
            if (!item.internalName.isEmpty())
                byName[item.internalName] = item.state;
        return byName;
    }
    size_t menuItemCount() { return driver.session().menuItems().size(); }

    ui::testing::Harness harness;
    QString folder;
    QString modelPath;
    QHash<QString, QString> ids;
    AddinContext context;
    // Declared after `context`, because members are initialised in order of declaration and the
    // controller is constructed with it. The reverse order of destruction also lets the fixture's
    // reference go before the context does.
    com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    com::ClassObjectCookie cookie{};
    calder::CalderDriver driver;
};

TEST_F(CalderAddinController, MenusAreBuiltOncePerInstanceAndTheControllerRunsWhileActive) {
    // The fixture has already started the driver and opened the model, so the menus stand before
    // the test calls anything.
    ASSERT_EQ(menuItemCount(), 19u);
    const std::vector<calder::ContextMenuItem>& items = driver.session().menuItems();
    EXPECT_EQ(items[1].caption, QStringLiteral("Submenu R266"));
    EXPECT_EQ(items[3].internalName, QStringLiteral("DisassocPackage"));
    EXPECT_EQ(items[12].caption, QStringLiteral("Submenu R275"));
    EXPECT_EQ(items[18].caption, QStringLiteral("R265"));
    EXPECT_EQ(items[18].kind, AddinController::kUseCaseMenu);
    // Compares the objects and not just their presence: the table must hold the very controller
    // the fixture made.
    EXPECT_EQ(com::getActiveObject(kProgId), com::Ptr<com::Dispatchable>(controller));

    struct Step {
        const char* what;
        std::function<void()> run;
        bool running;
    };
    // The steps build on each other, each starting from the state the one before left. Thus the
    // first activates an add-in that is already active, and the last does so with an empty
    // application value.
    const Step steps[] = {
        {"activated again", [&] { controller->OnActivate(appValue()); }, true},
        {"deactivated", [&] { driver.deactivateAddins(); }, false},
        {"activated after deactivation", [&] { driver.activateAddins(); }, true},
        {"activated without an application", [&] { controller->OnActivate(com::Variant()); }, true},
    };
    for (const Step& step : steps) {
        step.run();
        // Holds after the deactivation as well: the items stay with the modeller, and a later
        // activation must not append a second set.
        EXPECT_EQ(menuItemCount(), 19u) << step.what;
        EXPECT_EQ(controller->isRunning(), step.running) << step.what;
        EXPECT_EQ(bool(com::getActiveObject(kProgId)), step.running) << step.what;
        EXPECT_EQ(context.isActive(), step.running) << step.what;
        // The resource texts come back with a later activation.
        EXPECT_EQ(context.text(305), step.running ? QStringLiteral("R305") : QString()) << step.what;
    }
    // The add-in object is missing: nothing is added.
    calder::CalderApplication& application = *driver.application();
    // An empty application value is answered with its own code, while an application that has the
    // add-in gets kMenuBuilt even though the items exist already.
    EXPECT_EQ(controller->SetupContextMenu(com::Variant()), AddinController::kNoAddin);
    EXPECT_EQ(controller->SetupContextMenu(com::Variant(com::Ptr<com::Dispatchable>(&application))),
              AddinController::kMenuBuilt);
    EXPECT_EQ(menuItemCount(), 19u);
}

TEST_F(CalderAddinController, ItemStatesFollowTheAssociations) {
    struct Case {
        const char* useCase;
        int32_t open, newOne, associate, disassociate;  // both submenus' order
        int32_t openReq, newReq, associateReq, disassociateReq;
    };
    // In each group of four, open and disassociate are 1 when the link exists, new and associate
    // when it does not. "DocOnly" therefore reads 1, 0, 0, 1 for the document and 0, 1, 1, 0 for
    // the requirement. The null row stands for an empty selection and expects the same as "Plain".
    const Case cases[] = {
        {"Linked", 1, 0, 0, 1, 1, 0, 0, 1},
        {"DocOnly", 1, 0, 0, 1, 0, 1, 1, 0},
        {"ReqOnly", 0, 1, 1, 0, 1, 0, 0, 1},
        {"Plain", 0, 1, 1, 0, 0, 1, 1, 0},
        {nullptr, 0, 1, 1, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        if (c.useCase)
            selectUseCase(c.useCase);
        else
            driver.selectUseCases({});
        std::map<QString, int32_t> s = states(AddinController::kUseCaseMenu);
        const std::vector<std::pair<const char*, int32_t>> expected = {
            {"OpenDocument", c.open},      {"NewDocument", c.newOne},   {"AssocDocument", c.associate},
            {"DisAssocDocument", c.disassociate}, {"OpenReqAttrs", c.openReq}, {"NewReqAttrs", c.newReq},
            {"AssocReqAttrs", c.associateReq}, {"DisAssocReqAttrs", c.disassociateReq}, {"AssocVeltraProject", 1}};
        for (const auto& [name, state] : expected)
            EXPECT_EQ(s[QLatin1String(name)], state) << (c.useCase ? c.useCase : "none") << " " << name;
    }

    struct PackageCase {
        const char* package;
        int32_t disassociate;
    };
    // "Open" holds only a use case with a project and nothing else: that stale mapping is cleared.
    const PackageCase packages[] = {{"Billing", 0}, {"Open", 1}, {"Unlinked", 0}};
    for (const PackageCase& c : packages) {
        selectPackage(c.package);
        std::map<QString, int32_t> s = states(AddinController::kPackageMenu);
        EXPECT_EQ(s[QStringLiteral("DisassocPackage")], c.disassociate) << c.package;
        EXPECT_EQ(s[QStringLiteral("AssocPackage")], 1) << c.package;
    }
    // Nothing but the showing of the menu for "Open" has touched this use case, so the clearing is
    // a side effect of working out the states.
    EXPECT_EQ(property("Bare", "VeltraProjectPath"), QString());

    // Another kind changes nothing and still answers False.
    selectUseCase("Linked");
    // A copy, not a reference, since the call below acts on the session's own items and the old
    // states are needed for the comparison.
    const std::vector<calder::ContextMenuItem> before = driver.session().menuItems();
    EXPECT_FALSE(controller->OnEnableContextMenuItems(appValue(), 5));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(driver.session().menuItems()[i].state, before[i].state) << i;
}

// The same with the add-in's own texts.
class CalderAddinMenuPictures : public CalderAddinController {
protected:
    // Hides the base fixture's set-up. The variable has to be removed and not merely left unset,
    // because a suite run earlier in the same process may have turned the echo on.
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices});
    }
};

TEST_F(CalderAddinMenuPictures, PackageAndUseCaseMenus) {
    calder::CalderWindow window(driver);
    window.openModel(modelPath);
    window.show();
    const auto picture = [&](const char* element, const QString& submenu, const char* file) {
        // Searches the whole tree for the exact name, not just its top level, and makes the match
        // the current item, from which the menu takes its selection.
        for (QTreeWidgetItem* item : window.tree()->findItems(QLatin1String(element), Qt::MatchRecursive))
            window.tree()->setCurrentItem(item);
        // Lets pending events from the change of the current item be handled before the menu is
        // drawn.
        QApplication::processEvents();
        EXPECT_TRUE(window.pictureWithContextMenu(submenu).save(dialogs::testing::screenshotPath(QLatin1String(file))));
    };
    // The submenus are picked by their caption, so without real texts the pictures below would
    // have nothing to go by.
    ASSERT_FALSE(context.text(266).isEmpty());
    picture("Billing", context.text(266), "calderaddin-package-menu.png");
    picture("Linked", context.text(270), "calderaddin-usecase-menu-linked-documents.png");
    picture("Linked", context.text(275), "calderaddin-usecase-menu-linked-requirements.png");
    picture("Plain", context.text(270), "calderaddin-usecase-menu-unlinked-documents.png");
    picture("Plain", context.text(275), "calderaddin-usecase-menu-unlinked-requirements.png");
}

TEST_F(CalderAddinController, CommandsAreDispatchedByTheirNamesBeginning) {
    // A row whose answer is 0 sets up no message box, and its prompt is then not looked at.
    struct Case {
        const char* selection;  // a package, or a use case after "uc:"
        const char* internalName;
        int answer;               // the message box's answer, 0 for no box
        const char* prompt;       // the text the box shows
        int16_t result;
    };
    // The given name has to begin with a command's full name: "DisassocPackage and more" runs the
    // command, while the shorter "Disassoc" is unknown. An unknown name shows text 305 for a
    // package but passes silently with kNothingDone for a use case.
    const Case cases[] = {
        {"Unlinked", "DisassocPackage", kOk, "R775", 0},
        {"Unlinked", "DisassocPackage and more", kOk, "R775", 0},
        {"Unlinked", "Disassoc", kOk, "R305", AddinController::kUnknownPackageCommand},
        {"Unlinked", "Nonsense", kOk, "R305", AddinController::kUnknownPackageCommand},
        {"Billing", "DisassocPackage", kOk, "R770", 0},
        {"uc:Plain", "Nonsense", 0, nullptr, AddinController::kNothingDone},
    };
    for (const Case& c : cases) {
        const QString selection = QLatin1String(c.selection);
        // The three characters of the mark are skipped, so "uc:Plain" selects "Plain".
        if (selection.startsWith(QLatin1String("uc:")))
            selectUseCase(c.selection + 3);
        else
            selectPackage(c.selection);
        // Queued before the call, because the box appears and must be answered while the command
        // is still running.
        if (c.answer)
            harness.answerNextMessageBox(c.answer, QLatin1String(c.prompt));
        EXPECT_EQ(controller->OnSelectedContextMenuItem(appValue(), QLatin1String(c.internalName)), c.result)
            << c.selection << " " << c.internalName;
    }
    // The association of a use case through a name that goes on: its read-only display, closed.
    selectUseCase("Plain");
    // Set up beforehand as well: the form is shown inside the dispatch, which returns after the
    // click has closed it.
    harness.whenShown(QStringLiteral("frmAssociateToVeltra"),
                      [&](ui::Form& shown) { harness.click(shown, QStringLiteral("cmdOK")); });
    EXPECT_EQ(controller->OnSelectedContextMenuItem(appValue(), QStringLiteral("AssocVeltraProject!")),
              AddinMenuController::kCancelled);
    // Closing the display must leave the use case as it was, without a project path.
    EXPECT_EQ(property("Plain", "VeltraProjectPath"), QString());
    // Before activation nothing is done.
    driver.deactivateAddins();
    EXPECT_EQ(controller->OnSelectedContextMenuItem(appValue(), QStringLiteral("DisassocPackage")),
              AddinController::kNothingDone);
}

TEST_F(CalderAddinController, AUseCaseOfAnotherProjectThanItsPackageLosesItsAssociations) {
    selectUseCase("Stray");
    // The box's message is made of two resource texts joined by a line break, and both are
    // expected.
    harness.answerNextMessageBox(kOk, QStringLiteral("R786\r\nR787"));
    // The use case has a document that could be opened, yet the command ends at the project check
    // with kNothingDone.
    EXPECT_EQ(controller->OnSelectedContextMenuItem(appValue(), QStringLiteral("OpenDocument")),
              AddinController::kNothingDone);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("R788"));
    // Both links go, though the command concerned the document alone.
    EXPECT_EQ(property("Stray", "VeltraRequirementId"), QString());
    EXPECT_EQ(property("Stray", "VeltraDocumentName"), QString());
    // A use case without a project counts as its package's: its command runs.
    selectUseCase("Loose");
    harness.whenShown(QStringLiteral("frmAssociateToVeltra"),
                      [&](ui::Form& shown) { harness.click(shown, QStringLiteral("cmdOK")); });
    EXPECT_EQ(controller->OnSelectedContextMenuItem(appValue(), QStringLiteral("AssocVeltraProject")),
              AddinMenuController::kCancelled);
    // The requirement survives, which shows that a missing project is not taken for a foreign one.
    EXPECT_EQ(property("Loose", "VeltraRequirementId"), QStringLiteral("5"));
}

TEST_F(CalderAddinController, ModelEventsReachTheEventControllerWithTheirResults) {
    const CalderObject package = context.calderMediator->getPackageById(ids.value(QStringLiteral("Unlinked")));
    // Only a renamed use case is processed; one whose project is unknown shows nothing.
    struct Rename {
        com::Variant item;
        int16_t reason;
    };
    // The first row fails on the reason (2, not 1), the second on the kind of element. The last
    // two are real renames: "ReqOnly" has a requirement but no known project, "Plain" has no link
    // at all.
    const Rename renames[] = {
        {useCase("ReqOnly").variant(), 2},
        {package.variant(), 1},
        {useCase("ReqOnly").variant(), 1},
        {useCase("Plain").variant(), 1},
    };
    for (const Rename& r : renames) {
        // Each row expects an empty answer, no box and an untouched requirement, so a rename that
        // cannot be followed up leaves the links alone.
        EXPECT_TRUE(controller->OnModifiedModelElement(appValue(), r.item, r.reason).isEmpty());
        EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
        EXPECT_EQ(property("ReqOnly", "VeltraRequirementId"), QStringLiteral("8"));
    }

    // Open answers False (the modeller always heard so); close, save and cancel pass the codes on.
    EXPECT_FALSE(controller->OnOpenModel(appValue()));
    // The modeller passes the unit being saved or cancelled along with the event; the current
    // model takes that part here.
    const com::Variant unit = app().object(id::kApplicationCurrentModel).variant();
    const com::Variant saved = controller->OnSaveModel(appValue(), unit, false);
    // The event controller's code is a 16-bit number and has to arrive as an Integer. The type is
    // checked on its own because kDone is 0, a value that says little by itself.
    EXPECT_EQ(saved.type(), com::VarType::Integer);
    EXPECT_EQ(saved.toLong(), AddinEventController::kDone);
    EXPECT_EQ(controller->OnCancelModel(appValue(), unit).toLong(), AddinEventController::kDone);
    // Close is checked for True and not for a code, unlike save and cancel: here the controller
    // does not hand on kDone, which as 0 would read as False.
    EXPECT_TRUE(controller->OnCloseModel(appValue()));
    EXPECT_TRUE(controller->OnDeletedModelElement(appValue(), package.variant()).isEmpty());
}

}  // namespace
}  // namespace calderaddin
