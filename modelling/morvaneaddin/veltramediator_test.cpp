// The repository mediator against the sample projects: the object model's logon ladder on both
// engines, bad project paths, the search through path-map folders and browsing, and opening
// through vldesktop in its own process.
#include "action.h"
#include "addincontext.h"
#include "agentassoctoveltradlg.h"
#include "frmassociatetoveltra.h"
#include "frmresolvename.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "elementmap.h"
#include "morvanemediator.h"
#include "morvanemediatorfixture.h"
#include "repositoryassociation.h"
#include "veltramediator.h"
#include "testing/desktopprocess.h"

#include "modproxy.h"
#include "testing/conduitfixture.h"

#include "dialogstesting.h"
#include "morvane/modelfile.h"
#include "morvane/tessik/elementobjects.h"
#include "morvane/testing/modelbuilder.h"
#include "modelling/shared/pathmaker.h"
#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/pathmap.h"
#include "modelling/shared/selectucdiagform.h"
#include "modelling/shared/testing/filesearch.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/textbox.h"
#include "ui/testing/harness.h"
#include "ui/userwindowdirectory.h"
#include "vb/monotonicclock.h"
#include "win/fileattributes.h"
#include "win/identity.h"
#include "win/path.h"
#include "win/registry.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include "com/remote/peerliveness.h"
#include "com/error.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>


namespace morvaneaddin {
namespace {

namespace mc = vlmorvaneconduit;
using repository::Engine;
using namespace std::chrono_literals;

// The answers given to message boxes, with the values Windows uses for IDOK, IDYES and IDNO.
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
const QString kForm = QStringLiteral("frmLogonProject");
// A value under this key maps a path variable to a folder. With PROJ set to the sample's folder,
// "$PROJ\Sample.vls" names the sample project.
const QString kPathMapKey = QLatin1String(AddinRegistryController::kPathMapKey);

// The three back-link attributes added to those types of the sample's main project.
void addBackLinkAttributes(repository::testing::SampleModel& sample, const QStringList& types) {
    // Goes straight to the database and not through the mediator. The fixtures call it before
    // their base class's SetUp, so the attributes are there by the time the mediator opens the
    // project.
    for (const QString& label : {QStringLiteral("CalderItemID"), QStringLiteral("CalderModelPath"),
                                 QStringLiteral("CalderType")})
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), label, types);
}

// The event side's name settling as the repository side calls it: recorded, answered as told.
class MediatorFixture : public ModelSideConduitFixture {
protected:
    // Starts from ConduitFixture's set-up directly. The sample has to be the current model before
    // UpgradeProfile, which is called on whatever CurrentModel() gives. The context receives its
    // model-side mediator, both controllers and its texts before activate(), so it does not become
    // active with one of them still unset.
    void SetUp() override {
        ConduitFixture::SetUp();
        installController();
        shell = startShell();
        model = &openSample(QStringLiteral("sample.mdx"), true);
        ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        // The design elements' tag set too.
        ASSERT_TRUE(mc::ModProxy::GetApplication()->CurrentModel()->UpgradeProfile());
        resetAddinSettings();
        morvane = std::make_shared<MorvaneMediator>(context);
        morvane->setMorvaneApplication(mc::ModProxy::GetApplication());
        context.g_oMorvaneMediator = morvane;
        context.g_oAddinEventController = std::make_shared<AddinEventController>(context);
        context.g_oAddinMenuController = menu;
        context.loadResources(testing_env::processFolder());
        context.activate();
    }
    // Takes things down in the opposite order: the context is deactivated while the session and
    // model of ConduitFixture still exist. The user name override is process-wide state and is
    // dropped so that it cannot carry over into the next test.
    void TearDown() override {
        context.deactivate();
        win::setUserNameOverride(std::nullopt);
        ConduitFixture::TearDown();
    }
    VeltraMediator& mediator() { return *context.g_oVeltraMediator; }
    // Read back through the add-in's own registry controller, while setLastLogin writes the value
    // directly. A test can so prepare a last logon without going through the code it checks.
    QString lastLogin() { return AddinRegistryController(context).GetRegProUser(); }
    void setLastLogin(const QString& user) {
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), user);
    }
    // Shows nothing itself: it queues what to do when the logon window next appears, so it has to
    // come before the call that opens the window. The lambda copies user and password because it
    // runs after this method has returned. Calling it twice prepares two successive windows.
    void logonInWindow(const QString& user, const QString& password) {
        harness.whenShown(kForm, [=, this](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), user);
            harness.type(form, QStringLiteral("txtUserPassword"), password);
            harness.click(form, QStringLiteral("cmdOK"));
        });
    }

    ui::testing::Harness harness;
    morvane::Model* model = nullptr;
    // The element the environment's last add-in command was invoked on; none for nullptr.
    void select(const morvane::Element* element) {
        mc::ModProxy::SetSavedElement(
            element ? tessik::wrapElement(sessionObject, *model, *element).query<tessik::TessikElementReference>()
                    : tessik::Ptr<tessik::TessikElementReference>());
    }
    const morvane::Element& element(const QString& package, const QString& name) const {
        return morvane::testing::child(morvane::testing::child(model->root(), package), name);
    }
    // The association properties the element holds, by number.
    static QMap<int, QString> propsOf(const mc::Ptr<mc::IMorvaneItem>& item) {
        // Walks the property numbers from VeltraProjectPath to REQUIREMENT and leaves out empty
        // values. A property that was emptied and one that was never created therefore look the
        // same to the tests: contains() is false for both.
        QMap<int, QString> held;
        for (int number = mc::VeltraProjectPath; number <= mc::REQUIREMENT; ++number) {
            const QString value = item->GetPropertyValue(static_cast<mc::PropertyName>(number));
            if (!value.isEmpty())
                held.insert(number, value);
        }
        return held;
    }
    static QStringList externalDocuments(const mc::Ptr<mc::IMorvaneItem>& item) {
        QStringList paths;
        const auto documents = item->ExternalDocuments();
        // The collection counts from 1, so the loop runs up to and including count().
        for (int32_t n = 1; n <= documents->count(); ++n)
            paths.append(documents->GetAt(n)->Path());
        return paths;
    }
    // The next name-conflict window: the use case's name recorded (" kept" when the requirement's
    // update is deferred), another pair chosen or Cancel.
    void settleNextConflict(bool choose = true) {
        // Has to be queued before the call that finds the conflict. With choose false the window
        // is cancelled, but the name is recorded first, so a test can still see that the window
        // was shown. A test that expects no conflict queues nothing and checks that settled stayed
        // empty.
        harness.whenShown(QStringLiteral("frmResolveName"), [this, choose](ui::Form& form) {
            auto& window = static_cast<frmResolveName&>(form);
            settled.append(window.txtUseCaseName().text() + (window.m_bDontUpdateReq ? QStringLiteral(" kept") : QString()));
            if (!choose) {
                harness.click(form, QStringLiteral("cmdCancel"));
                return;
            }
            harness.click(form, QStringLiteral("optOther"));
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherName"))->setText(QStringLiteral("Chosen name"));
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherText"))->setText(QStringLiteral("Chosen text"));
            harness.click(form, QStringLiteral("cmdOk"));
        });
    }

    // A copy of the sample whose requirements unit is read-only made the current model; its "Log on".
    mc::Ptr<mc::IMorvaneItem> openWithReadOnlyRequirements() {
        // The attribute is set after the model has been written, as the write creates
        // Requirements.mdu, and before the copy is opened. From here on model points to the copy,
        // so element() and select() work on it, while items fetched earlier still belong to the
        // first model.
        const QString copy = testing_env::freshFolder(QStringLiteral("readonly")) + QStringLiteral("/sample.mdx");
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::writeModelFile(*built, copy);
        EXPECT_EQ(win::setFileReadOnly(QFileInfo(copy).dir().filePath(QStringLiteral("Requirements.mdu")), true),
                  win::ReadOnlyChange::Done);
        model = &user->open(copy);
        EXPECT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        return itemOf(*model, element(QStringLiteral("Requirements"), QStringLiteral("Log on")));
    }

    // What settleNextConflict saw, in the order the windows came. Tests with several cases clear
    // it between them.
    QStringList settled;
    std::shared_ptr<MorvaneMediator> morvane;
    // Declared before menu, whose initializer takes a reference to it: members are built in the
    // order of declaration and destroyed in reverse, so the context exists for as long as this
    // class holds the menu controller.
    AddinContext context;
    std::shared_ptr<AddinMenuController> menu = std::make_shared<AddinMenuController>(context);
};

// The logon ladder on both engines.
class MorvaneAddinLadder : public MediatorFixture, public ::testing::WithParamInterface<Engine> {
protected:
    // The sample projects, stored in the engine the test instance is run for.
    repository::testing::SampleModel sample{GetParam()};
};

// The window is prepared twice with a message box in between, in the order the ladder needs them:
// the wrong password brings the "not valid" message and the window again, and the right one opens
// the project. The project manager must then hold one project under the user who got in.
TEST_P(MorvaneAddinLadder, RefusedTwiceTheWindowOpensItAndRemembersTheName) {
    sample.secureMainProject();
    setLastLogin(QStringLiteral("admin"));
    logonInWindow(QStringLiteral("admin"), QStringLiteral("wrong"));
    harness.answerNextMessageBox(kOk, QStringLiteral("not valid"));
    logonInWindow(QStringLiteral("admin"), QStringLiteral("admin-pw"));
    QString path = sample.mainPath();
    com::LateBound project;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, false), VeltraMediator::kDone);
    ASSERT_TRUE(project);
    EXPECT_EQ(project.get("Name").toString(), QStringLiteral("Sample Project"));
    EXPECT_EQ(lastLogin(), QStringLiteral("admin"));
    ASSERT_EQ(context.g_oAddinProjectManager->projects().Count(), 1);
    EXPECT_EQ(context.g_oAddinProjectManager->projects().Item(1).UserID(), QStringLiteral("admin"));
    // The user name may be remembered, the password not: the files that stand for the registry are
    // searched for its text.
    EXPECT_FALSE(modelling::testing::anyFileHolds(win::registryFolder(), QStringLiteral("admin-pw")));

    // Found again by path for this model without another logon.
    com::LateBound again;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, again, false), VeltraMediator::kDone);
    EXPECT_EQ(again, project);
    // Still the one message about the wrong password. The second call asked for nothing, since the
    // project manager already had the project and gave back the same object.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Giving up in the window and being told to stay silent end alike: kReported, an empty project, no
// message and nothing kept by the project manager. The stored last logon has to survive both, as
// no logon succeeded.
TEST_P(MorvaneAddinLadder, CancelAndSilentGiveNothingAndLeaveTheLastLogon) {
    sample.secureMainProject();
    setLastLogin(QStringLiteral("admin"));
    harness.whenShown(kForm, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    QString path = sample.mainPath();
    com::LateBound project;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, false), VeltraMediator::kReported);
    EXPECT_FALSE(project);
    // With true as the last argument no window may come up, and none is prepared here.
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kReported);
    EXPECT_FALSE(project);
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    EXPECT_EQ(lastLogin(), QStringLiteral("admin"));
    EXPECT_EQ(context.g_oAddinProjectManager->projects().Count(), 0);
}

// The logon set by hand is refused, and the next rung, the user of the Windows session, succeeds
// without a window. userId() has then moved from "ghost" to "admin". The empty last logon shows
// that this rung, unlike a logon through the window, does not write it.
TEST_P(MorvaneAddinLadder, RefusedOnceTheWindowsUserOpensItWithoutWritingTheLastLogon) {
    mediator().setLogon(QStringLiteral("ghost"), QString());
    QString path = sample.mainPath();
    com::LateBound project;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, false), VeltraMediator::kDone);
    ASSERT_TRUE(project);
    EXPECT_EQ(mediator().userId(), QStringLiteral("admin"));
    EXPECT_EQ(lastLogin(), QString());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// With an empty prefix and this name function the instances are called by suite, test and engine,
// as in MorvaneAddinLadder.CancelAndSilentGiveNothingAndLeaveTheLastLogon/SQLite.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinLadder, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

// For tests that do not depend on the engine, so they run on SQLite alone.
class MorvaneAddinMediator : public MediatorFixture {
protected:
    repository::testing::SampleModel sample{Engine::SQLite};
};

// Three ways for a path to be wrong. A missing file and a folder are refused without a word. A
// file that exists but holds no project brings a message, unless the call is silent. The result is
// kReported in each case, so the caller cannot tell from it whether the user was told.
TEST_F(MorvaneAddinMediator, PathsNamingNothingAFolderOrAnotherFileAreRefused) {
    const QString text = folder + QStringLiteral("/notes.vls");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    struct Case {
        QString path;
        bool message;
    };
    for (const Case& c : {Case{folder + QStringLiteral("/none.vls"), false}, Case{folder, false}, Case{text, true}}) {
        // Forgets the messages of the case before, so the counts below are those of one case.
        harness.messageBoxes().clear();
        if (c.message)
            harness.answerNextMessageBox(kOk);
        QString path = c.path;
        com::LateBound project;
        EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, false), VeltraMediator::kReported) << c.path.toStdString();
        EXPECT_FALSE(project);
        EXPECT_EQ(harness.messageBoxes().shown().size(), c.message ? 1 : 0) << c.path.toStdString();
        EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kReported) << c.path.toStdString();
    }
    // The list was last cleared at the start of the notes.vls case, so the one message is that of
    // its first call. The silent call that followed added none.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Takes GetProject through its ways of finding a project, one after the other: the stored path, a
// search of the path map's folders, and browsing by the user. The GUID is what identifies the
// project throughout; a file with another GUID does not count, wherever it was found.
TEST_F(MorvaneAddinMediator, GetProjectSearchesThePathMapThenTheUserBrowses) {
    const QString guid = sample.open()->guid();
    // EMPTY is a second variable whose folder has no match, so the search must go on past it. The
    // result below has to name PROJ.
    win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, QStringLiteral("EMPTY"), folder);
    win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, QStringLiteral("PROJ"), sample.folder());

    // Stored in variable form: expanded and opened.
    QString stored = QStringLiteral("$PROJ\\Sample.vls");
    com::LateBound project;
    EXPECT_EQ(mediator().GetProject(stored, guid, project, false, true, false), VeltraMediator::kDone);
    ASSERT_TRUE(project);
    // Expanding the variable is for opening only; the caller's string keeps its portable form.
    EXPECT_EQ(stored, QStringLiteral("$PROJ\\Sample.vls"));

    // Moved away from its stored folder: found under a variable, the caller's path kept.
    QString moved = QStringLiteral("/gone/away/Sample.vls");
    project = {};
    EXPECT_EQ(mediator().GetProject(moved, guid, project, false, true, false), VeltraMediator::kDone);
    EXPECT_TRUE(project);
    EXPECT_EQ(moved, QStringLiteral("/gone/away/Sample.vls"));
    // FindProject called by itself does change the path it is given, to the variable form
    // "$PROJ\Sample.vls". GetProject above used the same search and left the caller's path alone.
    // The flag tells that the user was not asked.
    QString found = QStringLiteral("/gone/away/Sample.vls");
    bool browsed = false;
    EXPECT_TRUE(mediator().FindProject(found, guid, browsed, true));
    EXPECT_EQ(found, QStringLiteral("$PROJ\\Sample.vls"));
    EXPECT_FALSE(browsed);

    // Not under any variable: the user browses to it and moves the model's mappings there.
    win::regDeleteTree(win::HKEY_CURRENT_USER, kPathMapKey);
    QString renamed = QStringLiteral("/gone/away/Renamed.vls");
    // The selected use case and its package are mapped to the old place.
    const morvane::Element& logOn = element(QStringLiteral("Requirements"), QStringLiteral("Log on"));
    // The selection matters here: the mappings that are moved to the new place at the end are
    // those of the selected element and its package.
    select(&logOn);
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, logOn);
    ASSERT_TRUE(useCase->ParentPackage()->CreateProperty(mc::VeltraProjectPath, renamed));
    ASSERT_TRUE(useCase->CreateProperty(mc::VeltraProjectPath, renamed));
    ASSERT_TRUE(useCase->CreateProperty(mc::VELTRAREQUIREMENTID, QStringLiteral("{R-1}")));
    // Answers are queued in the order of the questions: Yes to browsing for Renamed.vls, a file
    // whose GUID does not fit, Yes to choosing again, the right file, and Yes to moving the
    // mappings.
    harness.answerNextMessageBox(kYes, QStringLiteral("Renamed.vls"));
    harness.services().fileOpen().answer(sample.partnerPath());  // another project: asked again
    harness.answerNextMessageBox(kYes);
    harness.services().fileOpen().answer(sample.mainPath());
    harness.answerNextMessageBox(kYes);  // use the new place
    project = {};
    EXPECT_EQ(mediator().GetProject(renamed, guid, project, false, true, false), VeltraMediator::kDone);
    ASSERT_TRUE(project);
    EXPECT_EQ(project.get("GUID").toString(), guid);
    // Unlike a project found through the path map, one the user browsed to does replace the
    // caller's path.
    EXPECT_EQ(renamed, sample.mainPath());
    // The re-point question: Yes and No, no icon.
    constexpr int kStyleBits = 0xFFFF;
    EXPECT_EQ(harness.messageBoxes().shown().last().request.prompt, context.text(1170));
    EXPECT_EQ(harness.messageBoxes().shown().last().request.style & kStyleBits, 4);
    EXPECT_EQ(useCase->ParentPackage()->GetPropertyValue(mc::VeltraProjectPath), sample.mainPath());
    EXPECT_EQ(useCase->GetPropertyValue(mc::VeltraProjectPath), sample.mainPath());
    ASSERT_EQ(harness.services().fileOpen().requests().size(), 2);
    EXPECT_EQ(harness.services().fileOpen().requests().front().filterIndex, 1);
    EXPECT_TRUE(harness.services().fileOpen().requests().front().filter.endsWith(QStringLiteral("|*.vls")));
    // The project rejected for its GUID was closed, not kept open.
    for (const modelling::AddInProject& entry : context.g_oAddinProjectManager->projects())
        EXPECT_NE(entry.VeltraProject().get("VLSFilepath").toString(), sample.partnerPath());

    // Browsing to another project and declining gives up; silent asks nothing.
    QString other = QStringLiteral("/gone/Other.vls");
    // Yes to browsing, the wrong project chosen, and No to choosing again: the search ends with
    // kReported.
    harness.answerNextMessageBox(kYes);
    harness.services().fileOpen().answer(sample.partnerPath());
    harness.answerNextMessageBox(kNo);
    EXPECT_EQ(mediator().GetProject(other, guid, project, false, true, false), VeltraMediator::kReported);
    // The count is taken before the silent call and compared after it, because the earlier steps
    // have already shown several messages.
    const qsizetype shown = harness.messageBoxes().shown().size();
    EXPECT_EQ(mediator().GetProject(other, guid, project, false, true, true), VeltraMediator::kReported);
    EXPECT_EQ(harness.messageBoxes().shown().size(), shown);

    // Cancel in the file dialog: no project, and no error out of the search.
    harness.answerNextMessageBox(kYes);
    harness.services().fileOpen().cancel();
    project = {};
    EXPECT_EQ(mediator().GetProject(other, guid, project, false, true, false), VeltraMediator::kReported);
    EXPECT_FALSE(project);
}

// The actions of a package are those of the elements inside it. GetPackageActions leaves out the
// action of the package itself, while RemovePackageActions takes that one too. Of the four actions
// recorded here two are found, three are removed, and the invoice's, from another package,
// remains.
TEST_F(MorvaneAddinMediator, APackagesActionsAreFoundAndRemovedTogether) {
    const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    const morvane::Element& billing = morvane::testing::child(model->root(), QStringLiteral("Billing"));
    const mc::Ptr<mc::IMorvaneItem> package = itemOf(*model, requirements);
    // The order is part of the case. The package's elements are recorded directly one after the
    // other, followed by the package, so a removal that skips the entry after a removed one would
    // leave something behind.
    const QString ids[] = {
        itemOf(*model, morvane::testing::child(billing, QStringLiteral("Invoice")))->GetUniqueID(),
        itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")))->GetUniqueID(),
        itemOf(*model, morvane::testing::child(requirements, QStringLiteral("User")))->GetUniqueID(),
        package->GetUniqueID(),
    };
    AddinProjectManager& manager = *context.g_oAddinProjectManager;
    const QString modelId = QStringLiteral("{MODEL}");
    for (const QString& id : ids)
        manager.AddAction(modelId, QStringLiteral("p.vls"), id, QStringLiteral("{R}"), ElementRequirement,
                          ActionReqBackLink, QString(), id, QString(), QStringLiteral("m.mdx"), 0);
    Actions& actions = manager.GetModelActions(modelId);
    const QList<Action> inside = manager.GetPackageActions(actions, package);
    ASSERT_EQ(inside.size(), 2);
    EXPECT_EQ(inside.at(0).MorvaneElementGuid, ids[1]);
    EXPECT_EQ(inside.at(1).MorvaneElementGuid, ids[2]);
    // The two in a row inside the package and the package's own are removed.
    EXPECT_TRUE(manager.RemovePackageActions(actions, package));
    // Actions counts from 1, whereas the QList above counts from 0.
    ASSERT_EQ(actions.Count(), 1);
    EXPECT_EQ(actions.Item(1).MorvaneElementGuid, ids[0]);
}

// The back link on the sample's requirements; one type's item-id attribute differs in letter case.
class MorvaneAddinBackLinks : public MorvaneAddinMediator {
protected:
    // Splits the requirement types into three groups before the project is opened: FEAT gets no
    // back-link attributes, SR gets labels in another letter case, and the remaining types get the
    // usual ones. The project is then opened silently, and each test starts with path and project
    // set.
    void SetUp() override {
        QStringList linked = sample.main().requirementTypes.keys();
        linked.removeAll(kBare);
        linked.removeAll(kOddCase);
        addBackLinkAttributes(sample, linked);
        for (const QString& label : {QStringLiteral("calderitemid"), QStringLiteral("CALDERMODELPATH"),
                                     QStringLiteral("CalderType")})
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), label, {kOddCase});
        MorvaneAddinMediator::SetUp();
        path = sample.mainPath();
        ASSERT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kDone);
    }
    // Gives the first requirement whose tag is the prefix followed by a digit. For "UC" the tag
    // "UC1" fits, while "UCX1" does not, as it would belong to another prefix. The result is empty
    // when the sample has none, so callers check it before use.
    com::LateBound requirementOfType(const QString& prefix) {
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).isEmpty() && it.key().at(prefix.size()).isDigit())
                return project.object("GetRequirement", it.value(), 1, 2, 0);
        return {};
    }
    QString value(const com::LateBound& requirement, const QString& label) {
        requirement.call("Refresh", 30);
        const com::LateBound values = requirement.object("AttrValues");
        for (int32_t i = 1; i <= values.get("Count").toLong(); ++i) {
            const com::LateBound v = values.object("Item", i, 2);
            if (v.get("Label").toString().compare(label, Qt::CaseInsensitive) == 0)
                return v.get("Text").toString();
        }
        return QStringLiteral("<none>");
    }

    const QString kBare = QStringLiteral("FEAT");
    const QString kOddCase = QStringLiteral("SR");
    // The kind handed to CreateReqBackLink; it is stored in the requirement as the text "UseCase".
    static constexpr int32_t kUseCase = 14;
    QString path;
    com::LateBound project;
};

// Goes through the whole life of a back link, once for a type with the usual labels and once for
// SR, whose labels differ in case: refused without an element, written, read back through the
// mediator, and removed.
TEST_F(MorvaneAddinBackLinks, WrittenReadAndClearedWhateverTheLabelsCaseAndNeverWithoutAnElement) {
    const morvane::Element& logOn = element(QStringLiteral("Requirements"), QStringLiteral("Log on"));
    const QStringList prefixes = sample.main().requirementTypes.keys();
    for (const QString& prefix : {QStringLiteral("UC"), kOddCase}) {
        // A prefix the sample does not have is passed over instead of failing the test.
        if (!prefixes.contains(prefix))
            continue;
        com::LateBound requirement = requirementOfType(prefix);
        ASSERT_TRUE(requirement) << prefix.toStdString();
        EXPECT_TRUE(mediator().CalderAttrsExist(requirement.object("ReqType"))) << prefix.toStdString();

        // No element id and nothing selected: nothing is written.
        select(nullptr);
        // An empty element id means the selected element. As nothing is selected there is no
        // element to name, and the call must fail before it writes a part of the link.
        EXPECT_FALSE(mediator().CreateReqBackLink(path, requirement, QString(), kUseCase, project));
        // Fetched again, so the checks look at the requirement as the project gives it out and not
        // at the object the refused call worked on.
        requirement = requirementOfType(prefix);
        EXPECT_EQ(value(requirement, QStringLiteral("CalderModelPath")), QString()) << prefix.toStdString();
        EXPECT_EQ(value(requirement, QStringLiteral("CalderType")), QString());

        select(&logOn);
        // The same arguments as in the refused call. What differs is the selection, from which the
        // element's id now comes.
        ASSERT_TRUE(mediator().CreateReqBackLink(path, requirement, QString(), kUseCase, project)) << prefix.toStdString();
        ASSERT_TRUE(requirement);
        EXPECT_EQ(mediator().ElementIDFromReq(requirement), logOn.uniqueId());
        EXPECT_TRUE(mediator().ModelNameFromReq(requirement).endsWith(QStringLiteral("Sample.mdx"), Qt::CaseInsensitive))
            << mediator().ModelNameFromReq(requirement).toStdString();
        EXPECT_EQ(value(requirement, QStringLiteral("CalderType")), QStringLiteral("UseCase"));
        // 12 is the two bits 4 and 8. Both are set while the link exists; after RemoveReqBackLink
        // bit 4 is still set and bit 8 is not, which gives 4.
        EXPECT_EQ(requirement.get("TableFlag").toLong() & 12, 12);

        ASSERT_TRUE(mediator().RemoveReqBackLink(requirement));
        for (const QString& label : {QStringLiteral("CalderItemID"), QStringLiteral("CalderModelPath"),
                                     QStringLiteral("CalderType")})
            EXPECT_EQ(value(requirement, label), QString()) << label.toStdString();
        EXPECT_EQ(requirement.get("TableFlag").toLong() & 12, 4);
    }
}

// Adding the attributes can be repeated: the second CreateCalderAttrs finds each of them in place
// and still answers true. An unknown type name gives an empty object, not an error.
TEST_F(MorvaneAddinBackLinks, AttributesAddedToATypeWithoutThemOnlyWithStructureRights) {
    const com::LateBound type = mediator().getReqTypeByName(QStringLiteral("Feature"), path, project.get("GUID").toString());
    ASSERT_TRUE(type);
    EXPECT_FALSE(mediator().CalderAttrsExist(type));
    EXPECT_TRUE(mediator().ProjectStructureRights(path, QString(), project));
    EXPECT_TRUE(mediator().CreateCalderAttrs(type));
    EXPECT_TRUE(mediator().CalderAttrsExist(type));
    // Again: each one there already is passed over.
    EXPECT_TRUE(mediator().CreateCalderAttrs(type));
    EXPECT_FALSE(mediator().getReqTypeByName(QStringLiteral("No such type"), path, QString()));
}

// A name is searched for as plain text, whatever it contains. The second name holds quotes and an
// OR, the third a closing bracket and a piece of criteria syntax; either would change the search
// if it were put into the criteria as it stands. Comparing the GUIDs shows that the requirement
// found is the one just made.
TEST_F(MorvaneAddinBackLinks, RequirementsMadeAndFoundByNameWhateverTheNameHolds) {
    const com::LateBound type = project.object("ReqTypes").object("Item", QStringLiteral("Use Case"), 2);
    for (const QString& name : {QStringLiteral("Pay"), QStringLiteral("Say \"hi\" OR 1 = 1"), QStringLiteral("a) b.Criteria(")}) {
        com::LateBound made;
        ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(name, QStringLiteral("  "), QStringLiteral("Use Case"),
                                                                project, made));
        // The two blanks given as text count as no text, so the requirement carries the
        // replacement.
        EXPECT_EQ(made.get("Text").toString(), context.text(976));
        com::LateBound found;
        ASSERT_EQ(mediator().getVeltraRequirementByName(name, project, found, type), VeltraMediator::kDone)
            << name.toStdString();
        EXPECT_EQ(found.get("GUID").toString(), made.get("GUID").toString());
    }
    com::LateBound found;
    // The whole name has to match: "Pa" must not find "Pay". An empty name is refused before a
    // search is made.
    EXPECT_EQ(mediator().getVeltraRequirementByName(QStringLiteral("Pa"), project, found, type), VeltraMediator::kFailed);
    EXPECT_FALSE(found);
    EXPECT_EQ(mediator().getVeltraRequirementByName(QString(), project, found, type), VeltraMediator::kFailed);

    // createVeltraRequirement leaves the saving to its caller, and it passes the text on unchanged
    // instead of filling in a replacement.
    com::LateBound unsaved;
    ASSERT_EQ(mediator().createVeltraRequirement(QStringLiteral("Ship"), QStringLiteral("Ships it."),
                                                 QStringLiteral("Use Case"), project, unsaved),
              VeltraMediator::kDone);
    EXPECT_EQ(unsaved.get("Text").toString(), QStringLiteral("Ships it."));
    // Without a project both ways of creating refuse, one with false and the other with kFailed.
    EXPECT_FALSE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("x"), QString(), QStringLiteral("Use Case"),
                                                             com::LateBound(), unsaved));
    EXPECT_EQ(mediator().createVeltraRequirement(QStringLiteral("x"), QString(), QStringLiteral("Use Case"),
                                                 com::LateBound(), unsaved),
              VeltraMediator::kFailed);
}

// Whether a requirement may be updated hangs on the lowest bit of the project's flags. With the
// bit cleared UpdateReq tells the user and writes nothing; with it set, name and text are written.
// The bit is changed in the database while the project is open, so the mediator has to notice a
// change made after opening.
TEST_F(MorvaneAddinBackLinks, UpdateWritesNameAndTextUnlessTheProjectForbidsIt) {
    com::LateBound requirement = requirementOfType(QStringLiteral("UC"));
    ASSERT_TRUE(requirement);
    ASSERT_FALSE(requirement.get("IsDocBased").toBool());
    bool dontUpdate = false;
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS & ~1"));
    harness.answerNextMessageBox(kOk, context.text(1075));
    EXPECT_FALSE(mediator().UpdateReq(requirement, QStringLiteral("Pay"), QStringLiteral("Pays."), path, QString(), dontUpdate));
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    EXPECT_TRUE(mediator().UpdateReq(requirement, QStringLiteral("Pay"), QStringLiteral("Pays."), path, QString(), dontUpdate));
    // Fetched anew and refreshed, so name and text are read back from the project.
    requirement = requirementOfType(QStringLiteral("UC"));
    requirement.call("Refresh", 30);
    EXPECT_EQ(requirement.get("Name").toString(), QStringLiteral("Pay"));
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Pays."));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// An empty element id again means the selected element. The counts are compared with the one taken
// at the start, as the sample's document may have entries of its own, and the document is
// refreshed before each later count so that its collection is up to date.
TEST_F(MorvaneAddinBackLinks, DocumentBackLinksAddedForTheSelectedElementAndRemoved) {
    const com::LateBound document = project.object("Documents").object("Item", 1, 2);
    ASSERT_TRUE(document);
    const int32_t before = document.object("CalderItems").get("Count").toLong();
    const morvane::Element& logOn = element(QStringLiteral("Requirements"), QStringLiteral("Log on"));
    select(&logOn);
    ASSERT_TRUE(mediator().CreateDocBackLink(document, QString()));
    document.call("Refresh");
    ASSERT_EQ(document.object("CalderItems").get("Count").toLong(), before + 1);
    EXPECT_TRUE(mediator().RemoveDocBackLink(logOn.uniqueId(), document));
    document.call("Refresh");
    EXPECT_EQ(document.object("CalderItems").get("Count").toLong(), before);
}

// The second argument of ElementMapClear limits it to the requirement. With true the document name
// and the attached file stay; with false the project path and document name are emptied too, and
// the file is detached. The property holds "Vision.vld" and the attached path is
// "/docs/Vision.vld", so the two are matched without the folder.
TEST_F(MorvaneAddinBackLinks, ElementMapClearClearsTheElementsPropertiesOnTheModelSide) {
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, element(QStringLiteral("Requirements"), QStringLiteral("Log on")));
    const int32_t documents = useCase->ExternalDocuments()->count();
    ASSERT_TRUE(useCase->CreateProperty(mc::VeltraProjectPath, path));
    ASSERT_TRUE(useCase->CreateProperty(mc::VELTRADOCUMENTNAME, QStringLiteral("Vision.vld")));
    ASSERT_TRUE(useCase->CreateProperty(mc::VELTRAREQUIREMENTID, QStringLiteral("{R-1}")));
    useCase->AddExternalDocument(QStringLiteral("/docs/Vision.vld"), com::Variant::missing());

    mediator().ElementMapClear(useCase, true);
    EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRAREQUIREMENTID), QString());
    EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRADOCUMENTNAME), QStringLiteral("Vision.vld"));
    EXPECT_EQ(useCase->ExternalDocuments()->count(), documents + 1);

    mediator().ElementMapClear(useCase, false);
    EXPECT_EQ(useCase->GetPropertyValue(mc::VeltraProjectPath), QString());
    EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRADOCUMENTNAME), QString());
    EXPECT_EQ(useCase->ExternalDocuments()->count(), documents);
    // The flag on the event controller is still set when ElementMapClear has returned.
    EXPECT_TRUE(context.g_oAddinEventController->m_bDontProcessPropsModElement);
}

// The dialog comes from separate components, which have to be registered before DisplayReq can
// create it. Its caption joins text 995, the requirement's tag and the element's name.
TEST_F(MorvaneAddinBackLinks, TheRequirementsDialogIsShownForTheElementAndItsAnswerGiven) {
    dialogs::testing::registerComponents({dialogs::testing::Component::RequirementGUI, dialogs::testing::Component::Utilities,
                                          dialogs::testing::Component::PackagesGUI});
    const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")));
    const com::LateBound requirement = requirementOfType(QStringLiteral("UC"));
    QString caption;
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
        caption = form.windowTitle();
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // 2 is the answer for Cancel. An answer of -1, as below, means the dialog could not be shown.
    EXPECT_EQ(mediator().DisplayReq(requirement, useCase), 2);
    EXPECT_EQ(caption, context.text(995) + u' ' + requirement.get("Tag", 2).toString() + QStringLiteral(" Log on"));

    // No requirement: the error is reported and the answer is -1.
    harness.answerNextMessageBox(kOk, QStringLiteral("DisplayReq"));
    EXPECT_EQ(mediator().DisplayReq(com::LateBound(), useCase), -1);
}

// Follows one requirement of a document from unmapped to mapped. The document's type is the one
// with odd label case, so a lookup that compares labels exactly would take the mapped requirement
// for an unmapped one.
TEST_F(MorvaneAddinBackLinks, MappedWhateverTheLabelsCaseAndADocumentsUnmappedListed) {
    // The SR type's item-id label is "calderitemid"; its requirements are in "Core Requirements".
    const com::LateBound core = project.object("Documents").object("Item", QStringLiteral("Core Requirements"), 3);
    ui::ListBox list;
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, list));
    const int all = list.listCount();
    ASSERT_GT(all, 1);
    // An entry begins with the requirement's tag and goes on with a colon. Its item data holds the
    // requirement's key, which is used below to fetch the requirement.
    EXPECT_TRUE(list.list(0).startsWith(QStringLiteral("SR")));
    EXPECT_TRUE(list.list(0).contains(QStringLiteral(": ")));
    EXPECT_TRUE(mediator().UnMappedReqsInDoc(core));

    com::LateBound first = project.object("GetRequirement", list.itemData(0), 1, 2, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(mediator().IsReqMapped(first));
    // An element id is given here, so nothing needs to be selected, and the id is stored without
    // an element of that id in the model.
    ASSERT_TRUE(mediator().CreateReqBackLink(path, first, QStringLiteral("{UC-1}"), kUseCase, project));
    EXPECT_TRUE(mediator().IsReqMapped(first));
    EXPECT_EQ(mediator().UseCaseIdFromReq(first), QStringLiteral("{UC-1}"));
    // Twice into the same list: every unmapped one twice, the mapped one not at all.
    ui::ListBox again;
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, again));
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, again));
    // Loading adds to the list and does not empty it first. If the document had 5 unmapped
    // requirements, 4 are left after one is mapped, and two loads give 8 entries.
    EXPECT_EQ(again.listCount(), 2 * (all - 1));
    for (int i = 0; i < again.listCount(); ++i)
        EXPECT_NE(again.itemData(i), list.itemData(0));

    // A document without requirements.
    const com::LateBound empty = project.object("Documents").object("Item", QStringLiteral("Login Use Case"), 3);
    // A document without requirements has no unmapped ones, yet loading it succeeds with an empty
    // list. A missing document makes both calls answer false.
    EXPECT_FALSE(mediator().UnMappedReqsInDoc(empty));
    ui::ListBox none;
    EXPECT_TRUE(mediator().LoadUnMappedReqsInList(empty, none));
    EXPECT_EQ(none.listCount(), 0);
    EXPECT_FALSE(mediator().LoadUnMappedReqsInList(com::LateBound(), none));
    EXPECT_FALSE(mediator().UnMappedReqsInDoc(com::LateBound()));

    // Kinds without a name, zero and negative numbers included, give an empty string.
    const std::pair<int32_t, const char*> kinds[] = {{14, "UseCase"}, {15, "Artifact"}, {11, "Package"}, {0, ""}, {-99, ""}};
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(VeltraMediator::ItemTypeToString(kind), QLatin1String(name)) << kind;
    EXPECT_EQ(mediator().getMorvaneModelFromRePo(project), QString());
}

// Ties the use case twice: with the project's mapping, where project, types and requirement are
// all written, and without it, where the project path and document type must stay unwritten. The
// first requirement differs from the use case in name, which brings up the conflict window; the
// second differs in letter case alone.
TEST_F(MorvaneAddinBackLinks, ARequirementTiedToAUseCaseWithTheProjectsMapping) {
    const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")));
    com::LateBound requirement = requirementOfType(QStringLiteral("UC"));
    const QString reqGuid = requirement.get("GUID").toString();
    // Lets the requirements of the project be updated; with the bit cleared UpdateReq refuses.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    settleNextConflict();
    ASSERT_TRUE(mediator().AssociateReq(path, requirement, useCase, true));

    const QMap<int, QString> written = propsOf(useCase);
    // The use case has no document yet, so the document type written is the project's first.
    const com::LateBound firstDocType = project.object("DocType", 1, 3);
    EXPECT_EQ(written.value(mc::VELTRAPROJECTGUID), project.get("GUID").toString());
    EXPECT_EQ(written.value(mc::PROJECTNAME), project.get("Name").toString());
    EXPECT_EQ(written.value(mc::REQUIREMENTTYPE), QStringLiteral("UC: Use Case"));
    EXPECT_EQ(written.value(mc::VELTRADOCTYPE), firstDocType.get("GUID").toString());
    EXPECT_EQ(written.value(mc::DOCUMENTYPE), firstDocType.get("Name").toString());
    EXPECT_EQ(written.value(mc::VELTRAREQUIREMENTID), reqGuid);
    EXPECT_FALSE(written.value(mc::REQUIREMENT).isEmpty());
    // " kept" means the window was opened with the requirement's update deferred. The name chosen
    // there is not lost: it waits in m_sReqNameChanged on the project manager.
    EXPECT_EQ(settled, QStringList{QStringLiteral("Log on kept")});
    EXPECT_EQ(context.g_oAddinProjectManager->m_sReqNameChanged, QStringLiteral("Chosen name"));
    EXPECT_EQ(mediator().ElementIDFromReq(requirement), useCase->GetUniqueID());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    // Without the mapping, for a requirement that differs only in letter case: nothing to settle,
    // no project or document type written.
    morvane->clearElementMapping(useCase, false);
    settled.clear();
    com::LateBound same;
    // Gives the use case its name again, whatever the conflict window left there, so that "LOG ON"
    // and the upper-case text below differ from it in letter case alone.
    ASSERT_TRUE(morvane->SetUseCaseName(useCase, QStringLiteral("Log on")));
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("LOG ON"), useCase->Documentation().toUpper(),
                                                            QStringLiteral("Use Case"), project, same));
    ASSERT_TRUE(mediator().AssociateReq(path, same, useCase, false));
    EXPECT_TRUE(settled.isEmpty());
    // The properties were cleared before the second call, so finding one of these would mean that
    // AssociateReq wrote it without being asked for the mapping.
    for (const int absent : {int(mc::VeltraProjectPath), int(mc::VELTRADOCTYPE), int(mc::DOCUMENTYPE)})
        EXPECT_FALSE(propsOf(useCase).contains(absent)) << absent;
}

// Each refusal must show one message and leave the use case's requirement as it was. The link of
// another element is a question and not a refusal: No keeps it, Yes moves it. The type lookups and
// a use case in a read-only unit follow at the end.
TEST_F(MorvaneAddinBackLinks, TyingARequirementIsRefusedWithOneMessage) {
    const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    morvane::Element& userElement = morvane::testing::child(requirements, QStringLiteral("User"));
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")));
    const mc::Ptr<mc::IMorvaneItem> user = itemOf(*model, userElement);
    const QString modelFile = mc::ModProxy::GetApplication()->CurrentModel()->getFileName();
    // The user's requirement link, written through the model side.
    const auto tagUser = [&](const QString& requirementGuid) {
        // Gives the user element its half of a link. The other half is the back link written into
        // the requirement, so both sides name each other as they would after a real association.
        ASSERT_EQ(morvane->setElementPropValue(user, QString::number(mc::VELTRAREQUIREMENTID), requirementGuid), 0);
        ASSERT_EQ(morvane->setElementPropValue(user, QString::number(mc::REQUIREMENT), QStringLiteral("UC1")), 0);
    };
    // The sample's use case may already hold a requirement, so the refusals are compared with this
    // value and not with an empty one.
    const QString before = propsOf(useCase).value(mc::VELTRAREQUIREMENTID);
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    const auto made = [&](const QString& name) {
        com::LateBound requirement;
        EXPECT_TRUE(mediator().createVeltraRequirementForNewDoc(name, QStringLiteral("x"), QStringLiteral("Use Case"), project,
                                                                requirement));
        return requirement;
    };
    // Opened in advance and silently, so that the case which takes a requirement from this project
    // finds it at hand.
    QString partnerPath = sample.partnerPath();
    com::LateBound partner;
    ASSERT_EQ(mediator().OpenVeltraProjectThruCOM(partnerPath, partner, true), VeltraMediator::kDone);
    // The requirement is given as a function, so it is made when its case runs. Making them all in
    // advance would tag the user element before the first case.
    struct Case {
        const char* what;
        std::function<com::LateBound()> requirement;
        bool mapping;
        int answer;
        QString message;
    };
    const Case cases[] = {
        {"linked into another model",
         [&] {
             // The link names a model file other than the current one. The user cannot be offered
             // to move such a link, so this is a plain message.
             const com::LateBound r = made(QStringLiteral("Elsewhere"));
             modelling::backlink::write(r, QStringLiteral("{X}"), QStringLiteral("/models/Other.mdx"), QStringLiteral("UseCase"));
             return r;
         },
         false, kOk, context.text(1152)},
        {"linked to another element, No",
         [&] {
             const com::LateBound r = made(QStringLiteral("Linked"));
             modelling::backlink::write(r, user->GetUniqueID(), modelFile, QStringLiteral("Actor"));
             tagUser(r.get("GUID").toString());
             return r;
         },
         false, kNo, context.text(700, QStringLiteral("User"))},
        {"project without document types", [&] { return partner.object("GetRequirement", 1, 1, 2, 0); }, true, kOk,
         context.text(850, partnerPath)},
        {"name with a line break", [&] { return made(QStringLiteral("Two\r\nlines")); }, false, kOk, context.text(1055)},
    };
    for (const Case& c : cases) {
        harness.messageBoxes().clear();
        com::LateBound requirement = c.requirement();
        ASSERT_TRUE(requirement) << c.what;
        harness.answerNextMessageBox(c.answer, c.message);
        // The path has to belong to the project the requirement comes from. The one case with
        // mapping uses the partner project, so the flag also selects the path.
        QString callerPath = c.mapping ? partnerPath : path;
        EXPECT_FALSE(mediator().AssociateReq(callerPath, requirement, useCase, c.mapping)) << c.what;
        EXPECT_EQ(harness.messageBoxes().shown().size(), 1) << c.what;
        EXPECT_EQ(propsOf(useCase).value(mc::VELTRAREQUIREMENTID), before) << c.what;
    }

    // Yes to the other element's link: its requirement pair is emptied and the link moves here.
    com::LateBound linked = made(QStringLiteral("Linked again"));
    modelling::backlink::write(linked, user->GetUniqueID(), modelFile, QStringLiteral("Actor"));
    tagUser(linked.get("GUID").toString());
    harness.answerNextMessageBox(kYes, context.text(700, QStringLiteral("User")));
    // After the Yes the names still differ, "Linked again" against "Log on", so the conflict
    // window has to be answered too.
    settleNextConflict();
    ASSERT_TRUE(mediator().AssociateReq(path, linked, useCase, false));
    // propsOf leaves out empty values, so this holds for an emptied property as well as for a
    // removed one.
    EXPECT_FALSE(propsOf(user).contains(mc::VELTRAREQUIREMENTID));
    EXPECT_FALSE(propsOf(user).contains(mc::REQUIREMENT));
    EXPECT_EQ(mediator().ElementIDFromReq(linked), useCase->GetUniqueID());

    // The type lookups.
    EXPECT_TRUE(mediator().ReqTypeExists(project, QStringLiteral("uc"), 1));
    EXPECT_TRUE(mediator().ReqTypeExists(project, QStringLiteral("use case"), 3));
    EXPECT_FALSE(mediator().ReqTypeExists(project, QStringLiteral("  "), 1));
    EXPECT_FALSE(mediator().ReqTypeExists(com::LateBound(), QStringLiteral("UC"), 1));
    const QString vision = project.object("DocType", 1, 3).get("Name").toString();
    EXPECT_TRUE(mediator().DocTypeExists(project, vision.toLower(), 3));
    EXPECT_FALSE(mediator().DocTypeExists(project, vision, 1));

    // A use case of a unit that cannot be modified.
    com::LateBound lockedReq = made(QStringLiteral("Locked"));
    const mc::Ptr<mc::IMorvaneItem> locked = openWithReadOnlyRequirements();
    harness.messageBoxes().clear();
    harness.answerNextMessageBox(kOk, context.text(1015, QStringLiteral("Requirements")));
    EXPECT_FALSE(mediator().AssociateReq(path, lockedReq, locked, false));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    // The copy is built from the same sample, so its use case starts with the value noted from the
    // first model.
    EXPECT_EQ(propsOf(locked).value(mc::VELTRAREQUIREMENTID), before);
}

// Here the properties are written through the model-side mediator instead of CreateProperty.
// Clearing the whole mapping has to detach the one file named by the document property and leave
// the use case's other attached files where they are.
TEST_F(MorvaneAddinBackLinks, ElementMapClearTakesAUseCasesDocumentOffUnlessOnlyTheRequirementGoes) {
    morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    const mc::Ptr<mc::IMorvaneItem> useCase = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")));
    const std::pair<int32_t, QString> written[] = {{mc::VeltraProjectPath, path},
                                                   {mc::VELTRAPROJECTGUID, project.get("GUID").toString()},
                                                   {mc::PROJECTNAME, QStringLiteral("Sample")},
                                                   {mc::VELTRADOCUMENTNAME, QStringLiteral("login.uc")},
                                                   {mc::VELTRAREQUIREMENTID, QStringLiteral("{R}")},
                                                   {mc::REQUIREMENT, QStringLiteral("UC1")}};
    for (const auto& [code, value] : written)
        ASSERT_EQ(morvane->setElementPropValue(useCase, QString::number(code), value), 0) << code;
    useCase->AddExternalDocument(QStringLiteral("/docs/login.uc"), com::Variant::missing());
    const QStringList documents = externalDocuments(useCase);
    ASSERT_TRUE(documents.contains(QStringLiteral("/docs/login.uc")));
    // A check on the set-up: without a requirement stored, the clearing below would prove nothing.
    ASSERT_FALSE(propsOf(useCase).value(mc::VELTRAREQUIREMENTID).isEmpty());

    mediator().ElementMapClear(useCase, true);
    EXPECT_FALSE(propsOf(useCase).contains(mc::VELTRAREQUIREMENTID));
    EXPECT_EQ(propsOf(useCase).value(mc::VELTRADOCUMENTNAME), QStringLiteral("login.uc"));
    EXPECT_EQ(externalDocuments(useCase), documents);
    mediator().ElementMapClear(useCase, false);
    EXPECT_FALSE(externalDocuments(useCase).contains(QStringLiteral("/docs/login.uc")));
    EXPECT_EQ(externalDocuments(useCase).size(), documents.size() - 1);
    EXPECT_TRUE(propsOf(useCase).isEmpty());
}

// The getters fill the string they are given, so the first one must replace "x" with the empty
// value of a new map. The project path comes back with its variable, not expanded.
TEST(MorvaneAddinElementMap, KeepsItsThreeValues) {
    ElementMap map;
    QString value = QStringLiteral("x");
    EXPECT_EQ(map.getProjectPropValue(value), ElementMap::kOk);
    EXPECT_EQ(value, QString());
    EXPECT_EQ(map.setProjectPropValue(QStringLiteral("$P\\a.vls")), ElementMap::kOk);
    EXPECT_EQ(map.setDocumentPropValue(QStringLiteral("d.vld")), ElementMap::kOk);
    EXPECT_EQ(map.setRequirementPropValue(QStringLiteral("{R}")), ElementMap::kOk);
    map.getProjectPropValue(value);
    EXPECT_EQ(value, QStringLiteral("$P\\a.vls"));
    map.getDocumentPropValue(value);
    EXPECT_EQ(value, QStringLiteral("d.vld"));
    map.getRequirementPropValue(value);
    EXPECT_EQ(value, QStringLiteral("{R}"));
    EXPECT_EQ(map.ClassDebugID(), 0);
}

// Opening through the desktop application in its own process.
class MorvaneAddinDesktop : public MorvaneAddinMediator {
protected:
    // The desktop is started after the context is active and before the tests make their first
    // request. The last logon is set to a user the sample knows, so that opening a project has a
    // name to begin with.
    void SetUp() override {
        MorvaneAddinMediator::SetUp();
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        ASSERT_TRUE(desktop.start(QStringLiteral(VL_DESKTOP_PATH)));
        setLastLogin(QStringLiteral("admin"));
    }
    void TearDown() override {
        // The process is ended while the add-in's context still exists; the base class then takes
        // that down.
        desktop.stop();
        MorvaneAddinMediator::TearDown();
    }
    // Tells the desktop how to treat its next request of that name. With accept false it refuses
    // at once and gives the refusal text. Otherwise it accepts and reports back after the number
    // of passes, with the error if there is one; with -1 it does not report back.
    void script(const char* request, bool accept, int32_t passes, const QString& error = {},
                const QString& refusal = {}) {
        desktop.script(request, accept, passes, error, refusal);
    }
    // Counts the requests in the desktop's own record of calls. The bracket keeps longer names
    // that begin in the same way out of the count.
    int openRequests() const {
        return desktop.calls().count(QStringLiteral("OpenProject("));
    }
    QString desktopProject() const { return desktop.currentProjectPath(); }

    DesktopProcess desktop;
};

// The mediator has to recognize the open project under other names for it, or the desktop would be
// asked to open it again. One request is made at the start, and the count must still be 1 at the
// end.
TEST_F(MorvaneAddinDesktop, TheSameProjectByGuidPathOrUncFormIsNotOpenedAgain) {
    const QString guid = sample.open()->guid();
    QString path = sample.mainPath();
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(path, guid), VeltraMediator::kDone);
    EXPECT_EQ(desktopProject(), sample.mainPath());
    EXPECT_EQ(openRequests(), 1);

    // Declares the sample's folder to be the share \\srv\share, so that a path on the share and
    // the local path lead to the same file.
    win::writeString(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Mounts"), sample.folder(),
                     QStringLiteral("\\\\srv\\share"));
    // The first path leads nowhere, so the GUID has to decide. The other two are given without a
    // GUID and must be recognized by the path: one in capitals, one through the share.
    for (QString same : {QStringLiteral("/elsewhere/Sample.vls"), sample.mainPath().toUpper(),
                         QStringLiteral("\\\\srv\\share\\Sample.vls")}) {
        const QString byGuid = same == QStringLiteral("/elsewhere/Sample.vls") ? guid : QString();
        EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(same, byGuid), VeltraMediator::kDone) << same.toStdString();
    }
    EXPECT_EQ(openRequests(), 1);
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// The desktop holds one project at a time, and the question names the one that would be closed. No
// leaves it open and gives kNotDone; Yes closes it and opens the other.
TEST_F(MorvaneAddinDesktop, AnotherOpenProjectIsClosedOnlyOnYes) {
    QString main = sample.mainPath();
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(main, QString()), VeltraMediator::kDone);
    QString partner = sample.partnerPath();
    harness.answerNextMessageBox(kNo, QStringLiteral("Sample Project"));
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(partner, QString()), VeltraMediator::kNotDone);
    EXPECT_EQ(desktopProject(), sample.mainPath());
    harness.answerNextMessageBox(kYes);
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(partner, QString()), VeltraMediator::kDone);
    EXPECT_EQ(desktopProject(), sample.partnerPath());
}

// Three ways for a request to fail: refused at once, accepted but ended with an error, and left
// without an answer. The user gets one message for each, the result is kNotDone, and no project is
// open in the desktop afterwards.
TEST_F(MorvaneAddinDesktop, RefusalsFailuresAndSilenceAreReported) {
    QString path = sample.mainPath();
    script("OpenProject", false, 0, QString(), QStringLiteral("The desktop is busy."));
    harness.answerNextMessageBox(kOk, QStringLiteral("The desktop is busy."));
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(path, QString()), VeltraMediator::kNotDone);

    script("OpenProject", true, 1, QStringLiteral("Error opening project: the file is locked."));
    harness.answerNextMessageBox(kOk, QStringLiteral("the file is locked"));
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(path, QString()), VeltraMediator::kNotDone);

    // No answer: the wait ends at the configured time with a message.
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPreferencesKey),
                    QLatin1String(VeltraMediator::kWaitSecondsValue), 1);
    script("OpenProject", true, -1);
    harness.answerNextMessageBox(kOk, QStringLiteral("did not answer within 1 seconds"));
    const auto started = std::chrono::steady_clock::now();
    {
        // The wait is timed on the platform's monotonic clock: 1 s is a hundred passes of 10 ms.
        vb::ManualMonotonicClock clock;
        // Puts a clock in place that the test controls, so that the limit is counted in passes of
        // the wait and does not depend on how fast the machine is.
        const vb::ScopedMonotonicClock scoped(clock);
        EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(path, QString()), VeltraMediator::kNotDone);
        EXPECT_GE(clock.sleeps(), 100);
    }
    // Measured on the real clock, as a bound against a wait that does not end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_EQ(desktopProject(), QString());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 3);
}

// openDocument answers differently for no document and for an unknown one. An empty GUID brings
// message 600 and kNotDone, while a GUID the project does not have gives 1 without a message. The
// desktop has to be holding the project, as the document and requirement are taken from its
// current project.
TEST_F(MorvaneAddinDesktop, DocumentsOpenedSavedAndAskedAboutThroughTheDesktop) {
    const QString guid = sample.open()->guid();
    QString path = sample.mainPath();
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(path, guid), VeltraMediator::kDone);
    const com::LateBound document = mediator().currentDesktopProject().object("Documents").object("Item", 1, 2);
    ASSERT_TRUE(document);
    const QString docGuid = document.get("GUID").toString();

    harness.answerNextMessageBox(kOk, context.text(600));
    EXPECT_EQ(mediator().openDocument(path, guid, QString(), QString(), false, false), VeltraMediator::kNotDone);
    EXPECT_EQ(mediator().openDocument(path, guid, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QString(),
                                      false, false),
              1);
    EXPECT_EQ(mediator().openDocument(path, guid, docGuid, QString(), false, false), VeltraMediator::kDone);
    EXPECT_TRUE(desktop.calls().contains(QStringLiteral("openDocument(")));
    EXPECT_TRUE(mediator().SaveDocument(document));
    // No document is named, so there is none that could be open.
    EXPECT_FALSE(mediator().DocumentIsOpen(QString(), path, guid));
    const com::LateBound requirement = mediator().currentDesktopProject().object(
        "GetRequirement", sample.main().requirements.cbegin().value(), 1, 2, 0);
    EXPECT_TRUE(mediator().PositionDocumentAtReq(document, requirement));
    EXPECT_TRUE(mediator().InsertReq(document, requirement, false));

    // The desktop's failure is shown, not taken for an open document.
    script("openDocument", true, 1, QStringLiteral("The document is checked out."));
    harness.answerNextMessageBox(kOk, QStringLiteral("checked out"));
    EXPECT_EQ(mediator().openDocument(path, guid, docGuid, QString(), false, false), VeltraMediator::kNotDone);
    // The empty GUID and the desktop's failure account for both messages; the unknown GUID and the
    // successful calls showed none.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

// While the mediator waits it lets events through, so a timer can start a second request before
// the first has ended. Each wait must end on the answer to its own request: if the inner one used
// up the outer one's answer, the outer call would run into its limit.
TEST_F(MorvaneAddinDesktop, ARequestMadeInsideAWaitEndsOnItsOwnCallback) {
    QString main = sample.mainPath();
    // Keeps the first request open for 40 passes, long enough for the timer at 2.5 seconds to fire
    // inside its wait.
    script("OpenProject", true, 40);
    bool nested = false;
    // Starts at a value the nested call does not return on success, so a timer that did not fire
    // cannot pass for a good result.
    int16_t nestedStatus = -1;
    QTimer::singleShot(2500ms, [&] {
        nested = true;
        QString inner = sample.mainPath();
        nestedStatus = mediator().OpenVeltraProjectThruGUI(inner, QString());
    });
    const int16_t outer = mediator().OpenVeltraProjectThruGUI(main, QString());
    EXPECT_TRUE(nested);
    EXPECT_EQ(outer, VeltraMediator::kDone);
    EXPECT_EQ(nestedStatus, VeltraMediator::kDone);
    EXPECT_EQ(desktopProject(), sample.mainPath());
}

// A desktop that has ended cannot answer, and the mediator must notice that instead of sitting out
// the configured 30 seconds. The message differs from the one for a desktop that is merely silent.
TEST_F(MorvaneAddinDesktop, TheDesktopEndedDuringAWaitEndsItSoonWithAMessage) {
    constexpr uint32_t kWaitSeconds = 30;
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPreferencesKey),
                    QLatin1String(VeltraMediator::kWaitSecondsValue), kWaitSeconds);
    script("OpenProject", true, -1);
    std::chrono::steady_clock::time_point killed{};
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The default time point stands for "not yet", so the process is killed once. Waiting
        // until the request is in the desktop's record makes sure that it ends during the wait and
        // not before it.
        if (killed == std::chrono::steady_clock::time_point{} && openRequests() == 1) {
            ::kill(desktop.pid(), SIGKILL);
            killed = std::chrono::steady_clock::now();
        }
    });
    watch.start(100ms);
    harness.answerNextMessageBox(kOk, QStringLiteral("ended before it answered"));
    QString main = sample.mainPath();
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(main, QString()), VeltraMediator::kNotDone);
    watch.stop();
    // Separates the two ways to fail: had the request not arrived, nothing would have been killed
    // and the time measured below would mean nothing.
    ASSERT_NE(killed, std::chrono::steady_clock::time_point{}) << "the request never reached the desktop";
    // Half the limit, so 15 seconds: reaching the full wait would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(kWaitSeconds / 2));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// SIGSTOP leaves the process alive but unable to reply, so its end cannot be noticed and the time
// limit has to finish the wait. Two cases differ in whether the check for a silent desktop gives
// up before the limit or is itself still waiting when the limit comes.
TEST_F(MorvaneAddinDesktop, TheDesktopStoppedDuringAWaitEndsItAtItsLimitWithAMessage) {
    struct Case {
        const char* what;
        std::chrono::milliseconds peerTimeout;  // zero: the configured 30 s
        uint32_t waitSeconds;
    };
    // Runs however the test is left, a failed ASSERT included. The desktop must be running again
    // before TearDown stops it, and the peer timeout holds for the process and would reach later
    // tests.
    const auto resume = qScopeGuard([&] {
        ::kill(desktop.pid(), SIGCONT);
        com::setPeerTimeout(0ms);
    });
    for (const Case& c : {Case{"the desktop is found silent before the limit", 1000ms, 3},
                          Case{"the probe still waits at the limit", 0ms, 2}}) {
        SCOPED_TRACE(c.what);
        com::setPeerTimeout(c.peerTimeout);
        win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPreferencesKey),
                        QLatin1String(VeltraMediator::kWaitSecondsValue), c.waitSeconds);
        script("OpenProject", true, -1);
        // The desktop's record grows over both cases, so the second one has to look for a request
        // beyond those already there.
        const int requestsBefore = openRequests();
        bool stopped = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Stopped once, and not before the new request has arrived; otherwise the call itself
            // would hang in place of the wait for its answer.
            if (!stopped && openRequests() > requestsBefore) {
                ::kill(desktop.pid(), SIGSTOP);
                stopped = true;
            }
        });
        watch.start(100ms);
        harness.answerNextMessageBox(
            kOk, QStringLiteral("The Veltra desktop application did not answer within %1 seconds.").arg(c.waitSeconds));
        QString main = sample.mainPath();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(main, QString()), VeltraMediator::kNotDone);
        const auto took = std::chrono::steady_clock::now() - started;
        watch.stop();
        ASSERT_TRUE(stopped) << "the request never reached the desktop";
        // Even when the silence is noticed after 1 second, the wait goes on to its limit of 3,
        // since a silent process may still come back.
        EXPECT_GE(took, std::chrono::seconds(c.waitSeconds));
        // With limits of 3 and 2 seconds the calls have to return within 7 and 6.
        EXPECT_LT(took, std::chrono::seconds(c.waitSeconds) + 4s);  // the 2 s after the request, and slack
        ::kill(desktop.pid(), SIGCONT);
        desktop.script("OpenProject", true, 0);  // the first request's connection went; its control object's not
    }
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

// Use cases tied to the sample's documents through the desktop application; every type carries
// the back-link attributes.
class MorvaneAddinDocuments : public MorvaneAddinDesktop {
protected:
    // Prepares the database first, as the types must carry the attributes when the project is
    // opened. The project is opened in the desktop, and the helpers below then work on the
    // desktop's current project.
    void SetUp() override {
        addBackLinkAttributes(sample, sample.main().requirementTypes.keys());
        MorvaneAddinDesktop::SetUp();
        guid = sample.open()->guid();
        path = sample.mainPath();
        ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(path, guid), VeltraMediator::kDone);
        const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
        logOn = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")));
        user = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("User")));
        // The sample's use case starts without an association.
        mc::testing::ConduitFixture::user->editTaggedValue(*model, morvane::testing::child(requirements, QStringLiteral("Log on")),
                              QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"), QString());
    }
    com::LateBound project() { return mediator().currentDesktopProject(); }
    com::LateBound document(const QString& name) { return project().object("Documents").object("Item", name, 3); }
    // Refreshes the project first, so that a requirement made or changed by the mediator in the
    // meantime is found. The lookup is by GUID, the form in which the use case's properties hold
    // it.
    com::LateBound requirement(const QString& reqGuid) {
        project().call("Refresh", true);
        return project().object("GetRequirement", reqGuid, 9, 2, 0);
    }
    // A requirement that lives in a document, found by its tag SR1 and then fetched again by GUID.
    com::LateBound docBased() {
        return requirement(project().object("GetRequirement", sample.main().requirements.value(QStringLiteral("SR1")), 1, 2, 0)
                               .get("GUID")
                               .toString());
    }
    // The document is refreshed first: its back links are changed by the code under test, not
    // through this object.
    int32_t calderItems(const com::LateBound& doc) {
        doc.call("Refresh");
        return doc.object("CalderItems").get("Count").toLong();
    }
    mc::Ptr<mc::IMorvaneModel> current() { return mc::ModProxy::GetApplication()->CurrentModel(); }
    // The recorded actions are kept per model, under the unique id of the current one.
    Actions& actions() { return context.g_oAddinProjectManager->GetModelActions(current()->GetUniqueID()); }
    // The association properties the use case holds, by number.
    QMap<int, QString> props() const { return propsOf(logOn); }
    QString calls() const { return desktop.calls(); }
    // A requirement of the use case's name and type, linked to `element` when given.
    com::LateBound namesake(const QString& text, const mc::Ptr<mc::IMorvaneItem>& element) {
        com::LateBound made;
        EXPECT_TRUE(mediator().createVeltraRequirementForNewDoc(logOn->Name(), text, QStringLiteral("Use Case"), project(), made));
        if (element) {
            EXPECT_TRUE(mediator().CreateReqBackLink(path, made, element->GetUniqueID(), 1, project()));
        }
        return made;
    }

    QString guid;
    QString path;
    mc::Ptr<mc::IMorvaneItem> logOn;
    // Hides ConduitFixture's member of the same name, which is why SetUp writes out the class when
    // it edits the tagged value.
    mc::Ptr<mc::IMorvaneItem> user;
};

// No requirement is named, so one is made from the use case's name and documentation and put into
// the document by the desktop. The link is then held in four places, and all are checked: the use
// case's properties, the requirement's back link, the document's back link and the recorded
// actions.
TEST_F(MorvaneAddinDocuments, AssociatingMakesTheRequirementInsertsItAndLinksBothSides) {
    const QString docName = QStringLiteral("Login Use Case");
    const com::LateBound doc = document(docName);
    const int32_t before = calderItems(doc);
    ASSERT_TRUE(mediator().AssociateDocument(docName, path, guid, logOn, QString()));

    const com::LateBound made = requirement(props().value(mc::VELTRAREQUIREMENTID));
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), QStringLiteral("Log on"));
    EXPECT_EQ(made.get("Text").toString(), logOn->Documentation());
    EXPECT_EQ(props().value(mc::VELTRAREQTYPE), made.object("ReqType").get("GUID").toString());
    EXPECT_EQ(props().value(mc::REQUIREMENT), made.get("Tag", 2).toString());
    EXPECT_EQ(props().value(mc::REQUIREMENTTYPE), QStringLiteral("UC: Use Case"));
    EXPECT_EQ(mediator().ElementIDFromReq(made), logOn->GetUniqueID());
    EXPECT_EQ(calderItems(doc), before + 1);
    EXPECT_TRUE(calls().contains(QStringLiteral("InsertRequirementInDocument(")));

    // One action for each back link, the requirement's first. The original value is empty because
    // neither was linked before, and the current value is the use case's id.
    const Actions& recorded = actions();
    ASSERT_EQ(recorded.Count(), 2);
    struct Expected {
        int32_t elementType, actionCode;
        QString veltraGuid;
    };
    const Expected expected[] = {{ElementRequirement, ActionReqBackLink, made.get("GUID").toString()},
                                 {ElementDocument, ActionDocBackLink, doc.get("GUID").toString()}};
    for (int i = 0; i < 2; ++i) {
        const Action& action = recorded.Item(i + 1);
        EXPECT_EQ(action.ElementType, expected[i].elementType);
        EXPECT_EQ(action.ActionCode, expected[i].actionCode);
        EXPECT_EQ(action.VeltraElementGuid, expected[i].veltraGuid);
        EXPECT_EQ(action.OrigValue, QString());
        EXPECT_EQ(action.CurrentValue, logOn->GetUniqueID());
        EXPECT_EQ(action.CurrentPath, current()->getFileName());
    }
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// The project already has a requirement with the use case's name, linked to another element. No
// must leave both elements as they were. Yes reuses the requirement instead of making a second
// one, which is why the use case ends up with the same GUID.
TEST_F(MorvaneAddinDocuments, ARequirementOfTheUseCasesNameIsTakenOverOnYesOnly) {
    const QString docName = QStringLiteral("Login Use Case");
    const com::LateBound found = namesake(QStringLiteral("Old text"), user);
    const QString foundGuid = found.get("GUID").toString();
    // The other element's side of the link. Without it there would be nothing to untie after the
    // Yes.
    ASSERT_TRUE(user->CreateProperty(mc::VeltraProjectPath, path));
    ASSERT_TRUE(user->CreateProperty(mc::VELTRAPROJECTGUID, guid));
    ASSERT_TRUE(user->CreateProperty(mc::VELTRAREQUIREMENTID, foundGuid));

    harness.answerNextMessageBox(kNo, context.text(677));
    EXPECT_FALSE(mediator().AssociateDocument(docName, path, guid, logOn, QString()));
    EXPECT_TRUE(props().isEmpty());
    EXPECT_EQ(propsOf(user).value(mc::VELTRAREQUIREMENTID), foundGuid);

    // Yes: the element it was linked to is untied silently, the text replaced, the link moved here.
    harness.answerNextMessageBox(kYes, context.text(677));
    ASSERT_TRUE(mediator().AssociateDocument(docName, path, guid, logOn, QString()));
    EXPECT_TRUE(propsOf(user).value(mc::VELTRAREQUIREMENTID).isEmpty());
    EXPECT_EQ(props().value(mc::VELTRAREQUIREMENTID), foundGuid);
    const com::LateBound taken = requirement(foundGuid);
    taken.call("Refresh", 30);
    EXPECT_EQ(taken.get("Text").toString(), logOn->Documentation());
    EXPECT_EQ(mediator().ElementIDFromReq(taken), logOn->GetUniqueID());
    // Two messages for two calls, so the untying of the other element asked nothing.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

// A requirement that lives in one document cannot be put into another. The refusal has to come
// before anything is written: no properties and no recorded action.
TEST_F(MorvaneAddinDocuments, ARequirementChosenFromAnotherDocumentIsRefused) {
    const com::LateBound other = docBased();
    ASSERT_TRUE(other.get("IsDocBased").toBool());
    harness.answerNextMessageBox(kOk, context.text(1158));
    EXPECT_FALSE(mediator().AssociateDocument(QStringLiteral("Login Use Case"), path, guid, logOn, other.get("GUID").toString()));
    EXPECT_TRUE(props().isEmpty());
    EXPECT_EQ(actions().Count(), 0);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Each of these has to be found before the desktop is asked to create a document, which its record
// of calls shows. Declining a name that exists already counts as a refusal as well.
TEST_F(MorvaneAddinDocuments, NewDocumentsRefusalsAndTheExistingNameAsked) {
    const com::LateBound useCaseType = document(QStringLiteral("Login Use Case")).object("DocType");
    ASSERT_TRUE(useCaseType);
    struct Case {
        QString name;
        bool withType;
        int answer;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Two\r\nlines"), true, kOk, context.text(426, QStringLiteral("Two\r\nlines"))},
        {QStringLiteral("Log on spec"), false, kOk, context.text(645)},
        {QStringLiteral("Login Use Case"), true, kNo, context.text(625, QStringLiteral("Login Use Case"))},
    };
    for (const Case& c : cases) {
        harness.messageBoxes().clear();
        harness.answerNextMessageBox(c.answer, c.message);
        // New variables for each case, because CreateDocument can change the file name and fill in
        // the requirement's GUID.
        QString name = c.name, file = sample.folder() + QStringLiteral("/spec.uc"), reqId;
        EXPECT_FALSE(mediator().CreateDocument(name, file, QString(), path, guid, logOn,
                                               c.withType ? useCaseType : com::LateBound(), reqId))
            << c.name.toStdString();
        EXPECT_EQ(harness.messageBoxes().shown().size(), 1) << c.name.toStdString();
    }
    EXPECT_FALSE(calls().contains(QStringLiteral("CreateDocument(")));
    EXPECT_TRUE(props().isEmpty());

    // A requirement given by GUID that lives in a document gets no new document.
    QString name = QStringLiteral("Log on spec"), file = sample.folder() + QStringLiteral("/spec.uc");
    // On the way in, a GUID asks for that requirement to be used instead of a new one.
    QString reqId = docBased().get("GUID").toString();
    harness.answerNextMessageBox(kOk, context.text(1158));
    EXPECT_FALSE(mediator().CreateDocument(name, file, QString(), path, guid, logOn, useCaseType, reqId));
    EXPECT_FALSE(calls().contains(QStringLiteral("CreateDocument(")));
}

TEST_F(MorvaneAddinDocuments, ANewDocumentGetsTheUseCasesRequirementAndBothLinks) {
    const com::LateBound useCaseType = document(QStringLiteral("Login Use Case")).object("DocType");
    QFile taken(sample.folder() + QStringLiteral("/spec.uc"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    QString name = QStringLiteral("Log on spec"), file = sample.folder() + QStringLiteral("/spec.uc"), reqId;
    ASSERT_TRUE(mediator().CreateDocument(name, file, QStringLiteral("The log-on flow."), path, guid, logOn, useCaseType, reqId));
    EXPECT_EQ(file, sample.folder() + QStringLiteral("/spec_1.uc"));

    const com::LateBound doc = document(name);
    ASSERT_TRUE(doc);
    const com::LateBound made = requirement(reqId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), QStringLiteral("Log on"));
    EXPECT_EQ(mediator().ElementIDFromReq(made), logOn->GetUniqueID());
    EXPECT_EQ(calderItems(doc), 1);
    // The complete set of properties. CreateDocument writes those of the document and the
    // requirement; project path, project GUID, project name and requirement type are not among
    // them.
    const QMap<int, QString> expected{{mc::VELTRADOCUMENTNAME, doc.get("Filename").toString()},
                                      {mc::VELTRADOCUMENTGUID, doc.get("GUID").toString()},
                                      {mc::VELTRADOCTYPE, useCaseType.get("GUID").toString()},
                                      {mc::DOCUMENT_, name},
                                      {mc::DOCUMENTYPE, QStringLiteral("Use-Case Description")},
                                      {mc::VELTRAREQUIREMENTID, reqId},
                                      {mc::REQUIREMENT, made.get("Tag", 2).toString()}};
    EXPECT_EQ(props(), expected);
    ASSERT_EQ(actions().Count(), 2);
    EXPECT_EQ(actions().Item(1).ElementType, ElementRequirement);
    EXPECT_EQ(actions().Item(2).ElementType, ElementDocument);
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// The requirement cannot be made (its text is longer than a requirement holds): told, and then
// that the document is not there to be linked; nothing is tied.
TEST_F(MorvaneAddinDocuments, ANewDocumentWhoseRequirementCannotBeMadeIsTold) {
    const com::LateBound useCaseType = document(QStringLiteral("Login Use Case")).object("DocType");
    constexpr qsizetype kLongerThanARequirementHolds = 64001;
    // A new requirement takes its text from the use case's documentation, so an overlong
    // documentation is what makes the creation fail.
    logOn->setDocumentation(QString(kLongerThanARequirementHolds, u'x'));
    QString name = QStringLiteral("Log on spec"), file = sample.folder() + QStringLiteral("/spec.uc"), reqId;
    harness.answerNextMessageBox(kOk, context.text(620));
    harness.answerNextMessageBox(kOk, context.text(640));
    EXPECT_FALSE(mediator().CreateDocument(name, file, QString(), path, guid, logOn, useCaseType, reqId));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
    // Both prepared answers were used, so the two messages came in the order given.
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    EXPECT_TRUE(props().isEmpty());
    EXPECT_EQ(actions().Count(), 0);
}

// The document is not named but follows from the requirement, which lives in one. Tying it writes
// the document's properties, attaches its file and adds a back link; untying takes back what can
// be taken back and leaves a single action that records no change.
TEST_F(MorvaneAddinDocuments, TiedSilentlyToTheRequirementsDocumentAndUntiedAgain) {
    const com::LateBound held = docBased();
    const com::LateBound doc = held.object("Document");
    const QString docGuid = doc.get("GUID").toString();
    const int32_t before = calderItems(doc);
    ASSERT_TRUE(mediator().AssociateDocSilent(QString(), logOn, held));
    EXPECT_EQ(props().value(mc::VELTRADOCUMENTGUID), docGuid);
    EXPECT_EQ(props().value(mc::DOCUMENT_), QStringLiteral("Core Requirements"));
    EXPECT_EQ(props().value(mc::DOCUMENTYPE), QStringLiteral("Software Requirements Document"));
    const auto documents = logOn->ExternalDocuments();
    ASSERT_EQ(documents->count(), 2);  // the sample's and the requirement's document
    // Compares the part after the last slash, the file name, as the folder may be stored in
    // another form.
    EXPECT_TRUE(documents->GetAt(2)->Path().endsWith(doc.get("FullPath").toString().section(u'/', -1)));
    EXPECT_EQ(calderItems(doc), before + 1);
    ASSERT_EQ(actions().Count(), 1);
    EXPECT_EQ(actions().Item(1).VeltraProjectPath, project().get("VLSFilepath").toString());

    com::LateBound found;
    // An empty document GUID gives 1, as there is nothing to look for. The second call is given no
    // project object and has to get to the project by path and GUID.
    EXPECT_EQ(mediator().getVeltraDocument(path, guid, QString(), found, project()), 1);
    EXPECT_EQ(mediator().getVeltraDocument(path, guid, docGuid, found, com::LateBound()), 0);
    EXPECT_EQ(found.get("Name").toString(), QStringLiteral("Core Requirements"));

    // Untied: the properties emptied, the back link removed, and the link's action back where it began.
    ASSERT_TRUE(mediator().disassociateDoc(path, guid, docGuid, logOn, com::LateBound()));
    for (const int number : {int(mc::VELTRADOCUMENTNAME), int(mc::VELTRADOCUMENTGUID), int(mc::DOCUMENT_)})
        EXPECT_EQ(props().value(number), QString()) << number;
    EXPECT_EQ(calderItems(doc), before);
    // Untying changes the action recorded for the link instead of adding another. Its original and
    // current value are then both empty, which says that nothing is different from the start.
    ASSERT_EQ(actions().Count(), 1);
    EXPECT_EQ(actions().Item(1).OrigValue, QString());
    EXPECT_EQ(actions().Item(1).CurrentValue, QString());
    // A document that is gone: the properties are cleared all the same, nothing recorded.
    const int32_t recorded = actions().Count();
    EXPECT_TRUE(mediator().disassociateDoc(path, guid, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), logOn,
                                           com::LateBound()));
    EXPECT_EQ(actions().Count(), recorded);
}

// Several elements of a model can be linked to one document. With one entry for the given model it
// is returned directly; with two the user chooses in a window; with none, or after Cancel, the
// result is empty. Entries of other models are not offered.
TEST_F(MorvaneAddinDocuments, TheUserPicksOneOfTheModelsElementsOfADocument) {
    const com::LateBound doc = document(QStringLiteral("Login Use Case"));
    // One element of this model (the sample's entry names another model): taken without asking.
    ASSERT_TRUE(mediator().CreateDocBackLink(doc, logOn->GetUniqueID()));
    doc.call("Refresh");
    QString unc;
    // Looks up under which path the model was stored in the entry, since that form need not be the
    // path the model was opened by.
    for (int32_t i = 1; i <= calderItems(doc); ++i) {
        const com::LateBound entry = doc.object("CalderItems").object("Item", i, 2);
        if (entry.get("ItemKey").toString() == logOn->GetUniqueID())
            unc = entry.get("CtlUnitFile").toString();
    }
    ASSERT_FALSE(unc.isEmpty());
    // In lower case, to show that the model path is matched without regard to letter case.
    com::LateBound item = mediator().SelectDocItemForModel(doc, unc.toLower());
    ASSERT_TRUE(item);
    EXPECT_EQ(item.get("ItemKey").toString(), logOn->GetUniqueID());
    EXPECT_FALSE(mediator().SelectDocItemForModel(doc, QStringLiteral("/other/model.mdx")));

    // Two: the choice window, with the document's name.
    ASSERT_TRUE(mediator().CreateDocBackLink(doc, user->GetUniqueID()));
    doc.call("Refresh");
    harness.whenShown(QStringLiteral("SelectUCDiagForm"), [&](ui::Form& form) {
        auto& choice = static_cast<modelling::SelectUCDiagForm&>(form);
        EXPECT_EQ(choice.ReqNameText().text(), QStringLiteral("Login Use Case"));
        ASSERT_EQ(choice.UCDiagTV().nodeCount(), 2);
        ui::TreeView& tree = choice.UCDiagTV();
        // The order of the two entries is not assumed: the node is found by its text. The tree's
        // nodes count from 1.
        const int userAt = tree.nodeAt(1).text() == QStringLiteral("User") ? 1 : 2;
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.nodeAt(userAt).modelIndex()).center());
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-selectucdiagform.png"))));
        harness.click(form, QStringLiteral("OKBtn"));
    });
    item = mediator().SelectDocItemForModel(doc, unc);
    ASSERT_TRUE(item);
    EXPECT_EQ(item.get("ItemKey").toString(), user->GetUniqueID());
    harness.whenShown(QStringLiteral("SelectUCDiagForm"), [&](ui::Form& form) { harness.click(form, QStringLiteral("CancelBtn")); });
    EXPECT_FALSE(mediator().SelectDocItemForModel(doc, unc));
}

// The desktop reports an error for the insertion and its request is not finished in the usual way.
// The wait has to end on the reported error, and the user sees the desktop's own words after text
// 650.
TEST_F(MorvaneAddinDocuments, AnInsertErrorReportedWhileTheRequestStaysOpenEndsTheWait) {
    const com::LateBound doc = document(QStringLiteral("Login Use Case"));
    const com::LateBound held = docBased();
    const QString error = context.text(650) + QStringLiteral(": the bookmark is protected.");
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPreferencesKey),
                    QLatin1String(VeltraMediator::kWaitSecondsValue), 20);
    script("InsertRequirementInDocument", true, 1, error);
    harness.answerNextMessageBox(kOk, QStringLiteral("the bookmark is protected"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(mediator().InsertReq(doc, held, false));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Builds the association up in steps: the document alone, then a requirement for the same
// document, then the repair of a link whose two ends were removed.
TEST_F(MorvaneAddinDocuments, AUseCaseTiedToADocumentAloneThenWithARequirementOfItsName) {
    const com::LateBound doc = document(QStringLiteral("Login Use Case"));
    const int32_t before = calderItems(doc);
    const qsizetype documentsBefore = externalDocuments(logOn).size();
    ASSERT_TRUE(mediator().AssociateUseCaseToDoc(doc, logOn, false, com::LateBound()));
    // Without a requirement, its id and tag are absent, though the requirement type is written
    // already. The project path is taken from the result itself, as its stored form depends on the
    // path map; its ending is checked separately.
    const QMap<int, QString> expected{
        {mc::VeltraProjectPath, props().value(mc::VeltraProjectPath)},
        {mc::VELTRAPROJECTGUID, guid},
        {mc::VELTRADOCTYPE, doc.object("DocType").get("GUID").toString()},
        {mc::VELTRAREQTYPE, project().object("ReqType", QStringLiteral("UC"), 4).get("GUID").toString()},
        {mc::VELTRADOCUMENTNAME, doc.get("Filename").toString()},
        {mc::VELTRADOCUMENTGUID, doc.get("GUID").toString()},
        {mc::DOCUMENTYPE, QStringLiteral("Use-Case Description")},
        {mc::REQUIREMENTTYPE, QStringLiteral("UC: Use Case")},
        {mc::DOCUMENT_, QStringLiteral("Login Use Case")},
        {mc::PROJECTNAME, project().get("Name").toString()},
    };
    EXPECT_EQ(props(), expected);
    EXPECT_TRUE(props().value(mc::VeltraProjectPath).endsWith(QStringLiteral("Sample.vls")));
    ASSERT_EQ(externalDocuments(logOn).size(), documentsBefore + 1);
    EXPECT_EQ(calderItems(doc), before + 1);
    EXPECT_EQ(actions().Count(), 1);

    // Asked for a requirement: one of the use case's name is made and linked.
    ASSERT_TRUE(mediator().AssociateUseCaseToDoc(doc, logOn, true, com::LateBound()));
    const com::LateBound made = requirement(props().value(mc::VELTRAREQUIREMENTID));
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), QStringLiteral("Log on"));
    EXPECT_EQ(props().value(mc::REQUIREMENT), made.get("Tag", 2).toString());
    EXPECT_EQ(mediator().ElementIDFromReq(made), logOn->GetUniqueID());
    // One more action, although the document was passed a second time along with the request for a
    // requirement.
    EXPECT_EQ(actions().Count(), 2);

    // Attached again after a removal: the document's path and its back link.
    ASSERT_TRUE(mediator().RemoveDocBackLink(logOn->GetUniqueID(), doc));
    ASSERT_TRUE(morvane->RemoveExternalDocument(logOn, externalDocuments(logOn).back()));
    // Returns the path it attached. An empty string, as for the unknown document below, means that
    // nothing was attached.
    const QString attached = mediator().UndoDisassociateDocument(QStringLiteral("Login Use Case"), path, guid, logOn);
    EXPECT_FALSE(attached.isEmpty());
    EXPECT_EQ(externalDocuments(logOn).size(), documentsBefore + 1);
    EXPECT_TRUE(externalDocuments(logOn).contains(attached, Qt::CaseInsensitive));
    EXPECT_EQ(mediator().UndoDisassociateDocument(QStringLiteral("No such document"), path, guid, logOn), QString());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// The document is not passed to disassociateDoc; it has to be found from the properties the use
// case holds. Afterwards the properties are gone and the document's back link with them. Without
// an element there is nothing to untie and the answer is false.
TEST_F(MorvaneAddinDocuments, TheWindowsUntieAUseCaseFromTheDocumentItHolds) {
    const com::LateBound doc = document(QStringLiteral("Login Use Case"));
    const int32_t before = calderItems(doc);
    ASSERT_TRUE(mediator().AssociateUseCaseToDoc(doc, logOn, false, com::LateBound()));
    ASSERT_EQ(calderItems(doc), before + 1);
    RepositoryAssociation association(context);
    ASSERT_TRUE(association.disassociateDoc(logOn, true, com::LateBound()));
    for (const int gone : {int(mc::VELTRADOCUMENTNAME), int(mc::VELTRADOCUMENTGUID), int(mc::DOCUMENT_)})
        EXPECT_FALSE(props().contains(gone)) << gone;
    EXPECT_EQ(calderItems(doc), before);
    EXPECT_FALSE(association.disassociateDoc({}, true, com::LateBound()));
}

// A requirement's name with a tab cannot become a use case's name, and a use case in a read-only
// unit cannot be written. Both are refused with a message before the document is tied, so that no
// half of a link remains. Between them stands a requirement that fits but for its letter case.
TEST_F(MorvaneAddinDocuments, TyingToADocumentIsRefusedForALockedPackageOrARequirementWithoutPlainText) {
    const com::LateBound doc = document(QStringLiteral("Login Use Case"));

    com::LateBound tabbed;
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("Tab\tname"), QStringLiteral("x"),
                                                            QStringLiteral("Use Case"), project(), tabbed));
    harness.answerNextMessageBox(kOk, context.text(1055));
    EXPECT_FALSE(mediator().AssociateUseCaseToDoc(doc, logOn, false, tabbed));
    EXPECT_TRUE(props().isEmpty());
    EXPECT_TRUE(settled.isEmpty());

    // The same name and text but for letter case: nothing to settle.
    com::LateBound same;
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("LOG ON"), logOn->Documentation().toUpper(),
                                                            QStringLiteral("Use Case"), project(), same));
    EXPECT_TRUE(mediator().AssociateUseCaseToDoc(doc, logOn, false, same));
    EXPECT_TRUE(settled.isEmpty());
    EXPECT_EQ(props().value(mc::VELTRAREQUIREMENTID), same.get("GUID").toString());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);

    // A use case of a unit that cannot be modified.
    logOn = openWithReadOnlyRequirements();
    harness.answerNextMessageBox(kOk, context.text(1015, QStringLiteral("Requirements")));
    EXPECT_FALSE(mediator().AssociateUseCaseToDoc(doc, logOn, true, com::LateBound()));
    EXPECT_FALSE(props().contains(mc::VELTRADOCUMENTGUID));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

// The upgrade log of package associations, on both engines; every type carries the back-link attributes.
class MorvaneAddinUpgradeLog : public MediatorFixture, public ::testing::WithParamInterface<Engine> {
protected:
    // Opens the project through COM, without the desktop. The log is a file beside the project, so
    // it starts out missing.
    void SetUp() override {
        addBackLinkAttributes(sample, sample.main().requirementTypes.keys());
        MediatorFixture::SetUp();
        path = sample.mainPath();
        ASSERT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kDone);
        log = sample.folder() + QStringLiteral("/CalderPackageUpgradeLog.xml");
        current = mc::ModProxy::GetApplication()->CurrentModel();
        const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
        packageId = itemOf(*model, requirements)->GetUniqueID();
        useCaseId = itemOf(*model, morvane::testing::child(requirements, QStringLiteral("Log on")))->GetUniqueID();
        // Takes the top-level use-case requirements: "UC1" counts, its child "UC1.1" does not.
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("UC")) && !it.key().contains(u'.'))
                useCaseKeys.append(it.value());
        // Puts the keys in one order, so that link(0, ...) means the same requirement each time,
        // whatever order the sample lists them in.
        std::sort(useCaseKeys.begin(), useCaseKeys.end());
    }
    // The n-th use-case requirement linked to that element as that kind; its GUID.
    QString link(int n, const QString& itemId, const QString& kind) {
        // Writes the back link directly, with a model path that is not the current model's. The
        // package links still have to be logged, so they are recognized by the package's id and
        // not by that path.
        const com::LateBound requirement = project.object("GetRequirement", useCaseKeys.at(n), 1, 2, 0);
        EXPECT_TRUE(modelling::backlink::write(requirement, itemId, QStringLiteral("/models/old.cat"), kind));
        return requirement.get("GUID").toString();
    }
    // A missing file gives an empty array, which the caller compares like any other content.
    QByteArray logBytes() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeLog(const QByteArray& bytes) const {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    repository::testing::SampleModel sample{GetParam()};
    QString path;
    QString log;
    com::LateBound project;
    mc::Ptr<mc::IMorvaneModel> current;
    QString packageId;
    QString useCaseId;
    QList<int32_t> useCaseKeys;
};

// Links to packages are first written to an XML log and then removed. The kind is accepted as
// "Package", "package" and "category". A link to the same package of kind "UseCase" must be
// neither logged nor cleared, as it is not a package link.
TEST_P(MorvaneAddinUpgradeLog, PackageLinksOfAnyLetterCaseLoggedThenCleared) {
    const QStringList logged{link(0, packageId, QStringLiteral("Package")), link(1, packageId, QStringLiteral("package")),
                             link(2, packageId, QStringLiteral("category"))};
    link(3, packageId, QStringLiteral("UseCase"));  // not a package link
    link(4, useCaseId, QStringLiteral("package"));  // names no package of the model
    ASSERT_TRUE(mediator().WriteLogFile(project, current));

    const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
    ASSERT_TRUE(document->load(com::Variant(log)));
    const com::Ptr<xml::NodeList> top = document->childNodes();
    // The XML declaration, a comment made of three texts, and the root element.
    ASSERT_EQ(top->length(), 3);
    EXPECT_EQ(top->item(0)->nodeType(), xml::NodeType::ProcessingInstruction);
    EXPECT_EQ(top->item(1)->nodeType(), xml::NodeType::Comment);
    EXPECT_EQ(top->item(1)->text(), context.text(1149) + context.text(1150) + context.text(1151));
    const com::Ptr<xml::Node> root = top->item(2);
    EXPECT_EQ(root->nodeName(), QStringLiteral("Log"));
    // One entry for each call of WriteLogFile, holding the model, the project and below that one
    // element for each link.
    ASSERT_EQ(root->childNodes()->length(), 1);
    const com::Ptr<xml::Node> entry = root->firstChild();
    EXPECT_EQ(entry->nodeName(), QStringLiteral("CalderModel"));
    EXPECT_TRUE(entry->getAttribute(QStringLiteral("Path")).toString().endsWith(QStringLiteral("sample.mdx")));
    EXPECT_FALSE(entry->getAttribute(QStringLiteral("Date")).toString().isEmpty());
    const com::Ptr<xml::Node> projectNode = entry->firstChild();
    EXPECT_EQ(projectNode->getAttribute(QStringLiteral("Name")).toString(), project.get("Name").toString());
    QStringList guids;
    for (int32_t i = 0; i < projectNode->childNodes()->length(); ++i) {
        const com::Ptr<xml::Node> association = projectNode->childNodes()->item(i);
        EXPECT_EQ(association->getAttribute(QStringLiteral("PackageGuid")).toString(), packageId);
        EXPECT_EQ(association->getAttribute(QStringLiteral("PackageName")).toString(), QStringLiteral("Requirements"));
        EXPECT_FALSE(association->getAttribute(QStringLiteral("ReqName")).toString().isEmpty());
        guids.append(association->getAttribute(QStringLiteral("ReqGuid")).toString());
    }
    // The order of the links in the log is not fixed, so both lists are sorted before they are
    // compared.
    guids.sort();
    QStringList wanted = logged;
    wanted.sort();
    EXPECT_EQ(guids, wanted);
    // Has a second parser read the file, so the check does not rest on the XML code that wrote it.
    // It needs xmllint on the search path.
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), log}), 0);

    // A second entry is appended.
    ASSERT_TRUE(mediator().WriteLogFile(project, current));
    ASSERT_TRUE(document->load(com::Variant(log)));
    EXPECT_EQ(document->childNodes()->item(2)->childNodes()->length(), 2);

    // Cleared: the package links are gone, the others stay; nothing more to log.
    ASSERT_TRUE(mediator().ClearRequirementPackageAssociations(project, current));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(mediator().ElementIDFromReq(project.object("GetRequirement", useCaseKeys.at(n), 1, 2, 0)), QString()) << n;
    // The fourth requirement names the package but as a "UseCase", so its link is still there.
    EXPECT_EQ(mediator().ElementIDFromReq(project.object("GetRequirement", useCaseKeys.at(3), 1, 2, 0)), packageId);
    // The link of kind "package" that names no package still gives a row: an entry without associations.
    ASSERT_TRUE(mediator().WriteLogFile(project, current));
    ASSERT_TRUE(document->load(com::Variant(log)));
    const com::Ptr<xml::Node> last = document->childNodes()->item(2)->lastChild();
    EXPECT_FALSE(last->firstChild()->hasChildNodes());
    EXPECT_TRUE(mediator().ClearRequirementPackageAssociations(project, current));
}

// With no package links both calls answer false, and no log file is made. A log that cannot be
// read must stay as it is, byte for byte, since writing a new one would lose the earlier entries.
TEST_P(MorvaneAddinUpgradeLog, NothingToLogADamagedLogAndADeclaredEntityLeaveTheFileAlone) {
    EXPECT_FALSE(mediator().WriteLogFile(project, current));
    EXPECT_FALSE(mediator().ClearRequirementPackageAssociations(project, current));
    EXPECT_FALSE(QFile::exists(log));

    link(0, packageId, QStringLiteral("Package"));
    // The elements are left open, so the file cannot be parsed.
    const QByteArray damaged("<?xml version=\"1.0\"?><Log><CalderModel Path=\"x\">");
    writeLog(damaged);
    EXPECT_FALSE(mediator().WriteLogFile(project, current));
    EXPECT_EQ(logBytes(), damaged);

    QFile secret(sample.folder() + QStringLiteral("/secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    // The log declares an entity that points to another file and uses it in the root element.
    // Whatever WriteLogFile does with such a log, the other file's content must not end up in it.
    writeLog(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE Log [<!ENTITY s SYSTEM \"file://%1\">]>\n"
                            "<!-- c -->\n<Log>&s;</Log>\n")
                 .arg(secret.fileName())
                 .toUtf8());
    mediator().WriteLogFile(project, current);
    EXPECT_FALSE(logBytes().contains("TOPSECRET"));
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinUpgradeLog, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

// Opening a document at a requirement is also the moment when the use case and the requirement are
// compared. Names or texts that differ bring the conflict window; opening without positioning, or
// a difference in letter case, does not.
TEST_F(MorvaneAddinDocuments, OpenedAtItsRequirementAUseCaseOfAnotherNameOrTextIsSettled) {
    const QString docGuid = document(QStringLiteral("Login Use Case")).get("GUID").toString();
    com::LateBound other, same;
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("Log in"), QStringLiteral("x"),
                                                            QStringLiteral("Use Case"), project(), other));
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("LOG ON"), logOn->Documentation().toUpper(),
                                                            QStringLiteral("Use Case"), project(), same));
    struct Case {
        com::LateBound requirement;
        bool position;
        QStringList settled;
    };
    const Case cases[] = {
        {other, true, {QStringLiteral("Log on")}},
        {other, false, {}},  // not positioned: no name check
        {same, true, {}},    // letter case only
    };
    for (const Case& c : cases) {
        settled.clear();
        // The window is cancelled, and the document must still open: settling the names is not a
        // condition for it.
        if (!c.settled.isEmpty())
            settleNextConflict(false);
        EXPECT_EQ(mediator().openDocument(path, guid, docGuid, c.requirement.get("GUID").toString(), c.position, false, logOn),
                  VeltraMediator::kDone);
        EXPECT_EQ(settled, c.settled) << c.requirement.get("Name").toString().toStdString() << c.position;
    }
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// The association dialog driven as the menu commands drive it, on the sample project.
class MorvaneAddinAssociation : public MorvaneAddinMediator {
protected:
    // Only UC gets the back-link attributes, which leaves "Feature" as a type that lacks them when
    // it is chosen in the dialog.
    void SetUp() override {
        addBackLinkAttributes(sample, {QStringLiteral("UC")});
        MorvaneAddinMediator::SetUp();
        path = sample.mainPath();
        guid = sample.open()->guid();
        driver.init();
        driver.setParent(menu.get());
    }
    // Closes the dialog while the context it uses is still active.
    void TearDown() override {
        driver.CloseThis();
        MorvaneAddinMediator::TearDown();
    }
    frmAssociateToVeltra& form() { return *driver.window(); }
    void screenshot(ui::Form& shown, const char* mode) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmassociatetoveltra-") +
                                                    QLatin1String(mode) + QStringLiteral(".png"))));
    }
    // Takes the steps of a menu command in their order: the path is set first, then the project is
    // opened and the lists are filled. The calls work on a copy, so path keeps its value for the
    // test.
    int16_t connect(int16_t kind, const QString& docType = {}, const QString& reqType = {}, const QString& reqId = {}) {
        QString stored = path;
        driver.setFullPath(stored, false);
        return driver.OpenProjectAndConnect(stored, kind, guid, docType, reqType, reqId);
    }

    // Built from the context, which belongs to a base class and so exists before this member.
    AgentAssocToVeltraDlg driver{context};
    QString path;
    QString guid;
};

// One dialog serves for a model, a package and an element, and can be shown for reading alone. The
// read-only unit is a case of its own: it is discovered when the dialog is shown, brings a
// message, and disables the controls just as the display view does.
TEST_F(MorvaneAddinAssociation, TheFiveViewsOfTheDialog) {
    struct Case {
        const char* mode;
        int16_t kind;
        bool readOnly;
        bool locked;
        qint32 caption;
    };
    const Case cases[] = {
        {"model", AgentAssocToVeltraDlg::kModel, false, false, 565},
        {"package", AgentAssocToVeltraDlg::kPackage, false, false, 567},
        {"element", AgentAssocToVeltraDlg::kElement, false, false, 100},
        {"display", AgentAssocToVeltraDlg::kElement, true, false, 100},
        {"locked", AgentAssocToVeltraDlg::kPackage, false, true, 567},
    };
    for (const Case& c : cases) {
        // Starts each case with a new window, so that disabled controls or a chosen document do
        // not carry over from the case before.
        driver.CloseThis();
        driver.init();
        driver.setParent(menu.get());
        driver.initializeAllControls(c.readOnly);
        if (c.locked) {
            // The selected package's unit cannot be modified.
            openWithReadOnlyRequirements();
            select(&morvane::testing::child(model->root(), QStringLiteral("Requirements")));
        }
        if (c.readOnly)
            driver.setDocumentName(QStringLiteral("Login Use Case"));
        ASSERT_EQ(connect(c.kind), AgentAssocToVeltraDlg::kDone) << c.mode;
        if (c.locked)
            harness.answerNextMessageBox(kOk, context.text(1015, QStringLiteral("Requirements")));
        // The checks inside the lambda run only if the window appears. The flag makes a window
        // that was not shown a failure.
        bool shown = false;
        harness.whenShown(QStringLiteral("frmAssociateToVeltra"), [&](ui::Form& window) {
            shown = true;
            EXPECT_EQ(window.caption(), context.text(c.caption)) << c.mode;
            EXPECT_EQ(form().cboDocType().listCount(), 3) << c.mode;
            EXPECT_EQ(form().controlsDisabled(), c.readOnly || c.locked) << c.mode;
            screenshot(window, c.mode);
            harness.click(window, c.readOnly ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
        });
        const QString name = c.kind == AgentAssocToVeltraDlg::kElement ? QStringLiteral("Log on")
                             : c.locked                                ? QStringLiteral("Requirements")
                                                                       : QStringLiteral("Sample");
        driver.associateToVeltraProject(name, c.kind == AgentAssocToVeltraDlg::kModel,
                                        c.kind == AgentAssocToVeltraDlg::kPackage);
        EXPECT_TRUE(shown) << c.mode;
        // Holds for OK in the display view too: nothing could be changed there, so there is
        // nothing for the caller to carry out.
        EXPECT_FALSE(driver.getOKState()) << c.mode;
    }
}

// OK prepares the chosen type for back links: "Feature" starts without the attributes and has them
// once the dialog is closed. Without a connected project the same button closes the dialog but
// leaves the OK state unset.
TEST_F(MorvaneAddinAssociation, OkAddsTheBackLinkAttributesToTheChosenType) {
    ASSERT_EQ(connect(AgentAssocToVeltraDlg::kElement), AgentAssocToVeltraDlg::kDone);
    driver.setRequirementTypeText(QStringLiteral("Feature"));
    harness.whenShown(QStringLiteral("frmAssociateToVeltra"), [&](ui::Form& window) {
        harness.click(window, QStringLiteral("cmdOK"));
    });
    driver.associateToVeltraProject(QStringLiteral("Log on"), false, false);
    ASSERT_TRUE(driver.getOKState());
    EXPECT_EQ(driver.getReqType(), QStringLiteral("Feature"));
    EXPECT_TRUE(driver.getFullPath().endsWith(QStringLiteral("Sample.vls")));
    EXPECT_TRUE(mediator().CalderAttrsExist(mediator().getReqTypeByName(QStringLiteral("Feature"), path, guid)));

    // An empty path closes without the OK state.
    driver.CloseThis();
    // connect() is left out on purpose here, so the path stays empty.
    driver.init();
    driver.initializeAllControls(false);
    harness.whenShown(QStringLiteral("frmAssociateToVeltra"), [&](ui::Form& window) {
        harness.click(window, QStringLiteral("cmdOK"));
    });
    driver.associateToVeltraProject(QStringLiteral("Log on"), false, false);
    EXPECT_FALSE(driver.getOKState());
}

// The stored GUIDs of a document type, a requirement type and a requirement no longer exist. Each
// is told with a message of its own, and connecting still succeeds: the lists fall back to their
// first entries, and the requirement box shows text 555.
TEST_F(MorvaneAddinAssociation, StoredTypesAndRequirementThatAreGoneAreToldAndTheFirstsTaken) {
    const QString gone = QStringLiteral("{00000000-0000-0000-0000-00000000000F}");
    harness.answerNextMessageBox(kOk, context.text(1080));
    harness.answerNextMessageBox(kOk, context.text(1085));
    harness.answerNextMessageBox(kOk, context.text(1090));
    ASSERT_EQ(connect(AgentAssocToVeltraDlg::kElement, gone, gone, gone), AgentAssocToVeltraDlg::kDone);
    EXPECT_EQ(form().cboDocType().listIndex(), 0);
    EXPECT_EQ(form().cboReqType().listIndex(), 0);
    EXPECT_EQ(form().txtRequirement().text(), context.text(555));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 3);

    // A requirement of the selected element's name and text but for letter case: shown, not settled.
    const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
    const morvane::Element& logOn = morvane::testing::child(requirements, QStringLiteral("Log on"));
    select(&logOn);
    const mc::Ptr<mc::IMorvaneItem> selected = itemOf(*model, logOn);
    com::LateBound project;
    ASSERT_EQ(mediator().OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kDone);
    com::LateBound same;
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("log ON"),
                                                            selected->Documentation().toLower(),
                                                            QStringLiteral("Use Case"), project, same));
    // No conflict window is prepared. The requirement differs from the selected use case in letter
    // case alone, so it is shown with its tag and nothing has to be settled.
    ASSERT_EQ(connect(AgentAssocToVeltraDlg::kElement, {}, {}, same.get("GUID").toString()), AgentAssocToVeltraDlg::kDone);
    EXPECT_TRUE(form().txtRequirement().text().startsWith(same.get("Tag", 2).toString() + QStringLiteral(": ")));
    EXPECT_TRUE(settled.isEmpty());
}

TEST_F(MorvaneAddinAssociation, ThePathMapListAndAPathLeftWithoutAProjectFile) {
    // The project's folder, hiding the fixture's member of the same name.
    const QString folder = QFileInfo(path).absolutePath();
    // Three variables: the project's folder, the folder above it, and one that does not lead to
    // the project. The list may offer the first two, as the path lies below both, and must leave
    // out the third.
    win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, QStringLiteral("PROJ"), folder);
    win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, QStringLiteral("UP"), QFileInfo(folder).absolutePath());
    win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, QStringLiteral("ELSE"), QStringLiteral("/elsewhere"));
    driver.setFullPath(QStringLiteral("$PROJ\\Sample.vls"), false);
    driver.setCalderEnvVarList();
    QStringList entries;
    for (int i = 0; i < form().cboCalderEnvVar().listCount(); ++i)
        entries << form().cboCalderEnvVar().list(i);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("$PROJ"), QStringLiteral("$UP"), context.text(555)}));
    // Of the two that fit, the variable used in the path is the one selected, and its folder is
    // shown in full beside it.
    EXPECT_EQ(form().getCalderEnvVarText(), QStringLiteral("$PROJ"));
    EXPECT_EQ(form().getCalderEnvVarPath(), folder);

    // Typed without a project file and left: the path and the lists are emptied.
    form().txtFullPath().setText(folder + QStringLiteral("/notes.txt"));
    // Called directly, since setting the text does not move the focus. The file name does not name
    // a project, so leaving the box empties the path and the list that depended on it.
    form().txtFullPath_LostFocus();
    EXPECT_EQ(form().txtFullPath().text(), QString());
    EXPECT_EQ(form().cboCalderEnvVar().listCount(), 0);
}

}  // namespace
}  // namespace morvaneaddin
