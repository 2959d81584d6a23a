// The use-case association window and the new-use-case windows over the model side and the
// sample projects of both engines. Requirement mode associates through the repository mediator;
// document mode through it too, with the desktop application started, and recorded where a
// document's rows cannot hold the case.
#include "morvanemediatorfixture.h"

#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "frmusecaselist.h"
#include "repositoryassociation.h"
#include "usecaseassociation.h"
#include "addinregistrycontroller.h"
#include "testing/desktopprocess.h"

#include "com/activation.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/listbox.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/userwindowdirectory.h"
#include "win/registry.h"
#include "win/path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvaneaddin {
namespace {

using repository::Engine;

// These have the values of the Win32 results IDOK, IDYES and IDNO and are handed to the harness as
// answers to message boxes.
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
const QString kList = QStringLiteral("frmUseCaseList");
const QString kNewUseCase = QStringLiteral("frmNewUseCase");
const QString kNewByRequirement = QStringLiteral("frmNewUCByReq");

// The repository side's part as the windows call it: recorded; an associated use case gets the
// requirement's GUID, so the tree no longer offers it.
class RecordedAssociation final : public UseCaseAssociation {
public:
    // Besides recording the call, this writes the requirement's GUID to the use case as the real
    // link would, but sets nothing on the requirement's side.
    bool AssociateReq(QString sProjPath, com::LateBound& oReq, const Item& oUseCase, bool bProjectMapping) override {
        calls.append(QStringLiteral("AssociateReq %1 %2 %3").arg(sProjPath, oUseCase->Name()).arg(bProjectMapping));
        oUseCase->CreateProperty(vlmorvaneconduit::VELTRAREQUIREMENTID, oReq.get("GUID").toString());
        return true;
    }
    // Records the call and leaves the use case untouched, unlike AssociateReq. A call without a
    // requirement ends in "none", and a false bCreateReq is recorded as 0.
    bool AssociateUseCaseToDoc(const com::LateBound& oDocument, const Item& oUseCase, bool bCreateReq,
                               const com::LateBound& oReq) override {
        calls.append(QStringLiteral("AssociateUseCaseToDoc %1 %2 %3 %4")
                         .arg(oDocument.get("Name").toString(), oUseCase->Name())
                         .arg(bCreateReq)
                         .arg(oReq ? oReq.get("GUID").toString() : QStringLiteral("none")));
        return true;
    }
    bool AssociateDocSilent(const QString&, const Item& oUseCase, const com::LateBound&) override {
        calls.append(QStringLiteral("AssociateDocSilent ") + oUseCase->Name());
        return true;
    }
    bool disassociateDoc(const Item& oUseCase, bool bSilent, const com::LateBound&) override {
        calls.append(QStringLiteral("disassociateDoc %1 %2").arg(oUseCase->Name()).arg(bSilent));
        return true;
    }
    // A test steers this answer through rows: with an empty list the document counts as having no
    // unmapped requirements.
    bool UnMappedReqsInDoc(const com::LateBound&) override { return !rows.isEmpty(); }
    // Each row reads "Tag: Text" and carries the requirement's key as item data. Rows are appended
    // in the order of the list, which lets a test select requirements by position.
    bool LoadUnMappedReqsInList(const com::LateBound&, ui::ListBox& oListBox) override {
        for (const com::LateBound& requirement : rows) {
            const int row = oListBox.addItem(requirement.get("Tag", 2).toString() + QStringLiteral(": ") +
                                             requirement.get("Text").toString());
            oListBox.setItemData(row, requirement.get("Key").toLong());
        }
        return true;
    }
    QString getMorvaneModelFromRePo(const com::LateBound&) override { return listedModel; }

    QStringList calls;
    QList<com::LateBound> rows;
    QString listedModel;
};

class MorvaneAddinUseCaseWindows : public MorvaneAddinModelRepository {
protected:
    // The base fixture is set up first; the Files object is needed by unc() only.
    void SetUp() override {
        MorvaneAddinModelRepository::SetUp();
        files = com::LateBound(com::createObject(u"VlGeneralServices.Files"));
    }
    // The window opened for the requirement (or the document), as the requests open it.
    void open(frmUseCaseList& window, const com::LateBound& requirement, const com::LateBound& document) {
        // The two handles decide the mode, so they are set before load(). Tests pass an empty
        // handle for the one that does not apply, and a filled m_oDocument means document mode.
        window.m_oRequirement = requirement;
        window.m_oDocument = document;
        window.load();
        window.setCaption(context.text(document ? 910 : 920));
        window.LoadMorvaneModelName();
        // Apply starts out disabled, so a test can show that typing is what enables it.
        window.cmdApply().setEnabled(false);
    }
    // Only the texts are returned, in the tree's order and without their level, so a check by name
    // says nothing about where the node sits.
    QStringList nodes(ui::TreeView& tree) {
        QStringList shown;
        for (const ui::TreeNode& node : tree.nodes())
            shown.append(node.text());
        return shown;
    }
    // Picks the first node with this text. Selecting it in code is no mouse click, so nodeClick is
    // emitted by hand to run the window's reaction. The function returns right after that, so the
    // loop does not go on over nodes the reaction may have changed.
    void choose(ui::TreeView& tree, const QString& text) {
        for (ui::TreeNode node : tree.nodes()) {
            if (node.text() == text) {
                node.setSelected(true);
                Q_EMIT tree.nodeClick(node);
                return;
            }
        }
        // This marks the test as failed but does not stop it; the following steps run with the
        // earlier selection.
        ADD_FAILURE() << "no node " << text.toStdString();
    }
    QString unc(const QString& path) { return files.call("TranslatePathToUNC", path).toString(); }
    com::LateBound document() { return project.object("Documents").object("Item", 1, 2); }
    // A copy of the sample model in a folder of its own, as given.
    QString modelCopy(const QString& folderName, bool withProfile) {
        // The file is called other.mdx in every folder, so copies are told apart by folder name
        // alone and the text box shows "other" for each.
        const QString target = testing_env::freshFolder(folderName) + QStringLiteral("/other.mdx");
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        // Has to happen before the file is written, since the copy on disk is what the window
        // opens.
        if (!withProfile)
            built->setAppliedProfiles(QString());
        morvane::writeModelFile(*built, target);
        return target;
    }

    // The next name-conflict window: the use case's name kept, with that text.
    void keepUseCaseName(const QString& name, const QString& text = QStringLiteral("Settled text.")) {
        // Only registers the handler, so it must be called before the click that brings the window
        // up. Name and text are captured by value because the handler runs after this function has
        // returned.
        harness.whenShown(QStringLiteral("frmResolveName"), [this, name, text](ui::Form& form) {
            harness.click(form, QStringLiteral("optOther"));
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherName"))->setText(name);
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherText"))->setText(text);
            harness.click(form, QStringLiteral("cmdOk"));
        });
    }
    // The requirement's link to the use case, on both sides.
    void expectLinked(const com::LateBound& requirement, const MorvaneMediator::Item& useCase) {
        // The link is checked from both ends: the requirement's GUID stored on the use case, and
        // the use case's ID found from the requirement. A link written on one side only fails
        // here.
        EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRAREQUIREMENTID), requirement.get("GUID").toString());
        EXPECT_EQ(context.g_oVeltraMediator->ElementIDFromReq(requirement), useCase->GetUniqueID());
    }

    // Tests choose between the two: association records calls and keeps the repository out of it,
    // while repository does the real work on both sides.
    RecordedAssociation association;
    RepositoryAssociation repository{context};
    com::LateBound files;
};

TEST_P(MorvaneAddinUseCaseWindows, RequirementModeShowsTheModelAndAssociates) {
    // Sets the lowest bit of FLAGS and keeps the others, so 4 becomes 5 and 5 stays 5. It runs
    // before the window is opened.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    frmUseCaseList window(context, repository);
    const com::LateBound requirement = useCaseRequirement();
    open(window, requirement, {});
    // The box holds the name of the model's root element, not the path of its file.
    EXPECT_EQ(window.txtCalderModel().text(), model->root().name());
    EXPECT_TRUE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdCreate"))->isEnabled());
    EXPECT_TRUE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdRefresh"))->isEnabled());
    EXPECT_FALSE(window.cmdApply().isEnabled());
    // Nothing is chosen yet, so there is nothing to associate.
    EXPECT_FALSE(window.cmdAssociate().isEnabled());
    // The caption joins two texts, the second with the model's name filled in. Document mode
    // differs in the first one, 900 instead of 901.
    EXPECT_EQ(window.Frame2().caption(), context.text(901) + u' ' + context.text(905, model->root().name()));
    EXPECT_TRUE(nodes(window.TreeUseCases()).contains(QStringLiteral("Log on")));
    EXPECT_TRUE(nodes(window.TreeUseCases()).contains(QStringLiteral("Sign up")));

    // The steps run while the window is up modally, and the checks after the call see the state
    // once it has closed.
    harness.runModal(window, [&](ui::Form& form) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmusecaselist-requirement.png"))));
        choose(window.TreeUseCases(), QStringLiteral("Inner"));
        // A package can be selected but not associated; only choosing a use case switches the
        // button on.
        EXPECT_FALSE(window.cmdAssociate().isEnabled());
        choose(window.TreeUseCases(), QStringLiteral("Log on"));
        // Inside a lambda a failed ASSERT leaves only the lambda, not the whole test.
        ASSERT_TRUE(window.cmdAssociate().isEnabled());
        keepUseCaseName(QStringLiteral("Log on"));
        // The answers must be in place before the click, because the whole exchange, conflict
        // window and confirmation included, runs within it.
        harness.answerNextMessageBox(kOk, context.text(965, QStringLiteral("Log on")));
        harness.click(form, QStringLiteral("cmdAssociate"));
    });
    // A successful association closes the window by itself, without Cancel.
    EXPECT_FALSE(window.isVisible());
    expectLinked(requirement, itemOf(*model, *logOn));
    // The use case stores the project's path in its UNC form, so the expected value goes through
    // the same translation.
    EXPECT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VeltraProjectPath), unc(path));

    // Refreshed, the associated use case is no longer offered.
    frmUseCaseList again(context, repository);
    open(again, requirement, {});
    // The link written by the first window is what takes "Log on" out of the second one's tree.
    EXPECT_FALSE(nodes(again.TreeUseCases()).contains(QStringLiteral("Log on")));
}

TEST_P(MorvaneAddinUseCaseWindows, ApplyRefusesWhatIsNoUsableModelAndTakesAnother) {
    // The recording association is enough here, since only the choice of a model is tested.
    frmUseCaseList window(context, association);
    open(window, useCaseRequirement(), {});
    harness.runModal(window, [&](ui::Form& form) {
        // Typing enables Apply; without Browse it does nothing.
        harness.type(form, QStringLiteral("txtCalderModel"), QStringLiteral("x"));
        EXPECT_TRUE(window.cmdApply().isEnabled());
        harness.click(form, QStringLiteral("cmdApply"));
        // No answer was queued, and no message box may have appeared.
        EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

        // Browse: the dialog's settings, the box cut before the first dot.
        const QString bare = modelCopy(QStringLiteral("bare"), false);
        // The file dialog's answer is queued before the click, just like those for message boxes.
        harness.services().fileOpen().answer(bare);
        harness.click(form, QStringLiteral("cmdBrowse"));
        // The last request is the one Browse has just made.
        const ui::FileOpenRequest request = harness.services().fileOpen().requests().back();
        EXPECT_EQ(request.filterIndex, 2);
        EXPECT_EQ(request.filter, context.text(148) + QStringLiteral("|*.mdx|"));
        EXPECT_EQ(request.title, context.text(141));
        // The file other.mdx appears as "other"; the folder is dropped as well.
        EXPECT_EQ(window.txtCalderModel().text(), QStringLiteral("other"));
        // No profile: 1146.
        harness.answerNextMessageBox(kOk, context.text(1146));
        harness.click(form, QStringLiteral("cmdApply"));
        // Apply stays enabled after a refusal, so the user can choose another file and try again.
        EXPECT_TRUE(window.cmdApply().isEnabled());

        // A path that is no model: 925.
        harness.services().fileOpen().answer(QFileInfo(bare).absolutePath() + QStringLiteral("/missing.mdx"));
        harness.click(form, QStringLiteral("cmdBrowse"));
        harness.services().fileOpen().cancel();  // the lookup's own dialog
        // The file was never written, so the lookup fails after its own dialog is cancelled, and
        // the message follows.
        harness.answerNextMessageBox(kOk, context.text(925));
        harness.click(form, QStringLiteral("cmdApply"));

        // A usable model: its tree, Apply done.
        const QString usable = modelCopy(QStringLiteral("usable"), true);
        harness.services().fileOpen().answer(usable);
        harness.click(form, QStringLiteral("cmdBrowse"));
        harness.click(form, QStringLiteral("cmdApply"));
        // Apply switches itself off only after the model has been taken over.
        EXPECT_FALSE(window.cmdApply().isEnabled());
        EXPECT_EQ(currentModel()->getFileName(), win::Path::normalize(usable));
        // "Inner" can be chosen in the first model's tree, as the requirement test does. Its
        // absence shows that the tree was filled again from the new model.
        EXPECT_FALSE(nodes(window.TreeUseCases()).contains(QStringLiteral("Inner")));
        // Apply leaves the window open, so it has to be closed here for the modal run to end.
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_P(MorvaneAddinUseCaseWindows, CreateForTheRequirementInTheChosenPackage) {
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    frmUseCaseList window(context, repository);
    const com::LateBound requirement = useCaseRequirement();
    open(window, requirement, {});
    // Registered before the list window runs, because cmdCreate opens this window from inside it.
    // The conflict window and the confirmation then nest one level deeper.
    harness.whenShown(kNewUseCase, [&](ui::Form& form) {
        // The cast relies on the handler being registered for this window's name.
        auto& created = static_cast<frmNewUseCase&>(form);
        // The requirement's name is the suggested name for the new use case.
        EXPECT_EQ(created.txtUseCaseName().text(), requirement.get("Name").toString());
        // The requirement already exists in this mode, so the choice to create one is not offered.
        EXPECT_FALSE(created.chkReqCreate().isVisible());
        // The node chosen below is the use case "Pay", and the window is preset to the package
        // that holds it, both by name and by ID.
        EXPECT_EQ(created.cboPackage().text(), QStringLiteral("Deep"));
        EXPECT_EQ(created.m_sPackageId, morvane::testing::child(*inner, QStringLiteral("Deep")).uniqueId());
        // Both engines would write the same picture file, so one of them is enough.
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(
                form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmnewusecase.png"))));
        }
        // 129 characters and blanks: no OK.
        created.txtUseCaseName().setText(QString(129, u'n'));
        EXPECT_FALSE(harness.find<ui::CommandButton>(form, QStringLiteral("cmdOk"))->isEnabled());
        // A name of blanks alone counts as no name.
        created.txtUseCaseName().setText(QStringLiteral("   "));
        EXPECT_FALSE(harness.find<ui::CommandButton>(form, QStringLiteral("cmdOk"))->isEnabled());
        // The blanks around the name are dropped: " Pay twice " becomes "Pay twice", the name that
        // the confirmation and the search below expect.
        created.txtUseCaseName().setText(QStringLiteral(" Pay twice "));
        // Passing the requirement's own text keeps it unchanged, which the check of the
        // documentation below depends on.
        keepUseCaseName(QStringLiteral("Pay twice"), requirement.get("Text").toString());
        harness.answerNextMessageBox(kOk, context.text(966, QStringLiteral("Pay twice")));
        harness.click(form, QStringLiteral("cmdOk"));
    });
    harness.runModal(window, [&](ui::Form&) {
        // A use case's node passes its package.
        choose(window.TreeUseCases(), QStringLiteral("Pay"));
        harness.click(window, QStringLiteral("cmdCreate"));
    });
    EXPECT_FALSE(window.isVisible());
    // Looks among the use cases of the package that holds "Pay". Positions run from 1 up to and
    // including count(). If the name is missing, the empty item is caught by the ASSERT before it
    // is used.
    const MorvaneMediator::Item made = [&] {
        const auto useCases = itemOf(*model, *deepUseCase)->ParentPackage()->UseCases();
        for (int16_t i = 1; i <= useCases->count(); ++i)
            if (useCases->GetAt(i)->Name() == QStringLiteral("Pay twice"))
                return useCases->GetAt(i);
        return MorvaneMediator::Item();
    }();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Documentation(), requirement.get("Text").toString());
    expectLinked(requirement, made);
}

TEST_P(MorvaneAddinUseCaseWindows, DocumentModeCreatesFromRequirementsOfAnyName) {
    const com::LateBound doc = document();
    ASSERT_TRUE(doc);
    com::LateBound textOnly;
    // A requirement with an empty name and a text only, to show where the use case's name comes
    // from in that case.
    ASSERT_TRUE(context.g_oVeltraMediator->createVeltraRequirementForNewDoc(QString(), QStringLiteral("Only a text"),
                                                                          QStringLiteral("Use Case"), project, textOnly));
    const com::LateBound named = useCaseRequirement();
    // The order matters: it sets the rows' positions in the list and the order of the recorded
    // calls.
    association.rows = {named, textOnly};

    frmUseCaseList window(context, association);
    open(window, {}, doc);
    EXPECT_EQ(window.Frame2().caption(), context.text(900) + u' ' + context.text(905, model->root().name()));
    harness.whenShown(kNewByRequirement, [&](ui::Form& form) {
        auto& byRequirement = static_cast<frmNewUCByReq&>(form);
        // Checked with ASSERT because rows 0 and 1 are selected below.
        ASSERT_EQ(byRequirement.lstReqs().listCount(), 2);
        // The package comes from the node chosen in the list window; this handler runs after that
        // choice, although it is written before it.
        EXPECT_EQ(byRequirement.cboPackage().text(), QStringLiteral("Requirements"));
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(
                form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmnewucbyreq.png"))));
        }
        byRequirement.lstReqs().setSelected(0, true);
        // Several rows may be selected at once, and each selected one becomes a use case of its
        // own.
        byRequirement.lstReqs().setSelected(1, true);
        harness.click(form, QStringLiteral("cmdOk"));
    });
    harness.runModal(window, [&](ui::Form& form) {
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(
                form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmusecaselist-document.png"))));
        }
        choose(window.TreeUseCases(), QStringLiteral("Requirements"));
        // Yes leads to the list of the document's requirements. No leads to the window for a
        // single use case, as the repository test shows.
        harness.answerNextMessageBox(kYes, doc.get("Name").toString());
        harness.click(form, QStringLiteral("cmdCreate"));
    });
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(association.calls.size(), 2);
    // The 0 stands for bCreateReq: the requirement comes from the row, so no new one is asked for.
    // The record ends in that requirement's GUID.
    EXPECT_EQ(association.calls[0], QStringLiteral("AssociateUseCaseToDoc %1 %2 0 %3")
                                        .arg(doc.get("Name").toString(), named.get("Name").toString(),
                                             named.get("GUID").toString()));
    // A requirement without a name: the use case is named after its row's text, no documentation.
    EXPECT_EQ(association.calls[1], QStringLiteral("AssociateUseCaseToDoc %1 Only a text 0 %2")
                                        .arg(doc.get("Name").toString(), textOnly.get("GUID").toString()));
}

// Document mode through the repository mediator, which opens the project in the desktop application.
class MorvaneAddinUseCaseDocuments : public MorvaneAddinUseCaseWindows {
protected:
    // The base fixture comes first. If the application does not start, the ASSERT leaves SetUp,
    // and GoogleTest skips the test body but still calls TearDown.
    void SetUp() override {
        MorvaneAddinUseCaseWindows::SetUp();
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        ASSERT_TRUE(desktop.start(QStringLiteral(VL_DESKTOP_PATH)));
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("admin"));
    }
    // Runs in the reverse order of SetUp: the started process is stopped before the base fixture
    // takes down what it set up.
    void TearDown() override {
        desktop.stop();
        MorvaneAddinUseCaseWindows::TearDown();
    }
    // The use case tied to the document on the model side, and the document's link back to it.
    void expectTiedToDocument(const com::LateBound& doc, const MorvaneMediator::Item& useCase) {
        // The use case must carry the document's GUID and name as well as the project's GUID.
        EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID), doc.get("GUID").toString());
        EXPECT_EQ(useCase->GetPropertyValue(mc::DOCUMENT_), doc.get("Name").toString());
        EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRAPROJECTGUID), project.get("GUID").toString());
        // The document object was fetched before the link was made, so it is refreshed before its
        // items are asked for the use case's ID.
        doc.call("Refresh");
        EXPECT_TRUE(doc.object("CalderItems").object("Item", useCase->GetUniqueID(), 1));
    }
    // Looks directly below "Requirements" only, the package chosen in these tests, and has to be
    // called after the window has made the use case.
    MorvaneMediator::Item useCaseNamed(const QString& name) {
        const morvane::Element& requirements = morvane::testing::child(model->root(), QStringLiteral("Requirements"));
        return itemOf(*model, morvane::testing::child(requirements, name));
    }

    DesktopProcess desktop;
};

TEST_P(MorvaneAddinUseCaseDocuments, RowsAndTheSingleUseCaseAreTiedToTheDocumentOnBothSides) {
    const com::LateBound doc = document();
    ASSERT_TRUE(doc);
    // Filled inside the window's handler and read after the modal run, so they are declared
    // outside both.
    QString rowName, rowGuid;
    frmUseCaseList window(context, repository);
    open(window, {}, doc);
    harness.whenShown(kNewByRequirement, [&](ui::Form& form) {
        auto& byRequirement = static_cast<frmNewUCByReq&>(form);
        ASSERT_GT(byRequirement.lstReqs().listCount(), 0);
        // The row's item data is the requirement's key. Looking it up in the project gives the
        // real name and GUID, which the row's text does not show separately.
        const com::LateBound row =
            project.object("GetRequirement", byRequirement.lstReqs().itemData(0), 1, 2, 0);
        rowName = row.get("Name").toString();
        rowGuid = row.get("GUID").toString();
        byRequirement.lstReqs().setSelected(0, true);
        harness.click(form, QStringLiteral("cmdOk"));
    });
    harness.runModal(window, [&](ui::Form& form) {
        choose(window.TreeUseCases(), QStringLiteral("Requirements"));
        harness.answerNextMessageBox(kYes, doc.get("Name").toString());
        harness.click(form, QStringLiteral("cmdCreate"));
    });
    // Still empty if the handler never ran or left early at its ASSERT; the search by name below
    // would then make no sense.
    ASSERT_FALSE(rowName.isEmpty());
    const MorvaneMediator::Item fromRow = useCaseNamed(rowName);
    expectTiedToDocument(doc, fromRow);
    // A use case made from a row is tied to that row's requirement as well as to the document.
    EXPECT_EQ(fromRow->GetPropertyValue(mc::VELTRAREQUIREMENTID), rowGuid);
    // The application must have ended up with the sample project open, not just running.
    EXPECT_EQ(desktop.currentProjectPath(), sample.mainPath());

    // No: one use case named after the document, without a new requirement when the box is cleared.
    frmUseCaseList single(context, repository);
    // A second window is needed because the first one closed after its work was done.
    open(single, {}, doc);
    harness.whenShown(kNewUseCase, [&](ui::Form& form) {
        // The box is ticked when the window opens, so one click clears it.
        harness.click(form, QStringLiteral("chkReqCreate"));
        harness.answerNextMessageBox(kOk);
        harness.click(form, QStringLiteral("cmdOk"));
    });
    harness.runModal(single, [&](ui::Form& form) {
        choose(single.TreeUseCases(), QStringLiteral("Requirements"));
        // No asks for one use case for the whole document, so the list of requirements does not
        // come up.
        harness.answerNextMessageBox(kNo);
        harness.click(form, QStringLiteral("cmdCreate"));
    });
    const MorvaneMediator::Item named = useCaseNamed(doc.get("Name").toString());
    expectTiedToDocument(doc, named);
    // The link to the document stands alone here: with the box cleared, no requirement is recorded
    // on the use case.
    EXPECT_TRUE(named->GetPropertyValue(mc::VELTRAREQUIREMENTID).isEmpty());
}

// Tests of a parameterized suite run only for the suite named here, so the derived fixture needs
// its own list of engines and does not repeat the base fixture's tests.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinUseCaseDocuments, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

TEST_P(MorvaneAddinUseCaseWindows, PackageListsAndAnEmptyChoice) {
    // "Inner" holds an element of another project: not listed; the preselection falls back to the
    // first entry.
    mc::Ptr<mc::IMorvaneItem> signUp = itemOf(*model, *secondUseCase);
    // The property marks the use case as associated, and the two on its package name a project
    // other than the one that is open.
    signUp->CreateProperty(mc::VELTRAREQUIREMENTID, QStringLiteral("{R}"));
    ASSERT_TRUE(signUp->ParentPackage()->CreateProperty(mc::VeltraProjectPath, QStringLiteral("/other.vls")));
    ASSERT_TRUE(signUp->ParentPackage()->CreateProperty(mc::VELTRAPROJECTGUID, QStringLiteral("{OTHER}")));
    frmNewUseCase created(context, association);
    // The window is opened here without the list window, so the test sets the members itself,
    // before load().
    created.m_oRequirement = useCaseRequirement();
    // Asks for the very package that will be left out, to force the fallback.
    created.m_sPackageId = inner->uniqueId();
    created.load();
    created.FillPackagelist();
    QStringList listed;
    for (int i = 0; i < created.cboPackage().listCount(); ++i)
        listed.append(created.cboPackage().list(i));
    EXPECT_FALSE(listed.contains(QStringLiteral("Inner")));
    // "Deep" lies inside "Inner" and is still listed: leaving out a package does not leave out the
    // packages below it.
    EXPECT_TRUE(listed.contains(QStringLiteral("Deep")));
    EXPECT_EQ(created.cboPackage().listIndex(), 0);

    // No row chosen: closed, nothing made.
    frmNewUCByReq byRequirement(context, association);
    byRequirement.m_oDocument = document();
    byRequirement.load();
    byRequirement.FillPackagelist();
    // OK with no row selected still closes the window; otherwise this modal run would not end.
    harness.runModal(byRequirement, [this](ui::Form& form) { harness.click(form, QStringLiteral("cmdOk")); });
    // The flag stays false when nothing was made, and no call reached the association.
    EXPECT_FALSE(byRequirement.m_bCloseUCList);
    EXPECT_TRUE(association.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinUseCaseWindows, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace morvaneaddin
