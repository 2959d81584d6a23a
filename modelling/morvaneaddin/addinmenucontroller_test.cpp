// The association, document, requirement and opening commands as a user drives them, on both
// engines: the model side over the conduit's fixture, the desktop application in its own process,
// the requirement picker in the dialog broker's process (worked there by a scripted user) and the
// requirement's properties dialog in this one.
#include "addinmenucontroller_linksfixture.h"

#include "formparts.h"
#include "testing/desktopprocess.h"

#include "dialogstesting.h"
#include "modelling/shared/testing/pickeruser.h"
#include "morvane/modelfile.h"
#include "repository/database/database.h"
#include "ui/form.h"
#include "ui/textbox.h"
#include "ui/userwindowdirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

namespace morvaneaddin {
namespace {

using modelling::testing::forgetPickerSeen;
using modelling::testing::pickerSeen;
using modelling::testing::scriptPicker;
using modelling::testing::usePickerUser;

using repository::Engine;

const QString kDialog = QStringLiteral("frmAssociateToVeltra");
const QString kProperties = QStringLiteral("frmVozOvaperty");
// Used as the name to look up the type's GUID in the project, as the entry to choose in the dialog
// and as the name expected on the model and its elements.
const QString kUseCaseDocType = QStringLiteral("Use-Case Description");

// Every test starts with the desktop process running and the model tied to the sample project with
// both types. Tests that need an untied model first undo this by writing four empty strings.
// Dialog and picker answers are queued before the command that needs them.
class MorvaneAddinMenuCommands : public MorvaneAddinMenuLinks {
protected:
    // Hides the base's static function of the same name, so the base version has to be called
    // explicitly. The registration and the picker's scripted user are set up once for the suite;
    // the script itself is chosen in each test.
    static void SetUpTestSuite() {
        MorvaneAddinMenuLinks::SetUpTestSuite();
        dialogs::testing::registerComponents({dialogs::testing::Component::RequirementGUI});
        usePickerUser(QStringLiteral("picker-script.txt"));
    }
    void SetUp() override {
        MorvaneAddinMenuLinks::SetUp();
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("admin"));
        // A fatal failure here keeps the test body from running, so no test works against a
        // desktop process that did not start.
        ASSERT_TRUE(desktop.start(QStringLiteral(VL_DESKTOP_PATH)));
        // The dialog is worked with type names while the model stores GUIDs. Both GUIDs are looked
        // up by name here, for the tie below and for comparison in the tests.
        docTypeGuid = project.object("DocTypes").object("Item", kUseCaseDocType, 2).get("GUID").toString();
        reqTypeGuid = project.object("ReqTypes").object("Item", QStringLiteral("Use Case"), 2).get("GUID").toString();
        ASSERT_TRUE(mediator().setModelProjectPath(path, projectGuid, docTypeGuid, reqTypeGuid));
        // Without this, a picker record left by an earlier test could pass for one of this test's,
        // and checks that no picker opened would fail.
        forgetPickerSeen();
    }
    void TearDown() override {
        // The desktop process was started after the base set-up, so it is stopped before the base
        // tears down what it may still be using.
        desktop.stop();
        MorvaneAddinMenuLinks::TearDown();
    }

    // The next properties dialog closed with the button, its caption kept.
    void closeProperties(const QString& button, QString* caption = nullptr, const QString& picture = QString()) {
        // Runs later, while the command is showing the dialog. The copies include the caption
        // pointer itself, so the string it points to must still exist when the command runs.
        harness.whenShown(kProperties, [=, this](ui::Form& form) {
            if (caption)
                *caption = form.windowTitle();
            // The picture and the caption are taken before the click, because the click closes the
            // form.
            if (!picture.isEmpty()) {
                EXPECT_TRUE(ui::testing::Harness::screenshot(form, dialogs::testing::screenshotPath(picture)));
            }
            harness.click(form, button);
        });
    }
    // The association dialog as the user fills it: the project file typed and left, the types
    // chosen, then OK; or Cancel when no path is given.
    void fillDialog(const QString& projectFile, const QString& docType, QString* shownPath = nullptr) {
        harness.whenShown(kDialog, [=, this](ui::Form& window) {
            // Read before anything is typed; afterwards the box would hold the test's own path and
            // not the one the dialog offered.
            if (shownPath)
                *shownPath = harness.find<ui::TextBox>(window, QStringLiteral("txtFullPath"))->text();
            // An empty path stands for Cancel, and the return keeps the handler from going on to
            // work a dialog that is closing.
            if (projectFile.isEmpty()) {
                harness.click(window, QStringLiteral("cmdCancel"));
                return;
            }
            harness.type(window, QStringLiteral("txtFullPath"), projectFile);
            harness.pressKey(window, Qt::Key_Tab);
            harness.choose(window, QStringLiteral("cboDocType"), docType);
            // The requirement type is fixed, so after OK the tests can expect the GUID of "Use
            // Case" whatever document type they chose.
            harness.choose(window, QStringLiteral("cboReqType"), QStringLiteral("Use Case"));
            harness.click(window, QStringLiteral("cmdOK"));
        });
    }
    // A property that is not there gives an empty string. Comparing with QString() therefore means
    // "absent or empty"; use contains() where the difference counts.
    QString value(const morvane::Element& element, mc::PropertyName name) { return propsOf(element).value(name); }
    // Sets both on the element's item, as the commands under test read them. Call it after
    // clearing a mapping and before the command.
    void setNameAndText(const morvane::Element& element, const QString& name, const QString& text) {
        const MorvaneMediator::Item of = item(element);
        of->setName(name);
        of->setDocumentation(text);
    }

    DesktopProcess desktop;
    QString docTypeGuid;
    QString reqTypeGuid;
};

TEST_P(MorvaneAddinMenuCommands, TheModelAndAPackageAreTiedThroughTheDialogAndUntied) {
    // Takes off the tie made in SetUp, so that the dialog has to supply each of the values checked
    // below.
    ASSERT_TRUE(mediator().setModelProjectPath(QString(), QString(), QString(), QString()));
    fillDialog(path, kUseCaseDocType);
    EXPECT_EQ(menu->AssociateProject(true, false), AddinMenuController::kDone);
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), path);
    EXPECT_EQ(modelValue(mc::VELTRAPROJECTGUID), projectGuid);
    // The document type is stored twice: as a GUID here and as a readable name in the next check.
    EXPECT_EQ(modelValue(mc::VELTRADOCTYPE), docTypeGuid);
    EXPECT_EQ(modelValue(mc::DOCUMENTYPE), kUseCaseDocType);
    EXPECT_EQ(modelValue(mc::VELTRAREQTYPE), reqTypeGuid);

    // Again: the dialog shows the tie as stored; Cancel leaves it.
    QString shown;
    // An empty path makes the handler cancel, after it has noted the path the dialog opened with.
    fillDialog(QString(), QString(), &shown);
    EXPECT_EQ(menu->AssociateProject(true, false), AddinMenuController::kCancelled);
    EXPECT_EQ(shown, path);
    EXPECT_EQ(modelValue(mc::VELTRAPROJECTGUID), projectGuid);

    // A package without a tie is offered the model's; OK writes the package only.
    select(requirements);
    // The string still holds the same path from the previous dialog. Emptied, it can match below
    // only if this dialog really offered the model's path.
    shown.clear();
    // A document type other than the model's, so that a write to the package can be told from one
    // to the model: the package's type must differ and the model's must stay as it was.
    fillDialog(path, QStringLiteral("Vision"), &shown);
    EXPECT_EQ(menu->AssociateProject(false, true), AddinMenuController::kDone);
    EXPECT_EQ(shown, path);
    QString packagePath, packageGuid, packageDocType, packageReqType;
    // Fills the four strings and returns true while the package has a tie; after the untying below
    // the same call returns false.
    ASSERT_TRUE(mediator().getPackageProjectPath(packagePath, packageGuid, packageDocType, packageReqType, {}, {}));
    EXPECT_EQ(packagePath, path);
    EXPECT_NE(packageDocType, docTypeGuid);
    EXPECT_EQ(modelValue(mc::VELTRADOCTYPE), docTypeGuid);

    // Untied without a question; a second time there is nothing to untie.
    struct Untie {
        // The rows run in order and depend on it: each command appears twice in a row, the first
        // time with a tie to remove and the second time without one.
        const char* what;
        std::function<int16_t()> command;
        qint32 message;
    };
    const Untie unties[] = {
        {"package", [&] { return menu->DisassociatePackage(); }, 771},
        {"package again", [&] { return menu->DisassociatePackage(); }, 775},
        {"model", [&] { return menu->DisassociateProject(); }, 756},
        {"model again", [&] { return menu->DisassociateProject(); }, 760},
    };
    for (const Untie& u : unties) {
        // Both outcomes return kDone, so the message tells them apart: for the package 771 when it
        // was untied and 775 when there was nothing to untie.
        harness.answerNextMessageBox(kOk, context.text(u.message));
        EXPECT_EQ(u.command(), AddinMenuController::kDone) << u.what;
    }
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), QString());
    EXPECT_FALSE(mediator().getPackageProjectPath(packagePath, packageGuid, packageDocType, packageReqType, {}, {}));
    // One message for each of the four rows. The association dialogs worked earlier are forms and
    // do not count as message boxes.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 4);
}

TEST_P(MorvaneAddinMenuCommands, AnElementsProjectIsItsOwnInheritedOrTheUsersChoice) {
    // Inherited from the model: copied onto the element with its names, and onto its package.
    QString elementPath, guid, docType, reqType;
    // Starts empty and is filled only if the command opens the project on its way. Here it has to,
    // and the names checked below are the project's.
    com::LateBound opened;
    EXPECT_EQ(menu->AssociateElementToProject(item(*logOn), elementPath, guid, docType, reqType, opened),
              AddinMenuController::kDone);
    EXPECT_EQ(elementPath, path);
    EXPECT_TRUE(opened);
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), path);
    EXPECT_EQ(value(*logOn, mc::PROJECTNAME), project.get("Name").toString());
    EXPECT_EQ(value(*logOn, mc::DOCUMENTYPE), kUseCaseDocType);
    // The stored text is the type's prefix and its name, joined by a colon and a blank.
    EXPECT_EQ(value(*logOn, mc::REQUIREMENTTYPE), QStringLiteral("UC: Use Case"));
    QString packagePath, packageGuid, packageDocType, packageReqType;
    EXPECT_TRUE(mediator().getPackageProjectPath(packagePath, packageGuid, packageDocType, packageReqType, item(*logOn), {}));
    EXPECT_EQ(packagePath, path);

    // Its own now: given back as stored, the project not opened.
    com::LateBound notOpened;
    // The element carries the tie since the first call, so the stored values are returned and the
    // object passed in stays empty.
    EXPECT_EQ(menu->AssociateElementToProject(item(*logOn), elementPath, guid, docType, reqType, notOpened),
              AddinMenuController::kDone);
    EXPECT_EQ(elementPath, path);
    EXPECT_FALSE(notOpened);

    // Nothing anywhere: the user is asked; No gives no project, Yes the dialog's.
    ASSERT_TRUE(mediator().setModelProjectPath(QString(), QString(), QString(), QString()));
    select(requirements);
    // The first part wrote the tie onto the package as well, so emptying the model alone would
    // leave a project to inherit. The call names no item, which is why the package is selected
    // just before it.
    ASSERT_TRUE(mediator().setPackageProjectPath(QString(), QString(), QString(), QString(), {}));
    select(invoice);
    harness.answerNextMessageBox(kNo, context.text(370));
    // A marker value: the empty string expected after No shows that the command clears its output
    // and does not leave the caller's old value in it.
    elementPath = QStringLiteral("before");
    EXPECT_EQ(menu->AssociateElementToProject(item(*invoice), elementPath, guid, docType, reqType, notOpened),
              AddinMenuController::kNoProject);
    EXPECT_EQ(elementPath, QString());
    // Yes leads from the question to the association dialog, so both answers are queued, in the
    // order in which they are needed.
    harness.answerNextMessageBox(kYes, context.text(370));
    fillDialog(path, kUseCaseDocType);
    EXPECT_EQ(menu->AssociateElementToProject(item(*invoice), elementPath, guid, docType, reqType, opened),
              AddinMenuController::kDone);
    EXPECT_EQ(elementPath, path);
    EXPECT_EQ(guid, projectGuid);
    EXPECT_EQ(value(*invoice, mc::VeltraProjectPath), path);
    EXPECT_EQ(value(*invoice, mc::REQUIREMENTTYPE), QStringLiteral("UC: Use Case"));
    // The project chosen for one element becomes the model's as well, although the model had just
    // been emptied.
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), path);
    EXPECT_EQ(menu->getFileName(path), QFileInfo(path).fileName());
    EXPECT_EQ(menu->getFileName(QStringLiteral("C:\\Projects\\")), QString());
}

TEST_P(MorvaneAddinMenuCommands, ANewDocumentsFileIsOneFileOfTheProjectsFolderWhateverTheName) {
    const QString folder = QFileInfo(path).absolutePath();
    // Two levels above the project's folder, where the name "..\..\x" would lead if it were taken
    // as a path: from /a/b/c to /a.
    const QString outside = QFileInfo(folder + QStringLiteral("/../..")).absoluteFilePath();
    // One name and text for the use case, with the outcome. A refusal is the number of the message
    // expected, and an empty file name means that no file is looked for.
    struct Case {
        const char* what;
        QString name;
        QString text;
        qint32 refusal;    // 0: made
        QString fileName;  // of the new document
        // Works as a flag: any value but 0 means a second box follows the refusal. Its wording is
        // written out in the loop and not looked up by this number.
        qint32 then = 0;   // the message after the refusal
    };
    const QString text = QStringLiteral("The user logs on.");
    // Two ways a name is cut down. With backslashes the last part remains: "..\..\x" gives x.
    // Slashes are dropped and the rest is kept: "a/../../b" gives "a", "..", ".." and "b" in one
    // piece, a....b. A name of just two dots leaves nothing to call a file, so it is refused; so
    // is text made of blanks alone.
    const Case cases[] = {
        {"a name leading out of the folder", QStringLiteral("..\\..\\x"), text, 0, QStringLiteral("x.uc")},
        {"a name with a slash", QStringLiteral("a/../../b"), text, 0, QStringLiteral("a....b.uc")},
        // The repository takes no NUL in a requirement's name: the new document gets none, and
        // is not linked.
        {"a name with NUL", QStringLiteral("Log") + QChar(u'\0') + QStringLiteral("in"), text, 620,
         QStringLiteral("Login.uc"), 640},
        {"a name of 129 characters", QString(129, u'n'), text, 1147, {}},
        {"documentation over 16,000 characters", QStringLiteral("Long"), QString(16001, u't'), 1161, {}},
        {"blank documentation", QStringLiteral("Blank"), QStringLiteral("  "), 1112, {}},
        {"a name giving no file", QStringLiteral(".."), text, 1201, {}},
    };
    select(logOn);
    for (const Case& c : cases) {
        // Takes off the document tied in the previous round. With it still there, the command
        // would deal with the existing link and not with the new name.
        mediator().clearElementMapping(item(*logOn), false);
        setNameAndText(*logOn, c.name, c.text);
        // The message quotes at most 64 characters of the name, so the name of 129 letters appears
        // in it as 64.
        if (c.refusal)
            harness.answerNextMessageBox(kOk, context.text(c.refusal, c.name.left(64)));
        if (c.then)
            harness.answerNextMessageBox(kOk, QStringLiteral("The new document could not be found in the project."));
        // Any boxes are answered inside this call, which is why the answers are queued above it,
        // the refusal first and its follow-up second.
        const int16_t made = menu->NewDocument();
        EXPECT_EQ(made, c.refusal ? AddinMenuController::kFalse : AddinMenuController::kTrue) << c.what;
        // Also true for the name with NUL, which is refused and yet has a file name; for that row
        // this is the one check made on disk.
        if (!c.fileName.isEmpty()) {
            EXPECT_FALSE(QFile::exists(QDir(outside).filePath(c.fileName))) << c.what;
        }
        // A refused use case must not be left naming a document. There is then nothing to look up,
        // so the rest of the round is skipped.
        if (c.refusal) {
            EXPECT_EQ(value(*logOn, mc::VELTRADOCUMENTGUID), QString()) << c.what;
            continue;
        }
        // The project object was opened before the document was made, so it is refreshed before it
        // is asked for the new one.
        project.call("Refresh", true);
        const com::LateBound document = project.object("Document", value(*logOn, mc::VELTRADOCUMENTGUID), 7);
        ASSERT_TRUE(document) << c.what;
        const QFileInfo file(document.get("FullPath").toString());
        EXPECT_EQ(file.fileName(), c.fileName) << c.what;
        // Compares the whole folder, so a file in a subfolder would fail as well as one outside.
        EXPECT_EQ(file.absolutePath(), folder) << c.what;
    }
    // Two boxes for the name with NUL and one each for the long name, the long text, the blank
    // text and the name without a file: 2 + 4 = 6. The two documents that are made show none.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 6);
}

TEST_P(MorvaneAddinMenuCommands, TheRequirementPickedInTheBrokersPickerIsLinkedAndShown) {
    const com::LateBound picked = newRequirement(QStringLiteral("Log on"), QStringLiteral("Signs in."));
    const QString tag = picked.get("Tag", 2).toString();
    select(logOn);

    // Cancelled: a use case without associations keeps none.
    scriptPicker(QStringLiteral("cancel"));
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    QStringList seen = pickerSeen();
    // Guards the calls to first() below, which need at least one entry.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), context.text(535, QStringLiteral("Log on")));
    // The record's first entry is the picker's caption and the rest are its rows, hence mid(1).
    // Every row must start with the use-case prefix: requirements of other types are not offered.
    for (const QString& row : seen.mid(1))
        EXPECT_TRUE(row.startsWith(QStringLiteral("UC"))) << row.toStdString();
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), QString());
    EXPECT_EQ(value(*logOn, mc::VELTRAREQUIREMENTID), QString());

    // Picked: linked on both sides, journalled, shown in its properties dialog; the requirement's
    // name and text, which differ from the use case's only in letter case, come back.
    setNameAndText(*logOn, QStringLiteral("LOG ON"), QStringLiteral("SIGNS IN."));
    // The scripted user finds the row by the requirement's tag. The properties dialog follows in
    // the same command, so its answer has to be queued before the call too.
    scriptPicker(QStringLiteral("pick ") + tag, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-reqbrowser.png")));
    QString caption;
    closeProperties(QStringLiteral("cmdOK"), &caption,
                    QStringLiteral("morvaneaddin-frmvozovaperty-associated.png"));
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    const QString guid = picked.get("GUID").toString();
    EXPECT_EQ(value(*logOn, mc::VELTRAREQUIREMENTID), guid);
    EXPECT_EQ(backLinkOf(guid), logOn->uniqueId());
    EXPECT_NE(linkAction(*logOn, guid), nullptr);
    // The caption was read while the dialog was open and still shows the use case's old name. The
    // requirement's "Log on" replaced "LOG ON" only after OK, as the next check shows.
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" LOG ON")));
    EXPECT_EQ(logOn->name(), QStringLiteral("Log on"));
    EXPECT_EQ(item(*logOn)->Documentation(), QStringLiteral("Signs in."));

    // Associated already: no picker, the dialog again.
    forgetPickerSeen();
    closeProperties(QStringLiteral("cmdCancel"));
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    // The record was wiped just before this command, so an empty list means that no picker was
    // opened.
    EXPECT_TRUE(pickerSeen().isEmpty());

    // A design element is no use case: nothing happens.
    select(invoice);
    // The result is kDone here too, the same as after a completed association, so the absence of a
    // picker and of messages is what proves that nothing was done.
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    EXPECT_TRUE(pickerSeen().isEmpty());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    // A document without a requirement: the document goes first (1159), then the picker.
    select(logOn);
    // Removes the requirement tied above. The four values that follow then describe a use case
    // with a document and its project but no requirement.
    mediator().clearElementMapping(item(*logOn), false);
    const com::LateBound core = project.object("Documents").object("Item", QStringLiteral("Core Requirements"), 3);
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VeltraProjectPath, path));
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAPROJECTGUID, projectGuid));
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTGUID, core.get("GUID").toString()));
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTNAME, core.get("Filename").toString()));
    harness.answerNextMessageBox(kOk, context.text(1159));
    scriptPicker(QStringLiteral("cancel"));
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    EXPECT_FALSE(pickerSeen().isEmpty());
    // The document is dropped before the picker opens, and cancelling the picker does not bring it
    // back; the project path goes with it.
    EXPECT_EQ(value(*logOn, mc::VELTRADOCUMENTGUID), QString());
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), QString());
}

TEST_P(MorvaneAddinMenuCommands, ANewDocumentIsRefusedOrTheUseCaseReTiedByTheLinkItHas) {
    // A requirement that lies inside a document. That document and a second, unrelated one are
    // what the rows below tie the use case to, in matching and conflicting pairs.
    const com::LateBound inDocument =
        project.object("GetRequirement", sample.main().requirements.value(QStringLiteral("SR1")), 1, 2, 0);
    const com::LateBound core = inDocument.object("Document");
    const com::LateBound login = project.object("Documents").object("Item", QStringLiteral("Login Use Case"), 3);
    // An ASSERT inside a lambda leaves just the lambda, and for that the lambda has to return
    // void. An empty requirement is skipped, which leaves the use case with a document alone.
    const auto tieTo = [&](const com::LateBound& document, const com::LateBound& requirement) {
        const MorvaneMediator::Item of = item(*logOn);
        ASSERT_TRUE(of->CreateProperty(mc::VELTRADOCUMENTGUID, document.get("GUID").toString()));
        ASSERT_TRUE(of->CreateProperty(mc::VELTRADOCUMENTNAME, document.get("Filename").toString()));
        if (requirement) {
            ASSERT_TRUE(of->CreateProperty(mc::VELTRAREQUIREMENTID, requirement.get("GUID").toString()));
        }
    };
    // The arrange step is a function because it must run inside the loop, after the mapping has
    // been cleared, and not while the table is being built.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        qint32 message;
        QString documentAfter;  // the use case's document GUID afterwards
    };
    // The requirement decides. If the use case names another document or none, it is tied to the
    // one its requirement lies in: starting from the login document, it ends with the core one. A
    // document without a requirement is dropped.
    const Case cases[] = {
        {"a document but no requirement", [&] { tieTo(core, {}); }, 1155, QString()},
        {"its requirement's document is there", [&] { tieTo(core, inDocument); }, 415, core.get("GUID").toString()},
        {"its requirement lies in another document", [&] { tieTo(login, inDocument); }, 1156,
         core.get("GUID").toString()},
        {"its requirement lies in a document, the use case names none",
         [&] { ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID, inDocument.get("GUID").toString())); },
         1156, core.get("GUID").toString()},
        {"no document type anywhere",
         [&] {
             // This row has to stay last: it takes the document type from the model and the tie
             // from the package, and the loop does not put them back. The requirement type is
             // kept, so the document type is all that is missing from the model's tie.
             ASSERT_TRUE(mediator().setModelProjectPath(path, projectGuid, QString(), reqTypeGuid));
             select(requirements);
             ASSERT_TRUE(mediator().setPackageProjectPath(QString(), QString(), QString(), QString(), {}));
             // Selecting the package was needed for the call above; the command works on the
             // selection, so the use case has to be selected again.
             select(logOn);
         },
         435,
         QString()},
    };
    select(logOn);
    for (const Case& c : cases) {
        mediator().clearElementMapping(item(*logOn), false);
        // The text must not be blank, as blank documentation is refused with a message of its own
        // before a document is made.
        setNameAndText(*logOn, QStringLiteral("Log on"), QStringLiteral("The user logs on."));
        c.arrange();
        harness.answerNextMessageBox(kOk, context.text(c.message, core.get("Name").toString()));
        EXPECT_EQ(menu->NewDocument(), AddinMenuController::kFalse) << c.what;
        EXPECT_EQ(value(*logOn, mc::VELTRADOCUMENTGUID), c.documentAfter) << c.what;
    }
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), QString());
    // No row may get as far as asking the desktop application for a new document; its record of
    // calls would show it.
    EXPECT_FALSE(desktop.calls().contains(QStringLiteral("CreateDocument(")));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 5);
}

TEST_P(MorvaneAddinMenuCommands, OpeningARequirementRepairsItsLinkOrShowsItAndCopiesItBack) {
    const com::LateBound requirement = newRequirement(QStringLiteral("Log on"), QStringLiteral("Signs in."));
    const QString guid = requirement.get("GUID").toString();
    link(*logOn, requirement);
    select(logOn);

    // OK: the requirement's name and text, differing from the use case's in letter case only, are
    // the use case's after the dialog.
    const auto changeRequirement = [&](const QString& name, const QString& text) {
        // Looks the requirement up again at each call, so that the change is made to its present
        // state and not to an object from before the last command.
        const com::LateBound fresh = requirementOf(guid);
        fresh.let("Name", name);
        fresh.let("Text", text);
        fresh.call("Save");
    };
    changeRequirement(QStringLiteral("LOG ON"), QStringLiteral("SIGNS IN."));
    setNameAndText(*logOn, QStringLiteral("Log on"), QStringLiteral("Signs in."));
    closeProperties(QStringLiteral("cmdOK"), nullptr, QStringLiteral("morvaneaddin-frmvozovaperty-opened.png"));
    // The requirement's values win: it holds "LOG ON" and the use case "Log on", and after OK the
    // use case has "LOG ON".
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kTrue);
    EXPECT_EQ(logOn->name(), QStringLiteral("LOG ON"));
    EXPECT_EQ(item(*logOn)->Documentation(), QStringLiteral("SIGNS IN."));
    EXPECT_EQ(value(*logOn, mc::REQUIREMENT), requirementOf(guid).get("Tag", 2).toString());

    // Cancel: shown, nothing copied back, still True.
    changeRequirement(QStringLiteral("Log On"), QStringLiteral("Signs In."));
    closeProperties(QStringLiteral("cmdCancel"));
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kTrue);
    // The requirement is now called "Log On" while the use case keeps "LOG ON" from the step
    // before, which shows that Cancel copied nothing.
    EXPECT_EQ(logOn->name(), QStringLiteral("LOG ON"));

    // A back link naming another element: the link is dropped, no dialog.
    ASSERT_TRUE(modelling::backlink::write(requirementOf(guid), QStringLiteral("{ANOTHER}"),
                                           currentModel()->getFileName(), QStringLiteral("UseCase")));
    harness.answerNextMessageBox(kOk, context.text(1145));
    // No answer is queued for the properties dialog, as the command must end at the message
    // without opening it.
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kFalse);
    EXPECT_EQ(value(*logOn, mc::VELTRAREQUIREMENTID), QString());

    // A requirement that is gone: No to a new one empties the use case's values.
    link(*logOn, requirement);
    // The previous step removed the id, so the use case is linked again first; this then replaces
    // the id with one that leads to no requirement.
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID, QStringLiteral("{00000000-0000-4000-8000-00000000DEAD}")));
    harness.answerNextMessageBox(kNo, context.text(506));
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kFalse);
    EXPECT_EQ(value(*logOn, mc::VELTRAREQUIREMENTID), QString());
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), QString());
}

TEST_P(MorvaneAddinMenuCommands, ADesignElementsRequirementOfAnotherTypeIsReplacedWhenOpened) {
    // Created with the type newRequirement() uses, which is not the fixed type a design element's
    // requirement must have.
    const com::LateBound useCaseType = newRequirement(QStringLiteral("Invoice"));
    const QString old = useCaseType.get("GUID").toString();
    link(*invoice, useCaseType);
    select(invoice);
    closeProperties(QStringLiteral("cmdOK"));
    // False, although the element has a new requirement and the dialog was confirmed: the one it
    // was linked to was replaced and not opened.
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kFalse);
    // This requirement named the element itself, so its back link is removed. Where the back link
    // names another id, synchronisation leaves it as it is.
    EXPECT_EQ(backLinkOf(old), QString());
    const QString now = value(*invoice, mc::VELTRAREQUIREMENTID);
    ASSERT_FALSE(now.isEmpty());
    EXPECT_NE(now, old);
    EXPECT_EQ(requirementOf(now).object("ReqType").get("ReqPrefix").toString(), context.text(1120));
    EXPECT_EQ(backLinkOf(now), invoice->uniqueId());
}

TEST_P(MorvaneAddinMenuCommands, TheDesktopApplicationShowsTheModelsProjectAndTheUseCasesDocument) {
    EXPECT_EQ(menu->OpenVeltra(), AddinMenuController::kTrue);
    EXPECT_EQ(desktop.currentProjectPath(), path);

    // A use case tied to a requirement in a document opens that document at it in the desktop application.
    select(logOn);
    const com::LateBound inDocument =
        project.object("GetRequirement", sample.main().requirements.value(QStringLiteral("SR1")), 1, 2, 0);
    // The rest of the test depends on this: a requirement outside a document would have no
    // document to open.
    ASSERT_TRUE(inDocument.get("IsDocBased").toBool());
    // Name and text are made equal to the requirement's, so there is no difference between the two
    // for the command to deal with.
    setNameAndText(*logOn, inDocument.get("Name").toString(), inDocument.get("Text").toString());
    const com::LateBound document = inDocument.object("Document");
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID, inDocument.get("GUID").toString()));
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTGUID, document.get("GUID").toString()));
    ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTNAME, document.get("Filename").toString()));
    // The document's side of the tie. The use case's id becomes the key of an item in the
    // document, and the check after the untying looks for that key.
    modelling::backlink::addDocumentLink(document, currentModel()->getFileName(), logOn->uniqueId());
    EXPECT_EQ(menu->ProcessOpenDocument({}, item(*logOn)), VeltraMediator::kDone);
    EXPECT_TRUE(desktop.calls().contains(QStringLiteral("openDocument(")));

    // Untied: the document's back link goes, the use case keeps its requirement's project values.
    const QString documentGuid = value(*logOn, mc::VELTRADOCUMENTGUID);
    select(logOn);
    harness.answerNextMessageBox(kOk, context.text(390));
    EXPECT_EQ(menu->disassociateDoc({}, false, {}), AddinMenuController::kTrue);
    EXPECT_EQ(value(*logOn, mc::VELTRADOCUMENTGUID), QString());
    // The test did not write this path onto the use case itself; the commands did, and untying the
    // document must leave it there.
    EXPECT_EQ(value(*logOn, mc::VeltraProjectPath), path);
    // The object dates from before the untying, so it is refreshed before its items are read.
    document.call("Refresh");
    const com::LateBound items = document.object("CalderItems");
    // Positions start at 1 and include the count. A document without items passes without a single
    // round.
    for (int32_t position = 1; position <= items.get("Count").toLong(); ++position)
        EXPECT_NE(items.object("Item", position, 2).get("ItemKey").toString(), logOn->uniqueId());

    // Without a document there is nothing to open.
    harness.answerNextMessageBox(kOk, context.text(600));
    // The result equals that of a document that was opened; the message is what tells the two
    // apart.
    EXPECT_EQ(menu->ProcessOpenDocument({}, item(*logOn)), VeltraMediator::kDone);
}

// Letters beyond ASCII and blanks in a use case's name, the project's folder and file and the
// model's folder and file, through the association, document, requirement and opening commands:
// kept whole in the model (and its saved file), the project's rows and the names on disk.
TEST_P(MorvaneAddinMenuCommands, NamesAndPathsBeyondAsciiAreKeptWhole) {
    const QString projectFolder = QDir(sample.folder()).filePath(QStringLiteral("Projekte für Käufer €"));
    const QString projectFile = projectFolder + QStringLiteral("/Käufer Projekt.vls");
    ASSERT_TRUE(QDir().mkpath(projectFolder));
    // The copy is still the same project: its GUID is unchanged, and documents made through it can
    // be found with the project object opened from the original path. The tests below rely on
    // both.
    ASSERT_TRUE(QFile::copy(path, projectFile));
    ASSERT_TRUE(QFile::copy(QDir(sample.folder()).filePath(QStringLiteral("Sample.vll")),
                            projectFolder + QStringLiteral("/Sample.vll")));
    const QString modelFile = folder + QStringLiteral("/Modelle für Käufer/Kasse € Modell.mdx");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(modelFile).absolutePath()));
    // Done before the first command, because the model's file name goes into the back links that
    // are compared with it further down.
    user->saveAs(*model, modelFile);
    ASSERT_EQ(currentModel()->getFileName(), modelFile);

    // The model tied to the project through the dialog.
    ASSERT_TRUE(mediator().setModelProjectPath(QString(), QString(), QString(), QString()));
    fillDialog(projectFile, kUseCaseDocType);
    EXPECT_EQ(menu->AssociateProject(true, false), AddinMenuController::kDone);
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), projectFile);
    EXPECT_EQ(modelValue(mc::VELTRAPROJECTGUID), projectGuid);

    // A use case's document: its name is the document's name and file name.
    const QString name = QStringLiteral("Anmeldung für Käufer €");
    const QString text = QStringLiteral("Der Käufer meldet sich an: «Grüße».");
    select(logOn);
    setNameAndText(*logOn, name, text);
    EXPECT_EQ(menu->NewDocument(), AddinMenuController::kTrue);
    // On failure the prompts that were shown are printed, since an unexpected box would otherwise
    // say little about its cause.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty()) << shownPrompts().join(u'|').toStdString();
    EXPECT_EQ(desktop.currentProjectPath(), projectFile);
    const QString documentGuid = value(*logOn, mc::VELTRADOCUMENTGUID);
    // Fatal, because the lookups by this GUID below would mean nothing with an empty one.
    ASSERT_FALSE(documentGuid.isEmpty());
    project.call("Refresh", true);
    const com::LateBound document = project.object("Document", documentGuid, 7);
    ASSERT_TRUE(document);
    const QString extension = document.get("FileExtension").toString();
    const QString documentFile = projectFolder + u'/' + name + u'.' + extension;
    EXPECT_EQ(document.get("Name").toString(), name);
    EXPECT_EQ(document.get("FullPath").toString(), documentFile);
    // Reads the stored row directly, so that damage to the letters cannot be hidden by the object
    // that wrote them also reading them back.
    const repository::ResultSet row = sample.mainDatabase().run(
        QStringLiteral("SELECT NAME, FILENAME, FILEDIRECTORY FROM VLDOCUMENTS WHERE VLGUID = ?"), {documentGuid});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.at(0, 0).toString(), name);
    // The stored file name has no extension, unlike the full path checked above, which ends with
    // it.
    EXPECT_EQ(row.at(0, 1).toString(), name);
    // Cleaning the path removes a closing separator, so the folder compares equal whether or not
    // it was stored with one.
    EXPECT_EQ(QDir::cleanPath(row.at(0, 2).toString()), projectFolder);
    // NewDocument() also made a requirement and tied the use case to it, with the use case's name
    // and text.
    const com::LateBound made = requirementOf(value(*logOn, mc::VELTRAREQUIREMENTID));
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), name);
    EXPECT_EQ(made.get("Text").toString(), text);
    // The back link holds the model's path in the form uncOf() gives, so the plain file name has
    // to be converted before the two can match.
    EXPECT_EQ(modelling::backlink::read(made, modelling::backlink::kModelPath, 30), formparts::uncOf(modelFile));
    EXPECT_EQ(value(*logOn, mc::DOCUMENT_), name);
    QStringList externalDocuments;
    const auto documents = item(*logOn)->ExternalDocuments();
    // This collection counts from 1, and the last position is the count itself.
    for (int16_t at = 1; at <= documents->count(); ++at)
        externalDocuments.append(documents->GetAt(at)->Path());
    EXPECT_TRUE(externalDocuments.contains(documentFile)) << externalDocuments.join(u'|').toStdString();

    // Another use case's requirement picked in the broker's picker and opened: the picker's
    // caption and the requirement's changed name come across whole.
    const QString second = QStringLiteral("Bestellung für Käufer €");
    const com::LateBound picked = newRequirement(second, QStringLiteral("Der Käufer bestellt."));
    const QString pickedGuid = picked.get("GUID").toString();
    select(secondUseCase);
    // Gives the use case the same name and text as the requirement, so that linking them raises no
    // question about differences.
    setNameAndText(*secondUseCase, second, QStringLiteral("Der Käufer bestellt."));
    scriptPicker(QStringLiteral("pick ") + picked.get("Tag", 2).toString());
    QString caption;
    closeProperties(QStringLiteral("cmdOK"), &caption);
    EXPECT_EQ(menu->AssociateRequirement(), AddinMenuController::kDone);
    const QStringList seen = pickerSeen();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), context.text(535, second));
    EXPECT_TRUE(caption.endsWith(u' ' + second)) << caption.toStdString();
    EXPECT_EQ(value(*secondUseCase, mc::VELTRAREQUIREMENTID), pickedGuid);
    EXPECT_EQ(backLinkOf(pickedGuid), secondUseCase->uniqueId());
    EXPECT_EQ(value(*secondUseCase, mc::VeltraProjectPath), projectFile);
    // Another letter case only (beyond ASCII too): taken over without a question.
    const QString renamed = second.toUpper();
    // Pins down what the rename is: ü and ä become Ü and Ä and the euro sign stays. If the
    // conversion left them alone, the comparison below would test ASCII letters only.
    ASSERT_EQ(renamed, QStringLiteral("BESTELLUNG FÜR KÄUFER €"));
    const com::LateBound fresh = requirementOf(pickedGuid);
    fresh.let("Name", renamed);
    fresh.call("Save");
    closeProperties(QStringLiteral("cmdOK"));
    // No message box answer is queued: a comparison that ignored letter case for ASCII alone would
    // see two different names here and ask.
    EXPECT_EQ(menu->OpenRequirement(), AddinMenuController::kTrue);
    EXPECT_EQ(secondUseCase->name(), renamed);

    // The saved model file (UTF-8 XML) reads back with them whole.
    user->save(*model);
    QFile saved(modelFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readLine().contains(R"(encoding="UTF-8")"));
    // A second model built from the file, so the checks below see what was saved and not what is
    // still in memory.
    const std::unique_ptr<morvane::Model> read = morvane::readModelFile(modelFile);
    const morvane::Element& readRequirements = morvane::testing::child(read->root(), QStringLiteral("Requirements"));
    // Finding the element by its new name is itself a check that the name was saved whole.
    const morvane::Element& readLogOn = morvane::testing::child(readRequirements, name);
    EXPECT_EQ(readLogOn.taggedValue(QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VeltraProjectPath)), projectFile);
    EXPECT_EQ(readLogOn.taggedValue(QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRADOCUMENTNAME)),
              value(*logOn, mc::VELTRADOCUMENTNAME));
    EXPECT_EQ(read->root().taggedValue(QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VeltraProjectPath)), projectFile);
    // The renamed use case lies one package deeper, in "Inner", and is found by the upper-case
    // name it took from its requirement.
    EXPECT_EQ(morvane::testing::child(morvane::testing::child(readRequirements, QStringLiteral("Inner")), renamed)
                  .taggedValue(QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRAREQUIREMENTID)),
              pickedGuid);
}

// Runs each test on both engines. The empty prefix leaves the suite's name as it is, and the
// engine's label ends the test's name.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinMenuCommands, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace morvaneaddin
