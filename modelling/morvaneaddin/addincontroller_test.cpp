// The controller as the conduit and the desktop application drive it: its registration through
// regsvr, its start-up in the environment's shell with the running-object table, a second shell,
// the menu command dispatcher, the busy mark, the association queries and the desktop's requests.
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "menuroute.h"
#include "morvanemediatorfixture.h"
#include "testing/actingwhilemessageshows.h"
#include "testing/errornumber.h"

#include "conduitshell.h"
#include "morvaneitem.h"

#include "com/callermistakes.h"
#include "com/classfactory.h"
#include "com/registration.h"
#include "morvane/shell/mainwindow.h"
#include "ui/messageboxservice.h"
#include "ui/form.h"
#include "ui/screenshot.h"
#include "win/fileattributes.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <optional>

namespace morvaneaddin {
namespace {

using repository::Engine;
using testing::ActingWhileMessageShows;

const QString kProgId = QString::fromLatin1(kAddinControllerProgId);
constexpr int kOk = 1;

// The controllers the conduit creates by the ProgID, each over the test's shared objects.
class ControllerFactory final : public com::ClassFactory {
public:
    // Keeps a reference, so the context must outlive the factory and the controllers it made.
    explicit ControllerFactory(AddinContext& context) : m_context(context) {}
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>& outer) override {
        if (outer)
            throw com::Error(com::CLASS_E_NOAGGREGATION);
        // The list holds its own reference to each controller, so a test can still call one after
        // its shell has gone. The first shell's controller is at the front and the newest at the
        // back.
        made.push_back(com::makeObject<AddinController>(m_context, testing_env::processFolder()));
        return made.back();
    }
    std::vector<com::Ptr<AddinController>> made;

private:
    AddinContext& m_context;
};

TEST(MorvaneAddinRegistration, RegsvrEntersTheControllerAndRemovesIt) {
    const QString plugin = QStringLiteral(VL_MORVANEADDIN_COMPONENT);
    ASSERT_EQ(testing_env::regsvr({plugin}), 0);
    // Looks the class up by its ProgID, which shows that the library wrote both the name and the
    // class id belonging to it.
    const std::optional<com::ClassRegistration> registered = com::findClassRegistration(kProgId);
    ASSERT_TRUE(registered.has_value());
    EXPECT_EQ(registered->clsid, kClsidAddinController);

    // Created by its registration, as the conduit does: the default interface by its own id, the
    // members in slot order with the arguments callers pass (those a caller may leave off after
    // the required ones), the debug id 0. A call with fewer or more arguments is refused before
    // the member runs. Only the registration is tried: no text catalogue is registered here.
    const com::ProbingScope noTexts(QStringLiteral("vlMorvaneAddInRes.dll"), com::ProbingScope::Excused::AnyMistake);
    const com::Ptr<com::Dispatchable> controller = com::createObject(kProgId);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(com::query(controller, _AddinController::kIid));
    // The place in the list is part of the expectation: entry i must have dispatch id i + 1, so a
    // new member has to be entered at its own slot.
    struct Member {
        const char* name;
        size_t required;
        size_t optional;
    };
    const Member members[] = {
        {"mInternalEvent", 0, 0},         {"OnDeletedModelElement", 1, 0}, {"OnUndoDeletedModelElement", 1, 0},
        {"OnModifiedModelElement", 1, 0}, {"OnOpenModel", 0, 0},           {"OnCloseModel", 0, 0},
        {"ClassDebugID", 0, 0},           {"OnSelectedMenuItem", 1, 0},    {"OnDeActivate", 0, 0},
        {"Initialize", 1, 0},             {"OnSaveModel", 0, 0},           {"OnModelSaveAs", 0, 0},
        {"OnModifiedExternalDoc", 2, 1},  {"DisplayMorvaneUseCase", 1, 0}, {"OpenVeltra", 0, 0},
        {"DisplayHelp", 0, 0},            {"UseCaseFromReq", 2, 0},        {"IsAssociatedToReq", 1, 0},
        {"IsAssociatedToDoc", 1, 0},      {"IsPackageAssociated", 1, 0},   {"OnUndoModelSave", 0, 0},
        {"OnSaveSubUnit", 1, 0},          {"OnUndoSubUnitSave", 1, 0},     {"OnPasteElement", 1, 1},
        {"OnUndoPasteElement", 2, 0},     {"MorvaneOnTop", 0, 0},          {"getMorvaneApplication", 0, 0},
    };
    // Calls the member with count empty arguments and returns the error number raised. The probing
    // scope expects exactly one excused mistake, so a call that went through, or failed more than
    // once, is reported under the member's name.
    const auto refusedWith = [&](const Member& m, size_t count) {
        std::vector<com::Variant> arguments(count);
        com::ProbingScope probing(QString::fromLatin1(m.name), com::ProbingScope::Excused::AnyMistake);
        const int32_t number = testing_env::errorNumberOf([&] {
            controller->invoke(com::MemberName(m.name), com::InvokeKind::Method, arguments);
        });
        EXPECT_EQ(probing.excused(), 1) << m.name;
        return number;
    };
    for (size_t i = 0; i < std::size(members); ++i) {
        const Member& m = members[i];
        EXPECT_EQ(controller->dispatchId(QString::fromLatin1(m.name)), com::DispId(i + 1)) << m.name;
        // Without this guard, required - 1 would wrap round for members that take no arguments.
        // OnModifiedExternalDoc, with two required and one optional, is tried with 1 argument and
        // with 4.
        if (m.required > 0) {
            EXPECT_EQ(refusedWith(m, m.required - 1), com::kErrWrongArgumentCount) << m.name;
        }
        EXPECT_EQ(refusedWith(m, m.required + m.optional + 1), com::kErrWrongArgumentCount) << m.name;
    }
    const com::Variant debugId = com::getProperty(*controller, "ClassDebugID");
    EXPECT_EQ(debugId.type(), com::VarType::Long);
    EXPECT_EQ(debugId.toLong(), 0);
    // Set and read back by name, which exercises both the writing and the reading side of the
    // first slot.
    com::letProperty(*controller, "mInternalEvent", com::Variant(true));
    EXPECT_TRUE(com::getProperty(*controller, "mInternalEvent").toBool());
    // The members that do nothing, by name as callers reach them.
    com::Variant kind(int32_t(mc::ItemKind::UML_USECASE));
    com::Variant guid(QStringLiteral("{X}"));
    // The arguments go by reference, so the dispatch layer has to unwrap them to the plain number
    // and string that the member takes.
    EXPECT_FALSE(com::callMethod(*controller, "OnUndoPasteElement", com::Variant::byRef(kind), com::Variant::byRef(guid))
                     .toBool());
    EXPECT_EQ(com::callMethod(*controller, "OnUndoModelSave").toLong(), 0);

    // Unregistering is part of the test and also keeps the class from staying registered for later
    // ones; the lookup after it must find nothing.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), plugin}), 0);
    EXPECT_FALSE(com::findClassRegistration(kProgId).has_value());
}

// Every command for every kind of selection, on a model and elements that can be modified or
// not: "run", "-" (nothing, status 2), or the message shown (305 answers 4, the others 2).
TEST(MorvaneAddinDispatch, EveryCommandForEverySelection) {
    // The order must match the columns of Cells, because the loop below uses the same index k for
    // both.
    const Selected kinds[] = {Selected::UseCase, Selected::DesignElement, Selected::Package, Selected::Model,
                              Selected::Nothing};
    // Per command: on a modifiable model with a modifiable element, then with an element that
    // cannot be modified, then on a model that cannot be modified; a column per selection kind
    // (use case, design element, package, model, nothing).
    using Cells = std::array<const char*, 5>;
    // One command's expectations as three lines of five cells. The order of the rows is free,
    // since each names its command.
    struct Row {
        int32_t menu;
        Cells modifiable;
        Cells locked;
        Cells readOnlyModel;
    };
    // For commands that need no selection. The same cells serve as their locked line, since such a
    // command runs before the element's lock is considered.
    const Cells all = {"run", "run", "run", "run", "run"};
    const Cells refused = {"1140", "1140", "1140", "1140", "1140"};
    // Shared by the commands that need a selection, whatever their target: the lock of the
    // selected element is reported before its kind is compared. The last two columns have no
    // element to be locked and give 305.
    const Cells locked = {"1141", "1141", "1143", "305", "305"};
    const Cells package = {"-", "-", "run", "305", "305"};
    const Cells useCase = {"run", "-", "-", "305", "305"};
    const Cells element = {"-", "run", "-", "305", "305"};
    // For the two menu values without an operation. They still answer 305 when nothing usable is
    // selected, because the selection is judged before the missing target can matter.
    const Cells noCommand = {"-", "-", "-", "305", "305"};
    // On a model that cannot be modified, a use-case command that only opens something is passed
    // over silently for other kinds, and for no selection too, instead of showing 305.
    const Cells openedForUseCase = {"run", "-", "-", "-", "-"};
    // The design-element commands accept a use case, a package or the model itself here, which
    // they would not do on a modifiable model.
    const Cells openedForAny = {"run", "run", "run", "run", "-"};
    const Row rows[] = {
        {mc::GOTO_VELTRA, all, all, refused},
        {mc::MODEL_ASSOCIATE, all, all, refused},
        {mc::MODEL_DISASSOCIATE, all, all, refused},
        {mc::PACKAGE_ASSOCIATE, package, locked, refused},
        {mc::PACKAGE_DISASSOCIATE, package, locked, refused},
        {mc::UC_NEW_DOC, useCase, locked, refused},
        {mc::UC_OPEN_REQ, useCase, locked, openedForUseCase},
        {mc::UC_OPEN_DOC, useCase, locked, openedForUseCase},
        {mc::UC_ASSOCIATE_REQ, useCase, locked, refused},
        {mc::UC_ASSOCIATE_DOC, noCommand, locked, refused},
        {mc::UC_DISASSOCIATE_REQ, useCase, locked, refused},
        {mc::UC_DISASSOCIATE_DOC, noCommand, locked, refused},
        {mc::NONUC_NEW_REQ, element, locked, refused},
        {mc::NONUC_OPEN_REQ, element, locked, openedForAny},
        {mc::NONUC_DISASSOCIATE_REQ, element, locked, refused},
        {mc::NONUC_UPDATE_REQ, element, locked, openedForAny},
        {mc::UPDATE_ALL_NONUC, all, all, refused},
    };
    // Turns a route into the notation of the cells. A wrong status becomes "?" or "status N",
    // neither of which occurs in the table, so it fails the comparison even when the message
    // itself is right.
    const auto outcome = [](const MenuRoute& route) {
        if (route.run)
            return QStringLiteral("run");
        if (!route.text)
            return route.status == AddinController::kNoCommand ? QStringLiteral("-") : QStringLiteral("?");
        const int16_t status = route.text == 305 ? AddinController::kNothingSelected : AddinController::kNoCommand;
        return route.status == status ? QString::number(route.text) : QStringLiteral("status %1").arg(route.status);
    };
    // The title that belongs to each message: 1140 goes with 1166, 1141 with 1142 and 1143 with
    // 255. Message 305 has none, and a route without a message must leave the title at 0 too.
    const auto titleOf = [](qint32 text) { return text == 1140 ? 1166 : text == 1141 ? 1142 : text == 1143 ? 255 : 0; };
    for (const Row& expected : rows) {
        for (int k = 0; k < 5; ++k) {
            // The last two cases share a column because the element's own lock must make no
            // difference once the model is locked. Four cases for 5 selections and 17 commands
            // make 340 routes.
            const struct {
                bool model, element;
                const char* cell;
            } cases[] = {{true, true, expected.modifiable[k]},
                         {true, false, expected.locked[k]},
                         {false, true, expected.readOnlyModel[k]},
                         {false, false, expected.readOnlyModel[k]}};
            for (const auto& c : cases) {
                const MenuRoute route = routeMenuCommand(expected.menu, c.model, kinds[k], c.element);
                EXPECT_EQ(outcome(route), QLatin1String(c.cell))
                    << "command " << expected.menu << ", selection " << k << ", model " << c.model << ", element "
                    << c.element;
                EXPECT_EQ(route.title, titleOf(route.text)) << "command " << expected.menu;
            }
        }
    }
    // Values outside the menu run nothing.
    EXPECT_EQ(outcome(routeMenuCommand(0, true, Selected::UseCase, true)), QStringLiteral("-"));
    // The first value past the menu. The model's lock is reported before the command is found to
    // be unknown, hence 1140 and not silence.
    EXPECT_EQ(outcome(routeMenuCommand(18, false, Selected::DesignElement, true)), QStringLiteral("1140"));
}

// The environment's shell with the conduit, which creates the real controller by its ProgID; the
// sample with the shipped profile, open and current.
class MorvaneAddinController : public ModelSideConduitFixture {
protected:
    // The order counts. The class object must be registered before the shell starts, because the
    // conduit asks for the controller by ProgID during that start, and the sample must be on disk
    // before it is opened.
    void SetUp() override {
        ConduitFixture::SetUp();
        resetAddinSettings();
        factory = com::makeObject<ControllerFactory>(context);
        cookie = com::registerClassObject(kClsidAddinController, kProgId, com::Ptr<com::ClassFactory>(factory));
        writeSample(folder + QStringLiteral("/sample.mdx"));
        shell = startShell();
        // One shell makes one controller. If none was made, the accessors below would have nothing
        // to return, so the set-up stops here.
        ASSERT_EQ(factory->made.size(), 1u);
        openModel(folder + QStringLiteral("/sample.mdx"));
    }
    // Takes things down in the reverse order: the add-ins let go of the shared objects, the
    // factory drops its controllers, and only then is the class object revoked. Tests that ended
    // the shell themselves leave the pointer null, hence the first check.
    void TearDown() override {
        if (shell) {
            shell->releaseAddIns();
            shell.reset();
        }
        factory->made.clear();
        com::revokeClassObject(cookie);
        ConduitFixture::TearDown();
    }
    // The sample; "Log on" also has a document, "User" a requirement of blanks, "Requirements"
    // blanks as its project and a requirement id.
    static void writeSample(const QString& path) {
        // Starts from the stock sample and adds only what the association queries need; the
        // project of the root and the requirement of "Log on" are already there.
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::Element& package = morvane::testing::child(built->root(), QStringLiteral("Requirements"));
        const QString profile = QStringLiteral("Veltra");
        built->setTaggedValue(morvane::testing::child(package, QStringLiteral("Log on")), profile,
                              QStringLiteral("VeltraDocumentGuid"), QStringLiteral("{DOC}"));
        // Blanks instead of an empty value: the queries must take a value of spaces as no
        // association.
        built->setTaggedValue(morvane::testing::child(package, QStringLiteral("User")), profile,
                              QStringLiteral("VeltraRequirementId"), QStringLiteral("   "));
        built->setTaggedValue(package, profile, QStringLiteral("VeltraProjectPath"), QStringLiteral("  "));
        // A requirement id on a package, where IsAssociatedToReq must still answer false, so that
        // the kind of the element is tested and not just the value.
        built->setTaggedValue(package, profile, QStringLiteral("VeltraRequirementId"), QStringLiteral("7"));
        morvane::writeModelFile(*built, path);
    }
    void openModel(const QString& path) {
        // The session owns the model; this pointer and the three element pointers below it are
        // good only while that model stays open.
        model = &user->open(path);
        // A failed assertion leaves only this helper, not the calling test, and the element
        // pointers then keep their earlier values.
        ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        requirements = &morvane::testing::child(model->root(), QStringLiteral("Requirements"));
        logOn = &morvane::testing::child(*requirements, QStringLiteral("Log on"));
        actor = &morvane::testing::child(*requirements, QStringLiteral("User"));
    }
    // The element the environment's next command or event is about; none for nullptr.
    void select(const morvane::Element* element) {
        // The element is wrapped against the fixture's model pointer, so a test that works on
        // another model has to change that pointer before it selects.
        mc::ModProxy::SetSavedElement(
            element ? tessik::wrapElement(sessionObject, *model, *element).query<tessik::TessikElementReference>()
                    : tessik::Ptr<tessik::TessikElementReference>());
    }
    // The first shell's controller. Controllers of later shells are reached through the back of
    // the factory's list.
    AddinController& controller() { return *factory->made.front(); }
    // The element of that name, owner itself or below it; nullptr.
    static const morvane::Element* findNamed(const morvane::Element& owner, const QString& name) {
        // Searches depth first, an owner before what it owns, and returns the first match. Asked
        // for the root's own name it returns the root, which is how a test selects the model
        // itself.
        if (owner.name() == name)
            return &owner;
        for (const auto& owned : owner.ownedElements()) {
            if (const morvane::Element* found = findNamed(*owned, name))
                return found;
        }
        return nullptr;
    }
    QString text(qint32 id) { return context.text(id); }
    // The message boxes shown, as "<text> | <title>".
    QStringList shown() {
        // Reading also empties the harness's list, so each call reports the boxes since the
        // previous one, and comparing with an empty list means that nothing new was shown.
        QStringList boxes;
        for (const ui::testing::ShownMessageBox& box : harness.messageBoxes().shown())
            boxes << box.request.prompt + QStringLiteral(" | ") + box.request.title;
        harness.messageBoxes().clear();
        return boxes;
    }
    // Gives the form that shown() produces, so the two can be compared directly. A title id of 0
    // stands for no title: box(305, 0) ends in the separator.
    QString box(qint32 textId, qint32 titleId) { return text(textId) + QStringLiteral(" | ") + (titleId ? text(titleId) : QString()); }

    ui::testing::Harness harness;
    // Declared before the factory, so it is destroyed after it; the factory and its controllers
    // hold references to this context.
    AddinContext context;
    com::Ptr<ControllerFactory> factory;
    com::ClassObjectCookie cookie{};
    morvane::Model* model = nullptr;
    const morvane::Element* requirements = nullptr;
    const morvane::Element* logOn = nullptr;
    const morvane::Element* actor = nullptr;
};

TEST_F(MorvaneAddinController, StartsInTheShellAndStandsInTheRunningObjectTable) {
    AddinController& first = controller();
    EXPECT_TRUE(first.isRunning());
    // Compares addresses, not just presence: the table must hand out this very controller and not
    // another object under the same ProgID.
    EXPECT_EQ(com::getActiveObject(kProgId).get(), static_cast<com::Dispatchable*>(&first));
    ASSERT_TRUE(context.g_oMorvaneMediator && context.g_oVeltraMediator && context.g_oAddinProjectManager &&
                context.g_oAddinMenuController && context.g_oAddinEventController);
    EXPECT_EQ(context.g_oAddinController, &first);
    // The desktop's way back to the environment.
    EXPECT_EQ(first.getMorvaneApplication().get(), mc::ModProxy::GetApplication().get());
    EXPECT_TRUE(context.texts().isBound());
    // Kept to show further down that the second shell's controller neither reloads nor replaces
    // the resource object.
    const com::Ptr<com::Dispatchable> resource = context.texts().object().ptr();

    // A second shell of the session finds the add-in running: its controller is made but not
    // initialised, and keeps the first one's shared objects and resource texts.
    tessik::Ptr<tessik::ShellObject> second = startShell();
    ASSERT_EQ(factory->made.size(), 2u);
    AddinController& other = *factory->made.back();
    EXPECT_FALSE(other.isRunning());
    EXPECT_EQ(context.texts().object().ptr().get(), resource.get());
    // UC_ASSOCIATE_DOC has no operation, so with a use case selected the second controller can be
    // asked without changing the model or opening a box.
    select(logOn);
    EXPECT_EQ(other.OnSelectedMenuItem(mc::UC_ASSOCIATE_DOC), AddinController::kNoCommand);
    EXPECT_EQ(shown(), QStringList());

    // The first shell ends first: the second's controller still has the shared objects; the
    // table no longer holds the first.
    shell->releaseAddIns();
    shell.reset();
    EXPECT_FALSE(com::getActiveObject(kProgId));
    ASSERT_TRUE(context.g_oMorvaneMediator && context.g_oAddinMenuController && context.texts().isBound());
    // An answer of true needs the shared mediator, so this shows that the objects are still usable
    // and not merely still referenced.
    EXPECT_TRUE(other.IsAssociatedToReq(itemOf(*model, *logOn)));
    // The last to end releases them.
    second->releaseAddIns();
    // Each object is named on its own, because one left behind would make the next controller
    // start on a half-filled context.
    EXPECT_FALSE(context.g_oMorvaneMediator || context.g_oVeltraMediator || context.g_oAddinProjectManager ||
                 context.g_oAddinMenuController || context.g_oAddinEventController || context.texts().isBound());
}

TEST_F(MorvaneAddinController, InitializeWithNothingMakesTheMediatorsOnlyAndRegistersNothing) {
    // The fixture's shell has already initialised a controller. It has to go first, so that the
    // context is empty when the lone one starts.
    shell->releaseAddIns();
    shell.reset();
    ASSERT_FALSE(context.g_oMorvaneMediator);
    const com::Ptr<AddinController> alone = com::makeObject<AddinController>(context, testing_env::processFolder());
    // An empty application is accepted and answers 0. What is missing afterwards are the menu and
    // event controllers and the running-object entry.
    EXPECT_EQ(alone->Initialize({}), 0);
    EXPECT_TRUE(context.g_oMorvaneMediator && context.g_oVeltraMediator && context.g_oAddinProjectManager);
    EXPECT_FALSE(context.g_oAddinMenuController || context.g_oAddinEventController);
    EXPECT_FALSE(alone->isRunning());
    EXPECT_FALSE(com::getActiveObject(kProgId));
    // Commands find no application: nothing runs, nothing is shown.
    select(logOn);
    // The dispatcher is not reached without an application, but endCommand still runs and finds no
    // event controller, the case its null check is there for.
    EXPECT_EQ(alone->OnSelectedMenuItem(mc::UC_NEW_DOC), AddinController::kNoCommand);
    EXPECT_EQ(alone->OnSelectedMenuItem(mc::GOTO_VELTRA), AddinController::kNoCommand);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_FALSE(alone->getMorvaneApplication());
    // The model opening tells that no application is there.
    harness.answerNextMessageBox(kOk);
    // Unlike the commands, the opening reports its failure, with the same text and title that a
    // refusal while busy uses.
    EXPECT_FALSE(alone->OnOpenModel());
    EXPECT_EQ(shown(), QStringList{box(1144, 1142)});
    EXPECT_TRUE(alone->OnDeActivate());
    EXPECT_FALSE(context.g_oMorvaneMediator);
}

// A caller that kept the controller reaches every member after the shell ended and the shared
// objects went: each answers as it does without them (the first step failing, the failure passed
// on as 91 by the members that pass failures on), shows nothing, keeps no busy mark, and none
// crashes.
TEST_F(MorvaneAddinController, EveryMemberAnswersAfterDeactivation) {
    // A reference of the test's own, as an outside caller would hold it.
    const com::Ptr<AddinController> kept = factory->made.front();
    // Both items are made while the shell is still up and are passed in after it has ended, so a
    // member cannot answer merely because its argument was empty.
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    const MorvaneMediator::Item package = itemOf(*model, *requirements);
    shell->releaseAddIns();
    shell.reset();
    ASSERT_FALSE(context.g_oMorvaneMediator || context.g_oAddinMenuController || context.g_oAddinEventController);
    // Error 91, which the members raise when they reach for a shared object that is no longer
    // there.
    constexpr int32_t kPassedOn = com::kErrObjectNotSet;
    // A row has either an answer with error 0 or no answer and the error expected. The rows run in
    // order on one controller: the first leaves mInternalEvent set, so OnOpenModel is tried as the
    // add-in's own opening, and OnDeActivate comes last as a second deactivation.
    const struct {
        const char* member;
        std::function<com::Variant()> call;
        std::optional<com::Variant> answer;  // none: the error below
        int32_t error;
    } members[] = {
        {"mInternalEvent", [&] { kept->setInternalEvent(true); return com::Variant(kept->internalEvent()); }, com::Variant(true), 0},
        {"OnDeletedModelElement", [&] { return com::Variant(kept->OnDeletedModelElement(useCase)); }, com::Variant(true), 0},
        {"OnUndoDeletedModelElement", [&] { return com::Variant(kept->OnUndoDeletedModelElement(useCase)); }, com::Variant(false), 0},
        {"OnModifiedModelElement", [&] { return com::Variant(kept->OnModifiedModelElement(0)); }, com::Variant(false), 0},
        {"OnOpenModel", [&] { return com::Variant(kept->OnOpenModel()); }, com::Variant(false), 0},
        {"OnCloseModel", [&] { return com::Variant(kept->OnCloseModel()); }, com::Variant(false), 0},
        {"ClassDebugID", [&] { return kept->ClassDebugID(); }, com::Variant(int32_t(0)), 0},
        {"OnSelectedMenuItem", [&] { return com::Variant(kept->OnSelectedMenuItem(mc::UC_NEW_DOC)); },
         com::Variant(AddinController::kNoCommand), 0},
        {"OnSaveModel", [&] { return com::Variant(kept->OnSaveModel()); }, std::nullopt, kPassedOn},
        {"OnModelSaveAs", [&] { return com::Variant(kept->OnModelSaveAs()); }, std::nullopt, kPassedOn},
        {"OnModifiedExternalDoc", [&] { return com::Variant(kept->OnModifiedExternalDoc({}, 0, {})); }, std::nullopt, kPassedOn},
        {"DisplayMorvaneUseCase", [&] { return com::Variant(kept->DisplayMorvaneUseCase({})); }, std::nullopt, kPassedOn},
        {"OpenVeltra", [&] { kept->OpenVeltra(); return com::Variant(); }, std::nullopt, kPassedOn},
        {"DisplayHelp", [&] { kept->DisplayHelp(); return com::Variant(); }, com::Variant(), 0},
        {"UseCaseFromReq", [&] { return com::Variant(kept->UseCaseFromReq({}, false)); }, com::Variant(QStringLiteral("False")), 0},
        {"IsAssociatedToReq", [&] { return com::Variant(kept->IsAssociatedToReq(useCase)); }, std::nullopt, kPassedOn},
        {"IsAssociatedToDoc", [&] { return com::Variant(kept->IsAssociatedToDoc(useCase)); }, std::nullopt, kPassedOn},
        {"IsPackageAssociated", [&] { return com::Variant(kept->IsPackageAssociated(package)); }, std::nullopt, kPassedOn},
        {"OnUndoModelSave", [&] { return com::Variant(kept->OnUndoModelSave()); }, com::Variant(int16_t(0)), 0},
        {"OnSaveSubUnit", [&] { return com::Variant(kept->OnSaveSubUnit(package)); }, std::nullopt, kPassedOn},
        {"OnUndoSubUnitSave", [&] { return com::Variant(kept->OnUndoSubUnitSave(package)); }, com::Variant(int16_t(0)), 0},
        {"OnPasteElement", [&] { return com::Variant(kept->OnPasteElement(useCase, {})); }, com::Variant(false), 0},
        {"OnUndoPasteElement", [&] { return com::Variant(kept->OnUndoPasteElement(14, QStringLiteral("{X}"))); },
         com::Variant(false), 0},
        {"MorvaneOnTop", [&] { return com::Variant(kept->MorvaneOnTop()); }, std::nullopt, kPassedOn},
        {"getMorvaneApplication", [&] { kept->getMorvaneApplication(); return com::Variant(); }, std::nullopt, kPassedOn},
        {"OnDeActivate", [&] { return com::Variant(kept->OnDeActivate()); }, com::Variant(true), 0},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.member);
        com::Variant answer;
        // When the call raises, answer stays empty and only the number is compared.
        EXPECT_EQ(testing_env::errorNumberOf([&] { answer = m.call(); }), m.error);
        if (m.answer) {
            // Compared as text, which lets one column hold booleans, numbers and strings.
            EXPECT_EQ(answer.toString(), m.answer->toString());
        }
        // Tested after every member, so a mark or message left behind is charged to the row that
        // caused it.
        EXPECT_FALSE(kept->isBusy());
        EXPECT_EQ(shown(), QStringList());
    }
}

TEST_F(MorvaneAddinController, AssociationQueriesByKindAndValue) {
    const auto item = [&](const morvane::Element& element) { return itemOf(*model, element); };
    const MorvaneMediator::Item root = item(model->root());
    AddinController& queries = controller();
    // One row holds the answers of all three queries for an item, so a query that ignores the
    // element's kind shows up as a true in the wrong column. The empty item must give false
    // throughout and not raise.
    struct Row {
        const char* what;
        MorvaneMediator::Item item;
        bool toReq, toDoc, package;
    };
    const Row rows[] = {
        {"use case with requirement and document", item(*logOn), true, true, false},
        {"actor with a blank requirement", item(*actor), false, false, false},
        {"package with blanks as its project and a requirement id", item(*requirements), false, false, false},
        {"model with a project", root, false, false, true},
        {"Nothing", {}, false, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(queries.IsAssociatedToReq(row.item), row.toReq) << row.what;
        EXPECT_EQ(queries.IsAssociatedToDoc(row.item), row.toDoc) << row.what;
        EXPECT_EQ(queries.IsPackageAssociated(row.item), row.package) << row.what;
    }
    // The conduit asks the same for the environment's marks.
    EXPECT_EQ(shell->association("IsAssociatedToReq", tessik::wrapElement(sessionObject, *model, *logOn)),
              std::optional<bool>(true));
    // Asked about the use case and not about the root: the answer is still true, and it is the
    // root that carries the project.
    EXPECT_EQ(shell->association("IsModelAssociated", tessik::wrapElement(sessionObject, *model, *logOn)),
              std::optional<bool>(true));
}

TEST_F(MorvaneAddinController, WhileACommandRunsOthersAreRefusedAndASaveRunsAfterIt) {
    AddinController& busy = controller();
    const mc::Ptr<mc::IMorvaneModel> current = mc::ModProxy::GetApplication()->CurrentModel();
    AddinProjectManager& projects = *context.g_oAddinProjectManager;
    // A journalled change of the model, which its save drops.
    projects.AddAction(current->GetUniqueID(), QStringLiteral("p.vls"), logOn->uniqueId(), QStringLiteral("{R}"),
                       AddinEventController::kRequirementElement, AddinEventController::kRequirementLinkAction,
                       QString(), QStringLiteral("x"), QString(), QStringLiteral("m.mdx"), 14);
    const auto journalled = [&] { return projects.GetModelActions(current->GetUniqueID()).Count(); };
    ASSERT_EQ(journalled(), 1);
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    // The number of busy messages the acting user causes. One more answer is queued below for the
    // command's own message, seven in all.
    constexpr int kRefusals = 6;
    for (int i = 0; i < kRefusals + 1; ++i)
        harness.answerNextMessageBox(kOk);
    // With nothing selected, UC_NEW_DOC stops at message 305. That box is the moment at which the
    // calls below arrive, in the middle of a running command.
    select(nullptr);
    // The user acts while the command's message (nothing selected) is up.
    const ActingWhileMessageShows acting(harness.services(), [&] {
        // Confirms that the calls below really meet a busy controller; without that, their
        // refusals would prove nothing.
        EXPECT_TRUE(busy.isBusy());
        EXPECT_FALSE(busy.OnDeletedModelElement(useCase));
        EXPECT_FALSE(busy.OnUndoDeletedModelElement(useCase));
        EXPECT_FALSE(busy.OnPasteElement(useCase, std::nullopt));
        EXPECT_EQ(busy.OnModelSaveAs(), 0);
        EXPECT_EQ(busy.OnSelectedMenuItem(mc::GOTO_VELTRA), AddinController::kNoCommand);
        EXPECT_EQ(busy.DisplayMorvaneUseCase(nullptr), QString());
        // The save waits for the command.
        EXPECT_EQ(busy.OnSaveModel(), 0);
        EXPECT_EQ(journalled(), 1);
        // An opening of the environment's own is not processed while busy, one of the add-in's is,
        // and leaves the busy mark to the opener.
        const QStringList before = transactions();
        // The unchanged list of transactions shows that the model was left alone, which the false
        // result by itself would not.
        EXPECT_FALSE(busy.OnOpenModel());
        EXPECT_EQ(transactions(), before);
        // Set by hand around the call, as the add-in does when it opens a model itself. It is
        // reset at once so that the rest of the test counts as outside calls again.
        busy.mInternalEvent = true;
        busy.OnOpenModel();
        busy.mInternalEvent = false;
        EXPECT_GT(transactions().size(), before.size());
        // The inner opening must not clear a mark it did not set, or later calls would get in
        // while the command is still running.
        EXPECT_TRUE(busy.isBusy());
    });
    EXPECT_EQ(busy.OnSelectedMenuItem(mc::UC_NEW_DOC), AddinController::kNothingSelected);
    EXPECT_FALSE(busy.isBusy());
    // The save kept during the command has run by the time OnSelectedMenuItem returns, because
    // endCommand runs the waiting members last.
    EXPECT_EQ(journalled(), 0);
    // The refusals come while the command's message is up, which is answered last.
    QStringList expected;
    for (int i = 0; i < kRefusals; ++i)
        expected << box(1144, 1142);
    // Message 305 was opened first but stands last here, since a box is recorded once it is
    // answered and this one stayed up during the six refusals.
    EXPECT_EQ(shown(), expected << box(305, 0));
}

TEST_F(MorvaneAddinController, TheDispatcherOnTheEnvironmentsSelection) {
    // A copy whose unit "Requirements" is read-only, opened beside the writable sample.
    const QString lockedPath = testing_env::freshFolder(QStringLiteral("locked")) + QStringLiteral("/sample.mdx");
    writeSample(lockedPath);
    // Only the unit's file is made read-only and not the model's own. The model therefore still
    // counts as modifiable, and the dispatcher gets as far as the element's lock: 1141 and 1143,
    // not 1140.
    ASSERT_EQ(win::setFileReadOnly(QFileInfo(lockedPath).dir().filePath(QStringLiteral("Requirements.mdu")), true),
              win::ReadOnlyChange::Done);
    // The loop below moves the fixture's model pointer between the two models, so the writable one
    // is remembered here.
    morvane::Model& writable = *model;
    morvane::Model& locked = user->open(lockedPath);
    struct Row {
        const char* what;
        morvane::Model* in;
        const char* element;
        int32_t menu;
        int16_t status;
        QStringList boxes;
    };
    // Spelled out in full because box() takes its text from the same catalogue as the controller;
    // comparing those two alone would not notice a wrong or missing text.
    EXPECT_EQ(box(1141, 1142), QStringLiteral("The selected element is read-only and cannot be modified. | "
                                              "Please wait until it has finished, then try again."));
    EXPECT_EQ(box(1143, 255), QStringLiteral("The selected package is read-only and cannot be modified. | Veltra"));
    // The first three rows show that the lock is reported whatever the command's target is: a
    // locked use case gives 1141 even for a design-element command. The last four have a usable
    // element of the wrong kind, or a command without operation, and must stay silent with status
    // 2.
    const Row rows[] = {
        {"use case of a read-only unit, new requirement", &locked, "Log on", mc::NONUC_NEW_REQ, 2, {box(1141, 1142)}},
        {"actor of a read-only unit, new document", &locked, "User", mc::UC_NEW_DOC, 2, {box(1141, 1142)}},
        {"package of a read-only unit", &locked, "Requirements", mc::PACKAGE_ASSOCIATE, 2, {box(1143, 255)}},
        {"the model, new document", &writable, "Sample", mc::UC_NEW_DOC, 4, {box(305, 0)}},
        {"nothing, opening a requirement", &writable, nullptr, mc::UC_OPEN_REQ, 4, {box(305, 0)}},
        {"use case, document association", &writable, "Log on", mc::UC_ASSOCIATE_DOC, 2, {}},
        {"use case, package association", &writable, "Log on", mc::PACKAGE_ASSOCIATE, 2, {}},
        {"class, untying a use case", &writable, "Invoice", mc::UC_DISASSOCIATE_REQ, 2, {}},
        {"package, new requirement", &writable, "Requirements", mc::NONUC_NEW_REQ, 2, {}},
    };
    for (const Row& row : rows) {
        model = row.in;
        // The current model and the fixture's pointer are changed together, because select() wraps
        // the element against that pointer.
        ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        const morvane::Element* element = row.element ? findNamed(model->root(), QLatin1String(row.element)) : nullptr;
        // Guards against a misspelt name, which would otherwise select nothing and turn the row
        // into a test of 305.
        ASSERT_EQ(element == nullptr, row.element == nullptr) << row.what;
        select(element);
        for (qsizetype i = 0; i < row.boxes.size(); ++i)
            harness.answerNextMessageBox(kOk);
        // Set by hand before the command, to see that its end clears it. That must also happen on
        // the paths that run no operation, which is what all these rows take.
        context.g_oAddinEventController->m_bDontProcessPropsModElement = true;
        EXPECT_EQ(controller().OnSelectedMenuItem(row.menu), row.status) << row.what;
        EXPECT_EQ(shown(), row.boxes) << row.what;
        EXPECT_FALSE(context.g_oAddinEventController->m_bDontProcessPropsModElement) << row.what;
        EXPECT_FALSE(controller().isBusy()) << row.what;
    }
}

// The environment's window with the conduit and the add-in loaded as the environment loads them:
// the association marks of the model and the use case, and the add-in menu over them.
TEST_F(MorvaneAddinController, PictureOfTheAddinMenuOverAnAssociatedModel) {
    // The fixture's shell and model make way for a shell with a window. After the close the
    // fixture's element pointers must not be used, so the elements below are looked up in the
    // window's own model.
    shell->releaseAddIns();
    shell.reset();
    user->close(*model);
    const QString path = testing_env::freshFolder(QStringLiteral("window")) + QStringLiteral("/Sample.mdx");
    writeSample(path);
    const tessik::Ptr<tessik::ShellObject> environment =
        com::makeObject<tessik::ShellObject>(tessik::ShellOptions{}, sessionObject);
    // The window is built on the shell before the add-ins load, so they find it there when they
    // start.
    morvane::shell::MainWindow window(environment);
    environment->loadAddIns({QString::fromLatin1(mc::kProgIdConduitShell)});
    // The new shell made a further controller, found at the back of the list. It could enter
    // itself in the running-object table because the earlier one had already left.
    ASSERT_TRUE(factory->made.back()->isRunning());
    window.openModel(path);
    window.resize(640, 480);
    window.show();
    window.select(*findNamed(window.currentModel()->root(), QStringLiteral("Log on")));
    // Lets the pending events through, so that the explorer and the window are up to date before
    // they are read and pictured.
    QApplication::processEvents();
    const QString mark = QString::fromUtf8(morvane::shell::MainWindow::kAssociatedMark);
    // The mark is put in front of the name and the match is on the whole text. "User" is therefore
    // sought without it: its requirement consists of blanks and must not count as an association.
    EXPECT_FALSE(window.explorer()->findItems(mark + QStringLiteral("Sample"), Qt::MatchRecursive).isEmpty());
    EXPECT_FALSE(window.explorer()->findItems(mark + QStringLiteral("Log on"), Qt::MatchRecursive).isEmpty());
    EXPECT_FALSE(window.explorer()->findItems(QStringLiteral("User"), Qt::MatchRecursive).isEmpty());
    // Only the saving of the picture is checked; what it shows is left to whoever looks at it.
    EXPECT_TRUE(window.pictureWithAddInMenu().save(dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-add-in-menu.png"))));
    environment->releaseAddIns();
}

// The environment as its own process, with the conduit and the add-in registered: the controller
// found from this process through the running-object table, the environment's application
// reached through it and closed.
TEST(MorvaneAddinProcess, TheEnvironmentLoadsTheAddinWhichStandsInTheRunningObjectTable) {
    registerModelSideComponents();
    const QStringList libraries = {QStringLiteral(VL_OBJECTFACTORY_COMPONENT), QStringLiteral(VL_CONDUIT_COMPONENT),
                                   QStringLiteral(VL_MORVANEADDIN_COMPONENT)};
    // The add-in comes after the conduit that creates it. A failed registration ends the test
    // here, before a process is started that could not load it.
    for (const QString& library : libraries)
        ASSERT_EQ(testing_env::regsvr({library}), 0) << library.toStdString();
    // Removes the user's stored add-in setting, so that a value from an earlier run does not
    // decide what the new process loads.
    win::deleteValue(win::HKEY_CURRENT_USER, QLatin1String(tessik::ShellObject::kSettingsKey),
                     QLatin1String(tessik::ShellObject::kAddInsValue));
    const QString path = testing_env::freshFolder(QStringLiteral("process")) + QStringLiteral("/Sample.mdx");
    std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
    built->setProfiles({mc::testing::shippedProfile()});
    morvane::writeModelFile(*built, path);
    // Must be empty beforehand, or the wait below could find a controller that belongs to some
    // other process.
    ASSERT_FALSE(com::getActiveObject(kProgId));

    QProcess environment;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Lets the environment run without a display; the rest of its variables are inherited from
    // this process.
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.setProcessEnvironment(variables);
    environment.start(QStringLiteral(VL_MORVANE_PATH), {path});
    ASSERT_TRUE(environment.waitForStarted());
    ui::testing::Harness harness;
    com::Ptr<com::Dispatchable> running;
    // The assignment inside the condition keeps the object that ended the wait. If the 30 seconds
    // run out, the process's error output is added to the failure.
    EXPECT_TRUE(harness.waitFor([&] { return bool(running = com::getActiveObject(kProgId)); }, 30000))
        << environment.readAllStandardError().toStdString();
    if (running) {
        EXPECT_EQ(com::getProperty(*running, "ClassDebugID").toLong(), 0);
        // From here on the calls cross the process boundary: the application is reached through
        // the controller, and the model's name proves that it is the environment started with this
        // path.
        const com::LateBound application = com::LateBound::of(com::callMethod(*running, "getMorvaneApplication"));
        ASSERT_TRUE(application);
        EXPECT_EQ(application.object("CurrentModel").get("Name").toString(), QStringLiteral("Sample"));
        EXPECT_NE(com::callMethod(*running, "MorvaneOnTop").toLong(), 0);
        // The reference to the controller is dropped before the environment is told to leave, so
        // that this process does not hold on to an object of one that is ending.
        running.reset();
        application.call("ExitShell");
    }
    // A bounded wait, so an environment that does not close cannot hold up the whole run.
    if (!environment.waitForFinished(30000))
        environment.kill();
    EXPECT_EQ(environment.exitStatus(), QProcess::NormalExit);
    // The environment must have taken its entry out of the table on leaving.
    EXPECT_FALSE(com::getActiveObject(kProgId));
    // Unregisters the add-in before the conduit, the reverse of the registration; the first
    // library of the list is left registered.
    for (const QString& library : {libraries[2], libraries[1]})
        EXPECT_EQ(testing_env::regsvr({QStringLiteral("-u"), library}), 0);
}

// The desktop application's requests with requirements of the sample project.
class MorvaneAddinControllerRequests : public MorvaneAddinController, public ::testing::WithParamInterface<Engine> {
protected:
    // A requirement of the sample, outside documents, with its name and text saved as given.
    com::LateBound requirement(const QString& name, const QString& text) {
        // Takes the next key not yet handed out and passes over requirements that live in
        // documents. The counter moves on for those too, so within one test no call returns a
        // requirement that an earlier one gave.
        com::LateBound found;
        do
            found = project.object("GetRequirement", sample.main().requirementKeys.at(m_used++), 1, 2, 0);
        while (found.get("IsDocBased").toBool());
        found.let("Name", name);
        found.let("Text", text);
        // Saved at once, so that code reading the requirement afresh from the repository sees the
        // given name and text.
        found.call("Save");
        return found;
    }

    // The back-link attributes on the use-case requirement type.
    static bool addBackLinkAttributes(repository::testing::SampleModel& made) {
        for (const QString& label : {QStringLiteral("CalderItemID"), QStringLiteral("CalderModelPath"),
                                     QStringLiteral("CalderType")})
            repository::sample::addTextAttribute(made.mainDatabase(), made.main(), label, {QStringLiteral("UC")});
        // The result carries no information; it lets the call initialise a data member and so run
        // at a fixed point of the construction.
        return true;
    }
    // A use-case requirement of the sample outside documents, tied to "Log on".
    com::LateBound linkedRequirement(const QString& name, const QString& text) {
        // Walks the sample's requirements for one that can be tied. Each is handed out once,
        // because a second tie would replace or clash with the one an earlier call relies on.
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it) {
            // The key must be UC followed directly by a digit: "UC1" passes, while "UC" is too
            // short and "UCX1" belongs to another prefix. The length is tested before the third
            // character is read.
            if (!it.key().startsWith(QStringLiteral("UC")) || it.key().size() < 3 || !it.key().at(2).isDigit() ||
                m_linked.contains(it.value()))
                continue;
            com::LateBound found = project.object("GetRequirement", it.value(), 1, 2, 0);
            if (found.get("IsDocBased").toBool())
                continue;
            // Noted only once the requirement is accepted, so those in documents are simply looked
            // at again by a later call.
            m_linked << it.value();
            found.let("Name", name);
            found.let("Text", text);
            found.call("Save");
            QString path = sample.mainPath();
            // Writes the tie on the requirement's side. It needs the Veltra mediator, so the shell
            // must be running, and the attributes added before the project was opened.
            EXPECT_TRUE(context.g_oVeltraMediator->CreateReqBackLink(path, found, logOn->uniqueId(),
                                                                     int32_t(mc::ItemKind::UML_USECASE), project));
            return found;
        }
        // Records the failure and returns an empty object, so the reason is reported even though
        // the calling test goes on.
        ADD_FAILURE() << "no use-case requirement left";
        return {};
    }

    // These three depend on their order of declaration: the sample is made, the attributes are
    // added to its database, and only then is the project opened, so that it sees them.
    repository::testing::SampleModel sample{GetParam()};
    bool attributes = addBackLinkAttributes(sample);
    com::LateBound project{com::Ptr<com::Dispatchable>(sample.open())};

private:
    size_t m_used = 0;
    QList<int32_t> m_linked;
};

TEST_P(MorvaneAddinControllerRequests, DisplayMorvaneUseCaseWithNothingChanged) {
    AddinController& desktop = controller();
    // Not tied to any element: told, nothing changed.
    harness.answerNextMessageBox(kOk);
    // An empty answer means that the model side changed nothing; otherwise it would be
    // kSomethingChanged. The one box is the notice that no element belongs to the requirement.
    EXPECT_EQ(desktop.DisplayMorvaneUseCase(requirement(QStringLiteral("Loose"), QStringLiteral("text")).ptr()),
              QString());
    EXPECT_EQ(shown().size(), 1);
    // Tied to "Log on" with its very name and text: shown, nothing changed. The model side's
    // messages (the use case's document no longer there) are answered as they come.
    const QString documentation = logOn->documentation();
    {
        // Without an action of its own this only answers the boxes as they come, and it stops
        // doing so at the end of the block.
        const ActingWhileMessageShows user(harness.services());
        EXPECT_EQ(desktop.DisplayMorvaneUseCase(linkedRequirement(QStringLiteral("Log on"), documentation).ptr()),
                  QString());
    }
    EXPECT_FALSE(desktop.isBusy());
    // No interval may be left open in the session, or later changes of the model would fall into
    // it.
    EXPECT_EQ(sessionObject->session().openIntervalDescription(), QString());
}

TEST_P(MorvaneAddinControllerRequests, UseCaseFromReqRefusesWhatAUseCaseCannotCarry) {
    AddinController& desktop = controller();
    AddinProjectManager& projects = *context.g_oAddinProjectManager;
    struct Row {
        const char* what;
        QString name, text;
        QStringList boxes;
    };
    const Row rows[] = {
        {"a tab in the name", QStringLiteral("Log\ton"), QStringLiteral("plain"), {box(1055, 255)}},
        {"a control character in the text", QStringLiteral("Log on"), QStringLiteral("one\x01two"), {box(1055, 255)}},
    };
    for (const Row& row : rows) {
        // Only one of name and text is unusable in each row, so that both are shown to be checked.
        const com::LateBound given = requirement(row.name, row.text);
        // A changed name left from an earlier request does not answer for this one.
        projects.m_sReqNameChanged = QStringLiteral("stale");
        projects.m_sReqTextChanged = QStringLiteral("stale");
        harness.answerNextMessageBox(kOk);
        // The answer is the word False as text, since the member returns a string and otherwise
        // has a name to give.
        EXPECT_EQ(desktop.UseCaseFromReq(given.ptr(), false), QStringLiteral("False")) << row.what;
        EXPECT_EQ(shown(), row.boxes) << row.what;
        EXPECT_TRUE(projects.m_sReqNameChanged.isEmpty() && projects.m_sReqTextChanged.isEmpty()) << row.what;
        EXPECT_FALSE(desktop.isBusy()) << row.what;
    }

    // A model without the add-in's profile.
    const QString bare = testing_env::freshFolder(QStringLiteral("bare")) + QStringLiteral("/bare.mdx");
    // The same sample, but with no profile applied, so that there is nowhere on its elements to
    // keep the add-in's values.
    std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
    built->setAppliedProfiles(QString());
    morvane::writeModelFile(*built, bare);
    ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(user->open(bare))));
    harness.answerNextMessageBox(kOk);
    // The name and text are acceptable this time, which leaves the missing profile as the only
    // ground for refusal.
    EXPECT_EQ(desktop.UseCaseFromReq(requirement(QStringLiteral("Plain"), QStringLiteral("text")).ptr(), true),
              QStringLiteral("False"));
    EXPECT_EQ(shown(), QStringList{box(1146, 255)});
    EXPECT_FALSE(desktop.isBusy());

    // While a command runs.
    const com::LateBound waiting = requirement(QStringLiteral("Waiting"), QStringLiteral("text"));
    select(nullptr);
    harness.answerNextMessageBox(kOk);
    harness.answerNextMessageBox(kOk);
    const ActingWhileMessageShows acting(harness.services(), [&] {
        EXPECT_EQ(desktop.UseCaseFromReq(waiting.ptr(), true), QStringLiteral("False"));
        // The refused request must leave the mark to the command that set it.
        EXPECT_TRUE(desktop.isBusy());
    });
    // Message 305 keeps this command open while the request arrives; the refusal is answered first
    // and therefore stands first in the list.
    EXPECT_EQ(desktop.OnSelectedMenuItem(mc::UC_OPEN_DOC), AddinController::kNothingSelected);
    EXPECT_EQ(shown(), (QStringList{box(1144, 1142), box(305, 0)}));
}

// Each request test runs once on either database engine, and the engine's name becomes part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinControllerRequests, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

// Each command reached from the environment's selection, the model associated with a project
// that is not there: it answers its own status or shows its own messages, none of the
// dispatcher's; the two commands without an operation run nothing.
TEST_F(MorvaneAddinController, EveryCommandIsReachedFromTheSelection) {
    struct Row {
        int32_t menu;
        const char* element;
    };
    // The model's own disassociation last: the others find it associated.
    const Row rows[] = {
        {mc::GOTO_VELTRA, "Log on"}, {mc::MODEL_ASSOCIATE, "Log on"}, {mc::PACKAGE_ASSOCIATE, "Requirements"},
        {mc::PACKAGE_DISASSOCIATE, "Requirements"}, {mc::UC_NEW_DOC, "Log on"}, {mc::UC_OPEN_REQ, "Log on"},
        {mc::UC_OPEN_DOC, "Log on"}, {mc::UC_ASSOCIATE_REQ, "Log on"}, {mc::UC_DISASSOCIATE_REQ, "Log on"},
        {mc::NONUC_NEW_REQ, "Invoice"}, {mc::NONUC_OPEN_REQ, "Invoice"}, {mc::NONUC_DISASSOCIATE_REQ, "Invoice"},
        {mc::NONUC_UPDATE_REQ, "Invoice"}, {mc::UPDATE_ALL_NONUC, "Log on"}, {mc::MODEL_DISASSOCIATE, "Log on"},
        {mc::UC_ASSOCIATE_DOC, "Log on"}, {mc::UC_DISASSOCIATE_DOC, "Log on"},
    };
    // The dispatcher's own messages and the one for a busy controller. Seeing any of them means
    // that the command was stopped before its operation.
    const QStringList dispatcherTexts = {text(305), text(1140), text(1141), text(1143), text(1144)};
    for (const Row& row : rows) {
        select(findNamed(model->root(), QLatin1String(row.element)));
        // Answers whatever the command shows and keeps the prompts in read, which the checks below
        // go through.
        const ActingWhileMessageShows user(harness.services());
        const int16_t status = controller().OnSelectedMenuItem(row.menu);
        for (const QString& prompt : user.read)
            EXPECT_FALSE(dispatcherTexts.contains(prompt)) << "command " << row.menu << ": " << prompt.toStdString();
        // Status 2 alone does not tell a command that ran from one that did not, since an
        // operation may return it as well. A message seen therefore counts as proof too.
        const bool reached = status != AddinController::kNoCommand || !user.read.isEmpty();
        const bool hasOperation = row.menu != mc::UC_ASSOCIATE_DOC && row.menu != mc::UC_DISASSOCIATE_DOC;
        EXPECT_EQ(reached, hasOperation) << "command " << row.menu << " status " << status << " "
                                         << user.read.join(u'|').toStdString();
        EXPECT_FALSE(controller().isBusy());
    }
    // Shows that MODEL_DISASSOCIATE did its work: the root's project path is gone. The two rows
    // after it have no operation and so need no association.
    EXPECT_TRUE(mc::ModProxy::GetApplication()->CurrentModel()->GetPropertyValue(mc::VeltraProjectPath, com::Variant::missing()).isEmpty());
}

}  // namespace
}  // namespace morvaneaddin
