// The association dialog on the sample project: the type lists and stored defaults, the modes of
// a model, a package whose use cases are linked and a use case's read-only display, Browse, OK
// with the back-link attributes, Cancel and the projects the dialog leaves open.
#include "veltramediator_test.h"

#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "agentassoctoveltradlg.h"
#include "calder/calderobjects.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "frmassociatetoveltra.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "ui/combobox.h"
#include "ui/control.h"
#include "ui/textbox.h"

#include "ui/controlevents.h"
#include "win/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinMediator;

// Answers queued for message boxes, so that a box opened in mid-call does not wait for a user.
constexpr int kOk = 1;
constexpr int kNo = 7;
const QString kForm = QStringLiteral("frmAssociateToVeltra");

// Copies the box's entries in display order, so whole lists can be compared at once.
QStringList entries(const ui::ComboBox& box) {
    QStringList result;
    for (int i = 0; i < box.listCount(); ++i)
        result << box.list(i);
    return result;
}

class CalderAddinAssociation : public CalderAddinMediator {
protected:
    void SetUp() override {
        CalderAddinMediator::SetUp();
        // init comes first because the tests set paths and controls on the form before it is
        // shown.
        ASSERT_EQ(dialog.init(), AgentAssocToVeltraDlg::kDone);
        ASSERT_EQ(dialog.setParent(&menu), AgentAssocToVeltraDlg::kDone);
    }
    void TearDown() override {
        // The form goes before the projects and the base fixture that it works with.
        dialog.CloseThis();
        // Tests may leave projects listed on purpose; they are closed here before the base fixture
        // is taken down.
        for (const modelling::AddInProject& entry : projects().projects())
            entry.VeltraProject().call("CloseProject");
        CalderAddinMediator::TearDown();
    }
    // A model "shop": the package "Orders" holding "Order" (linked to a requirement) and "Pay".
    CalderObject modeller() override {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        // New elements go under the first element the root owns.
        morvane::Element& view = *model.root().ownedElements()[0];
        morvane::Element& orders = model.createElement(view, morvane::metaclass::kPackage);
        model.setText(orders, morvane::TextField::Name, QStringLiteral("Orders"));
        // Kept so that a test can select this package later.
        ordersId = orders.uniqueId();
        morvane::Element& order = model.createElement(orders, morvane::metaclass::kUseCase);
        model.setText(order, morvane::TextField::Name, QStringLiteral("Order"));
        // This tagged value is what makes "Order" count as linked; "Pay" gets none and stays
        // unlinked.
        model.setTaggedValue(order, QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"), QStringLiteral("{R}"));
        model.setText(model.createElement(orders, morvane::metaclass::kUseCase), morvane::TextField::Name,
                      QStringLiteral("Pay"));
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("shop.mdl"));
        // The model is saved to a file first because the application opens it by path.
        session.save(path);
        const CalderObject application(application_);
        application.call(dispid::kApplicationOpenModelFile, path, true);
        return application;
    }
    AddinProjectManager& projects() { return *context.projectManager; }
    frmAssociateToVeltra& form() { return *dialog.window(); }
    // Takes the path by value, since OpenProjectAndConnect writes the expanded path back into its
    // argument. The project GUID starts empty and its result is dropped.
    int16_t connect(QString path, int16_t kind, QString docType = {}, QString reqType = {}, QString reqId = {}) {
        QString guid;
        return dialog.OpenProjectAndConnect(path, kind, guid, docType, reqType, reqId);
    }
    // Opens the sample through the mediator, which lists it with the project manager. The dialog
    // then treats it as held before and must leave it open.
    com::LateBound openHeld() {
        com::LateBound project;
        EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(sample.mainPath(), project), VeltraMediator::kAvailable);
        return project;
    }
    // The name becomes part of the file name: "model" gives
    // "calderaddin-frmassociatetoveltra-model.png".
    void screenshot(ui::Form& shown, const char* name) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("calderaddin-frmassociatetoveltra-") +
                                                    QLatin1String(name) + QStringLiteral(".png"))));
    }

    // Shared by modeller(), which opens the model in it, and by the package test, which sets the
    // selection on its session.
    com::Ptr<calder::CalderApplication> application_ = com::makeObject<calder::CalderApplication>();
    QString ordersId;
    // Declared before the dialog, so it is destroyed after it; the dialog keeps a plain pointer to
    // this menu.
    AddinMenuController menu{context};
    AgentAssocToVeltraDlg dialog{context};
};

// Goes through the outcomes of OpenProjectAndConnect without showing the form: defaults, unknown
// types, known and unknown requirements, a held project and a missing file.
TEST_P(CalderAddinAssociation, TypesAndStoredDefaultsComeFromAProjectTheDialogClosesAgain) {
    dialog.initializeAllControls(false);
    // The path exists and has a folder, so the project is opened directly and the kind of element
    // makes no difference here.
    ASSERT_EQ(connect(sample.mainPath(), 1), AgentAssocToVeltraDlg::kDone);
    const QStringList docTypes = entries(form().cboDocType());
    const QStringList reqTypes = entries(form().cboReqType());
    ASSERT_FALSE(docTypes.isEmpty());
    ASSERT_FALSE(reqTypes.isEmpty());
    // No GUID was passed, so fillTypes picks the first entry of each list.
    EXPECT_EQ(dialog.getDocType(), docTypes.first());
    EXPECT_EQ(dialog.getReqType(), reqTypes.first());
    EXPECT_EQ(form().txtRequirement().text(), text(555));
    EXPECT_EQ(projects().projects().Count(), 0);  // opened for the lists only

    // Stored GUIDs the project does not know: 1080 and 1085, nothing selected, still done.
    harness.answerNextMessageBox(kOk, text(1080));
    // Queued in the order the boxes appear: document types are filled before requirement types.
    harness.answerNextMessageBox(kOk, text(1085));
    EXPECT_EQ(connect(sample.mainPath(), 1, QStringLiteral("{NO-DOC}"), QStringLiteral("{NO-REQ}")),
              AgentAssocToVeltraDlg::kDone);
    EXPECT_EQ(dialog.getDocType(), QString());
    EXPECT_EQ(dialog.getReqType(), QString());
    // The list equals the first one, which shows that it was cleared before being filled again and
    // holds no duplicates.
    EXPECT_EQ(entries(form().cboDocType()), docTypes);

    // A stored requirement is shown by its tag and text; an unknown one gives 1090 and 555.
    const com::LateBound held = openHeld();
    // Fetched from the held project to get a real GUID, because the dialog looks stored
    // requirements up by GUID.
    const com::LateBound requirement =
        held.object("GetRequirement", QStringLiteral("FEAT1"), int32_t(2), int32_t(2), int32_t(0));
    EXPECT_EQ(connect(sample.mainPath(), 3, {}, {}, requirement.get("GUID").toString()), AgentAssocToVeltraDlg::kDone);
    EXPECT_EQ(form().txtRequirement().text(), requirement.get("Tag", 2).toString() + QStringLiteral(": ") +
                                                   requirement.get("Text").toString());
    harness.answerNextMessageBox(kOk, text(1090));
    EXPECT_EQ(connect(sample.mainPath(), 3, {}, {}, QStringLiteral("{NO-REQ}")), AgentAssocToVeltraDlg::kDone);
    EXPECT_EQ(form().txtRequirement().text(), text(555));

    // A project the add-in held before stays open and listed.
    ASSERT_EQ(projects().projects().Count(), 1);
    // A call on the project shows that it is really open, not merely listed.
    EXPECT_NO_THROW(held.call("Refresh", true));

    // No file there: the search asks to look for it; No ends with 2 and nothing more is shown.
    const QString missing = QDir(sample.folder()).filePath(QStringLiteral("none.vls"));
    harness.answerNextMessageBox(kNo, text(841));
    EXPECT_EQ(connect(missing, 1), AgentAssocToVeltraDlg::kFailed);
}

// Covers a confirmed model association: layout, OK state, the listed project and the attributes on
// the requirement type.
TEST_P(CalderAddinAssociation, ModelOkAddsTheBackLinkAttributesAndKeepsTheProject) {
    dialog.initializeAllControls(false);
    dialog.setFullPath(sample.mainPath(), false);
    // The handler is registered first and runs once associateToVeltraProject shows the form; every
    // handler must close the form for that call to return.
    harness.whenShown(kForm, [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), text(565));
        EXPECT_FALSE(shown.findChild<QWidget*>(QStringLiteral("txtAssocName"))->isVisible());
        // Hiding the name box takes 480 off the height and moves the buttons up as much: 4410 -
        // 480 = 3930 for the form and 3480 - 480 = 3000 for the top of OK, each within 15.
        EXPECT_NEAR(shown.scaleHeight(), 4410 - 480, 15);
        EXPECT_NEAR(ui::Control::geometry(shown.findChild<QWidget*>(QStringLiteral("cmdOK"))).top, 3480 - 480, 15);
        QString path = sample.mainPath(), guid, docType, reqType, reqId;
        // Fills the type lists that OK reads its choices from. This call closes its own project
        // again, so the one counted after the form is done comes from OK.
        ASSERT_EQ(dialog.OpenProjectAndConnect(path, 1, guid, docType, reqType, reqId), 0);
        screenshot(shown, "model");
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(dialog.associateToVeltraProject(QStringLiteral("shop"), true, false), AgentAssocToVeltraDlg::kDone);
    EXPECT_TRUE(dialog.getOKState());
    EXPECT_EQ(dialog.getFullPath(), sample.mainPath());
    ASSERT_EQ(projects().projects().Count(), 1);
    // Looked up by the name left in the box, so the check is on the type the user chose.
    const com::LateBound type = mediator().getReqTypeByName(dialog.getReqType(), sample.mainPath());
    EXPECT_TRUE(mediator().CalderAttrsExist(type));
}

// Shows that a failed OK keeps the form open with its project still listed, and that Cancel then
// undoes the opening.
TEST_P(CalderAddinAssociation, OkFailingOnTheTypesKeepsTheProjectListedUntilCancel) {
    dialog.initializeAllControls(false);
    dialog.setFullPath(sample.mainPath(), false);
    harness.whenShown(kForm, [&](ui::Form& shown) {
        QString path = sample.mainPath(), guid, docType, reqType, reqId;
        ASSERT_EQ(dialog.OpenProjectAndConnect(path, 1, guid, docType, reqType, reqId), 0);
        // The entry exists only in the box and not in the project, so OK cannot find a type of
        // that name.
        form().cboReqType().addItem(QStringLiteral("No Such Type"));
        form().cboReqType().setListIndex(form().cboReqType().listCount() - 1);
        harness.answerNextMessageBox(kOk, text(388));
        harness.click(shown, QStringLiteral("cmdOK"));
        // Both checks must come before Cancel, which closes the form and empties the list.
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(projects().projects().Count(), 1);
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    dialog.associateToVeltraProject(QStringLiteral("shop"), true, false);
    EXPECT_FALSE(dialog.getOKState());
    EXPECT_EQ(projects().projects().Count(), 0);  // Cancel closed what OK opened
}

TEST_P(CalderAddinAssociation, PackageWithLinkedUseCasesLocksThePath) {
    // Selects "Orders", whose use case "Order" carries the link, so the package check finds a
    // mapped use case.
    application_->session()->selectedElements() = QStringList{ordersId};
    dialog.initializeAllControls(false);
    dialog.setFullPath(sample.mainPath(), false);
    QString path = sample.mainPath(), guid, docType, reqType, reqId;
    // The lists are filled before the form is shown, as the locked path offers no Browse to do it.
    ASSERT_EQ(dialog.OpenProjectAndConnect(path, 2, guid, docType, reqType, reqId), 0);
    harness.whenShown(kForm, [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), text(567));
        // Linked use cases fix the path and the variable, but the type choice stays free and the
        // form as a whole is not disabled.
        EXPECT_TRUE(form().txtFullPath().isLocked());
        EXPECT_FALSE(shown.findChild<QWidget*>(QStringLiteral("cmdBrowse"))->isVisible());
        EXPECT_FALSE(form().cboDocType().isLocked());
        EXPECT_TRUE(form().cboCalderEnvVar().isLocked());
        EXPECT_FALSE(form().controlsDisabled());
        screenshot(shown, "package");
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    dialog.associateToVeltraProject(QStringLiteral("Orders"), true, true);  // both flags: a package
    EXPECT_FALSE(dialog.getOKState());
}

TEST_P(CalderAddinAssociation, UseCaseBrowsesAndTheReadOnlyDisplayOnlyCloses) {
    dialog.initializeAllControls(false);
    // Answers are used in the order they are queued: the first Browse is cancelled and the second
    // gets the sample path.
    harness.services().fileOpen().cancel();
    harness.services().fileOpen().answer(sample.mainPath());
    harness.whenShown(kForm, [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), text(100));
        EXPECT_TRUE(shown.findChild<QWidget*>(QStringLiteral("txtAssocName"))->isVisible());
        harness.click(shown, QStringLiteral("cmdBrowse"));  // cancelled: nothing changes
        EXPECT_EQ(form().getFullPath(), QString());
        harness.click(shown, QStringLiteral("cmdBrowse"));
        EXPECT_EQ(form().getFullPath(), sample.mainPath());
        // Browse has already validated the path and filled the lists, so no change is left
        // pending.
        EXPECT_FALSE(form().fieldChanged());
        EXPECT_GT(form().cboDocType().listCount(), 0);
        EXPECT_EQ(form().getCalderEnvVarText(), text(555));
        screenshot(shown, "usecase");
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    // Neither flag is set, which means a use case, so no lock check is made.
    dialog.associateToVeltraProject(QStringLiteral("Pay"), false, false);
    // Two clicks on Browse must have led to exactly two requests, the cancelled one included.
    const auto& requests = harness.services().fileOpen().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].filter, text(145) + QStringLiteral("|*.vls"));
    EXPECT_EQ(requests[0].filterIndex, 2);
    EXPECT_EQ(requests[0].title, text(140));
    // Releases the first form before a second driver is shown on the same context.
    dialog.CloseThis();

    AgentAssocToVeltraDlg display(context);
    display.init();
    // Passing true gives the read-only display, unlike the other tests, which pass false.
    display.initializeAllControls(true);
    display.setFullPath(sample.mainPath(), false);
    // Opened only to learn the requirement's GUID.
    const com::LateBound held = openHeld();
    QString reqId = held.object("GetRequirement", QStringLiteral("FEAT1"), int32_t(2), int32_t(2), int32_t(0))
                        .get("GUID")
                        .toString();
    // Unlisted and closed again, so the next connect does not count the project as held and has to
    // close what it opens.
    projects().RemoveProjectByPath(sample.mainPath());
    held.call("CloseProject");
    QString path = sample.mainPath(), guid, docType, reqType;
    ASSERT_EQ(display.OpenProjectAndConnect(path, 3, guid, docType, reqType, reqId), 0);
    display.setDocumentName(QStringLiteral("Core Requirements"));
    // Any text other than "none" shows that the stored requirement was found.
    EXPECT_NE(display.window()->txtRequirement().text(), text(555));
    harness.whenShown(kForm, [&](ui::Form& shown) {
        EXPECT_TRUE(display.window()->controlsDisabled());
        EXPECT_FALSE(shown.findChild<QWidget*>(QStringLiteral("cmdCancel"))->isVisible());
        EXPECT_FALSE(shown.findChild<QWidget*>(QStringLiteral("fraCalderMap"))->isVisible());
        EXPECT_TRUE(shown.findChild<QWidget*>(QStringLiteral("fraUseCase"))->isVisible());
        screenshot(shown, "display");
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    display.associateToVeltraProject(QStringLiteral("Pay"), false, false);
    // OK merely closes the read-only display, so it does not count as a confirmation.
    EXPECT_FALSE(display.getOKState());
    // Neither the connect nor the display left a project listed.
    EXPECT_EQ(projects().projects().Count(), 0);
    display.CloseThis();
}

TEST_P(CalderAddinAssociation, HelpFollowsTheModeAndOkWithAnEmptyPathOnlyCloses) {
    struct Case {
        bool isModel, isPackage;
        qint32 context;
    };
    const auto& calls = harness.services().help().calls();
    // One case each for a model, a package and a use case, with the help context number expected.
    // Each gets a fresh driver, so no state carries over.
    for (const Case& mode : {Case{true, false, 18}, Case{false, true, 26}, Case{false, false, 22}}) {
        SCOPED_TRACE(mode.context);
        AgentAssocToVeltraDlg driver(context);
        driver.init();
        driver.initializeAllControls(false);
        harness.whenShown(kForm, [&](ui::Form& shown) {
            // The calls add up over the cases, so each case compares with its own starting count.
            const qsizetype before = calls.size();
            harness.pressKey(shown, Qt::Key_F1);
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_EQ(calls.back().data, mode.context);
            // Help follows the caption: with a foreign one the button finds no mode, and the count
            // stays at one more than before.
            shown.setCaption(QStringLiteral("Another"));
            harness.click(shown, QStringLiteral("cmdHelp"));
            EXPECT_EQ(calls.size(), before + 1);  // no mode, no help
            // Empty path: OK closes, not OK, and the snapshot is not put back.
            openHeld();
            harness.click(shown, QStringLiteral("cmdOK"));
        });
        driver.associateToVeltraProject(QStringLiteral("x"), mode.isModel, mode.isPackage);
        EXPECT_FALSE(driver.getOKState());
        // The project opened while the form was up is still listed. The count stays 1 through all
        // three cases, although each opens the same project.
        EXPECT_EQ(projects().projects().Count(), 1);
        driver.CloseThis();
    }
}

const QString kPathMapKey = QStringLiteral("Software\\Sefton Software\\Calder\\Virtual Path Map");

// A path-map variable for the life of the object.
struct ScopedVariable {
    // The parameter is moved into the member of the same name, so the body must use this->name;
    // the parameter no longer holds the text.
    ScopedVariable(QString name, const QString& folders) : name(std::move(name)) {
        win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, this->name, folders);
    }
    // Runs even when an assertion ends the test early, so the variable cannot affect later tests.
    ~ScopedVariable() { win::deleteValue(win::HKEY_CURRENT_USER, kPathMapKey, name); }
    QString name;
};

TEST_P(CalderAddinAssociation, PathMapListFitsTheFolderAndPickingRewritesThePath) {
    const QString folder = QFileInfo(sample.mainPath()).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    const ScopedVariable whole(QStringLiteral("WHOLE"), parent);
    // Cuts two characters off the last folder name: "/tmp/abcd" gives "/tmp/ab". The path starts
    // with that text but has no separator after it, so the variable must not be offered.
    const ScopedVariable prefix(QStringLiteral("PREFIX"), folder.left(folder.size() - 2));  // part of a name
    const ScopedVariable other(QStringLiteral("OTHER"), QStringLiteral("/elsewhere"));
    dialog.initializeAllControls(false);
    dialog.setFullPath(sample.mainPath(), false);
    dialog.setCalderEnvVarList();
    // Only the variable for a whole parent folder fits. The "none" entry is added first but
    // expected last, so the order comes from the form and not from the order of the calls.
    EXPECT_EQ(entries(form().cboCalderEnvVar()), (QStringList{QStringLiteral("$WHOLE"), text(555)}));
    EXPECT_EQ(form().getCalderEnvVarText(), text(555));

    harness.whenShown(kForm, [&](ui::Form& shown) {
        // Picking a variable rewrites the path to start with it, and picking "none" puts the plain
        // folder back.
        harness.choose(shown, QStringLiteral("cboCalderEnvVar"), QStringLiteral("$WHOLE"));
        EXPECT_EQ(form().getCalderEnvVarPath(), parent);
        const QString through = form().getFullPath();
        EXPECT_TRUE(through.startsWith(QStringLiteral("$WHOLE\\"))) << through.toStdString();
        // The rewritten path must expand to the original file, so the change is one of notation
        // only.
        EXPECT_EQ(context.calderMediator->getCalderEnvVarExpanded(through), sample.mainPath());
        EXPECT_FALSE(form().fieldChanged());
        harness.choose(shown, QStringLiteral("cboCalderEnvVar"), text(555));
        EXPECT_EQ(form().getCalderEnvVarPath(), QString());
        // Separators may be mixed after the way back, so both are brought to "/" and the path is
        // cleaned before comparing.
        EXPECT_EQ(QDir::cleanPath(QString(form().getFullPath()).replace(u'\\', u'/')), sample.mainPath());

        // A variable alone, without a folder after it, ends the list early.
        form().setFullPath(QStringLiteral("$WHOLE"), false);
        dialog.setCalderEnvVarList();
        EXPECT_EQ(entries(form().cboCalderEnvVar()), QStringList{text(555)});
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    dialog.associateToVeltraProject(QStringLiteral("shop"), true, false);
}

// Leaving the path box validates its text, which would get in the way when the user is on the way
// to Cancel.
TEST_P(CalderAddinAssociation, LeavingThePathValidatesItUnlessTheMouseWentOverCancel) {
    dialog.initializeAllControls(false);
    harness.whenShown(kForm, [&](ui::Form& shown) {
        // The box needs the focus first, as the validation hangs on losing it.
        form().txtFullPath().setFocus();
        form().txtFullPath().setText(sample.mainPath());
        // Only moves over the button without a click; that alone must hold the validation back.
        QTest::mouseMove(shown.findChild<QWidget*>(QStringLiteral("cmdCancel")));
        form().cboDocType().setFocus();  // leaving the box after passing over Cancel
        EXPECT_TRUE(form().fieldChanged());  // skipped
        EXPECT_EQ(form().cboDocType().listCount(), 0);
        form().txtFullPath().setFocus();  // the flag goes with the focus
        // This time the mouse has not passed over Cancel since the box got the focus, so the
        // validation runs and fills the lists.
        form().cboDocType().setFocus();
        EXPECT_FALSE(form().fieldChanged());
        EXPECT_GT(form().cboDocType().listCount(), 0);
        EXPECT_EQ(form().getFullPath(), sample.mainPath());

        // Queued beforehand, because the question appears while the focus is being moved.
        harness.answerNextMessageBox(kNo, text(841));
        form().txtFullPath().setFocus();
        // A bare name without a folder, so it goes straight to the project search, which the No
        // answer ends.
        form().txtFullPath().setText(QStringLiteral("nowhere.vls"));
        form().cboDocType().setFocus();
        EXPECT_EQ(form().getFullPath(), QString());  // emptied after a failed validation
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    dialog.associateToVeltraProject(QStringLiteral("Pay"), false, false);
    EXPECT_FALSE(dialog.getOKState());
}

// Every test runs twice, once for each database engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(, CalderAddinAssociation, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
