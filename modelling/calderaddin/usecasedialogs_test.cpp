// The use-case list and its child dialogs driven as a user would, on the stand-in model and the
// sample project: both list modes, Apply and Browse, ticks and the space key, Associate, Create's
// three paths, association rows with exclusive choice and scrolling, new use cases.
#include "addineventcontroller_test.h"

#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "frmusecaseasso.h"
#include "frmusecaselist.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "modaddincontroller.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/picturebox.h"
#include "ui/testing/scriptedfileopen.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/vscrollbar.h"

#include <QTest>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinEvents;
using testing::kOk;
namespace id = dispid;

using testing::kNo;
using testing::kYes;

// Adds helpers that find, click and list tree nodes by their text. Texts have to be unique within
// a tree, because the first match is taken.
class CalderAddinUseCaseDialogs : public CalderAddinEvents {
protected:
    // A miss records a failure and returns an empty node without stopping the test, so later
    // failures may only follow from the first.
    static ui::TreeNode nodeOf(ui::TreeView& tree, const QString& text) {
        for (const ui::TreeNode& node : tree.nodes()) {
            if (node.text() == text)
                return node;
        }
        ADD_FAILURE() << "no node " << text.toStdString();
        return {};
    }
    static void clickNode(ui::TreeView& tree, const QString& text) {
        const ui::TreeNode node = nodeOf(tree, text);
        // A row outside the viewport has no point that can be clicked, so it is scrolled into view
        // before its rectangle is read.
        node.view()->scrollTo(node.modelIndex());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(node.modelIndex()).center());
    }
    // Joins text and image as "Pay/usecase" in tree order, so one comparison covers names, order
    // and icons.
    static QStringList texts(const ui::TreeView& tree) {
        QStringList all;
        for (const ui::TreeNode& node : tree.nodes())
            all << node.text() + u'/' + node.image().toString();
        return all;
    }
    // The document of the desktop's project, which the association requests open.
    com::LateBound desktopDocument() {
        startDesktop();
        return document("Core Requirements");
    }
    static void shot(ui::Form& form, const char* name) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, dialogs::testing::screenshotPath(QLatin1String(name))));
    }
};

TEST_P(CalderAddinUseCaseDialogs, RequirementModeAppliesBrowsesAndAssociates) {
    ui::testing::ScriptedFileOpen& files = harness.services().fileOpen();
    // This only registers the handler. Its body runs later, while ProcessUseCaseFromReq below has
    // the list open, so everything it checks is the state of a live dialog.
    harness.whenShown(QStringLiteral("frmUseCaseList"), [&](ui::Form& shown) {
        auto& form = static_cast<frmUseCaseList&>(shown);
        EXPECT_EQ(form.caption(), text(frmUseCaseList::kRequirementCaption));
        EXPECT_EQ(form.txtCalderModel().text(), modelPath);
        // Apply is off while the box names the model already applied, and comes on once the text
        // differs by more than letter case.
        EXPECT_FALSE(form.cmdApply().isEnabled());
        EXPECT_TRUE(form.cmdCreate().isEnabled());
        EXPECT_TRUE(form.Frame2().title().endsWith(QStringLiteral("(shop.mdl)")));
        // Nested packages come before a package's own use cases, so Billing with its Invoice
        // stands ahead of Pay, One and Two.
        EXPECT_EQ(texts(form.TreeUseCases()),
                  (QStringList{QStringLiteral("Use Case View/open"), QStringLiteral("Billing/closed"),
                               QStringLiteral("Invoice/usecase"), QStringLiteral("Pay/usecase"),
                               QStringLiteral("One/usecase"), QStringLiteral("Two/usecase"),
                               QStringLiteral("Logical View/closed")}));
        shot(shown, "calderaddin-frmusecaselist-requirement.png");
        // A package shows closed when collapsed and open when expanded.
        ui::TreeView& tree = form.TreeUseCases();
        tree.collapse(nodeOf(tree, QStringLiteral("Use Case View")).modelIndex());
        EXPECT_EQ(nodeOf(tree, QStringLiteral("Use Case View")).image().toString(), QStringLiteral("closed"));
        tree.expand(nodeOf(tree, QStringLiteral("Use Case View")).modelIndex());
        EXPECT_EQ(nodeOf(tree, QStringLiteral("Use Case View")).image().toString(), QStringLiteral("open"));

        // A folder is no model (925) and Apply stays on.
        harness.type(shown, QStringLiteral("txtCalderModel"), sample.folder());
        EXPECT_TRUE(form.cmdApply().isEnabled());
        // Answers are used in the order the boxes appear: first the question about leaving the
        // open model, then the refusal of the folder.
        harness.answerNextMessageBox(kYes);  // leave the open model
        harness.answerNextMessageBox(kOk, text(925));
        harness.click(shown, QStringLiteral("cmdApply"));
        EXPECT_TRUE(form.cmdApply().isEnabled());

        // Browse starts in the project's folder and fills the box; a cancel changes nothing.
        files.answer(modelPath);
        harness.click(shown, QStringLiteral("cmdBrowse"));
        EXPECT_EQ(form.txtCalderModel().text(), modelPath);
        EXPECT_EQ(files.requests().back().filterIndex, 2);
        EXPECT_EQ(files.requests().back().initialFolder, modAddinController::GetDirectoryPart(sample.mainPath()));
        EXPECT_TRUE(files.requests().back().filter.endsWith(QStringLiteral("|*.mdl|")));
        files.cancel();
        harness.click(shown, QStringLiteral("cmdBrowse"));
        EXPECT_EQ(form.txtCalderModel().text(), modelPath);
        // After the failed folder the real model is applied again; success turns Apply off and
        // records the path in appliedModel().
        harness.click(shown, QStringLiteral("cmdApply"));
        EXPECT_FALSE(form.cmdApply().isEnabled());
        EXPECT_EQ(form.appliedModel(), modelPath);
        // Letter case alone is the applied model.
        form.txtCalderModel().setText(modelPath.toUpper());
        EXPECT_FALSE(form.cmdApply().isEnabled());

        // A package disables Associate, a use case enables it; the association closes the list.
        clickNode(form.TreeUseCases(), QStringLiteral("Billing"));
        EXPECT_FALSE(form.cmdAssociate().isEnabled());
        clickNode(form.TreeUseCases(), QStringLiteral("Pay"));
        EXPECT_TRUE(form.cmdAssociate().isEnabled());
        // The use case's name and the requirement's text differ, so the name dialog opens during
        // the association. Choosing the requirement's side renames the use case, which the last
        // check of this test confirms.
        harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& resolve) {
            harness.click(resolve, QStringLiteral("optReq"));
            harness.click(resolve, QStringLiteral("cmdOk"));
        });
        harness.answerNextMessageBox(kOk, text(965).left(12));
        harness.click(shown, QStringLiteral("cmdAssociate"));
    });
    // False is expected although the association went through, as the properties below show. The
    // document request returns true after its association, so the two results cannot be read
    // alike.
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, false));
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), requirement.get("GUID").toString());
    EXPECT_EQ(useCase("Pay").get(id::kElementName).toString(), requirement.get("Text").toString());
}

TEST_P(CalderAddinUseCaseDialogs, AnUnnamedModelWaitsForItsNameOrAsks) {
    // A newly created model has no file name yet, which is why the model box stays empty in both
    // visits to the list.
    application_->session()->create();
    // Registers the expectations for the next showing of the list. The flag is captured by value,
    // because the handler runs after this lambda has returned and its parameter is gone.
    const auto shownWith = [&](bool createAndRefresh) {
        harness.whenShown(QStringLiteral("frmUseCaseList"), [&, createAndRefresh](ui::Form& shown) {
            auto& form = static_cast<frmUseCaseList&>(shown);
            EXPECT_EQ(form.txtCalderModel().text(), QString());
            EXPECT_EQ(form.cmdCreate().isEnabled(), createAndRefresh);
            EXPECT_EQ(form.cmdRefresh().isEnabled(), createAndRefresh);
            harness.click(shown, QStringLiteral("cmdCancel"));
        });
    };
    // Started for this request: no question, Create and Refresh off until a model is applied.
    shownWith(false);
    events().ProcessUseCaseFromReq(requirement, true);
    // Unsaved changes: Cancel shows nothing, No shows the list with an empty model box.
    CalderObject current;
    model().getCalderModel(current);
    // Adding a use case gives the unnamed model unsaved changes, which brings up question 935 on
    // the next request.
    current.object(id::kModelUseCaseViewCategory).call(id::kCategoryNewUseCase, QStringLiteral("Draft"));
    constexpr int kCancel = 2;
    // No handler is registered for this request, because Cancel must end it before the list opens.
    harness.answerNextMessageBox(kCancel, text(935));
    events().ProcessUseCaseFromReq(requirement, false);
    // After No the list opens with Create and Refresh enabled even though the box is empty: a
    // model is open, it merely has no name.
    harness.answerNextMessageBox(kNo, text(935));
    shownWith(true);
    events().ProcessUseCaseFromReq(requirement, false);
}

// In this mode a click toggles a tick and several use cases can be associated at once, through a
// second dialog with one row for each.
TEST_P(CalderAddinUseCaseDialogs, DocumentModeTicksAndAssociatesTheTickedRows) {
    const com::LateBound document = desktopDocument();
    harness.whenShown(QStringLiteral("frmUseCaseList"), [&](ui::Form& shown) {
        auto& form = static_cast<frmUseCaseList&>(shown);
        ui::TreeView& tree = form.TreeUseCases();
        EXPECT_EQ(form.caption(), text(frmUseCaseList::kDocumentCaption));
        EXPECT_EQ(form.cmdAssociate().text(), text(frmUseCaseList::kAssociateCaption) + QStringLiteral("..."));
        EXPECT_EQ(nodeOf(tree, QStringLiteral("Pay")).image().toString(), QStringLiteral("unchecked"));
        // A click ticks, a second unticks (Associate stays on); a package turns it off.
        clickNode(tree, QStringLiteral("Pay"));
        EXPECT_EQ(nodeOf(tree, QStringLiteral("Pay")).image().toString(), QStringLiteral("checked"));
        EXPECT_TRUE(form.cmdAssociate().isEnabled());
        clickNode(tree, QStringLiteral("Pay"));
        EXPECT_EQ(nodeOf(tree, QStringLiteral("Pay")).image().toString(), QStringLiteral("unchecked"));
        // Associate follows the kind of the selected node, not the number of ticks, so it stays on
        // with nothing ticked while a use case is selected.
        EXPECT_TRUE(form.cmdAssociate().isEnabled());
        clickNode(tree, QStringLiteral("Billing"));
        EXPECT_FALSE(form.cmdAssociate().isEnabled());
        // The space key on a selected use case turns Associate on and ticks nothing.
        nodeOf(tree, QStringLiteral("One")).setSelected(true);
        // The node was selected from code, so no click has ticked it. The tree needs the focus for
        // the space key to reach it.
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Space);
        EXPECT_TRUE(form.cmdAssociate().isEnabled());
        EXPECT_EQ(nodeOf(tree, QStringLiteral("One")).image().toString(), QStringLiteral("unchecked"));
        // Pay was unticked above, so this click ticks it again. The rows follow the tree and not
        // the order of the clicks: Invoice is row 0, Pay row 1 and Two row 2. One is left out on
        // purpose.
        for (const char* name : {"Pay", "Two", "Invoice"})
            clickNode(tree, QLatin1String(name));
        shot(shown, "calderaddin-frmusecaselist-document.png");

        harness.whenShown(QStringLiteral("frmUseCaseAsso"), [&](ui::Form& rows) {
            auto& association = static_cast<frmUseCaseAsso&>(rows);
            // A failed ASSERT leaves only this handler, not the whole test.
            ASSERT_EQ(association.rowCount(), 3);
            EXPECT_EQ(association.lblUseCaseLabel(0).text(), QStringLiteral("Invoice"));
            EXPECT_FALSE(association.VScroll1().isVisible());
            // "Two" keeps "@New": a requirement is made for it and its key handed back.
            for (int row = 0; row < 3; ++row) {
                // Every row starts with a new requirement proposed. Rows 0 and 1 are switched to
                // none, so only row 2, Two, makes one.
                EXPECT_EQ(association.cboReq(row).text(), association.NewItemText());
                if (row < 2)
                    harness.choose(rows, QStringLiteral("cboReq(%1)").arg(row), association.NoneItemText());
            }
            harness.answerNextMessageBox(kYes, QStringLiteral("Invoice"));  // its package links another project
            harness.click(rows, QStringLiteral("cmdOk"));
        });
        harness.click(shown, QStringLiteral("cmdAssociate"));
    });
    EXPECT_TRUE(events().ProcessUseCaseFromDoc(document, false));
    // The child dialog sets this flag to tell the list behind it to close as well.
    EXPECT_TRUE(context.useCaseList.m_bCloseMe);
    for (const char* name : {"Pay", "Two", "Invoice"})
        EXPECT_EQ(property(useCase(name), "VeltraDocumentGuid"), document.get("GUID").toString()) << name;
    // No requirement was chosen for this row, so the use case is linked to the document only.
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());
    const QString made = property(useCase("Two"), "VeltraRequirementId");
    ASSERT_FALSE(made.isEmpty());
    // The manager holds the key of the one requirement made, for the caller to pick up. Looking
    // the requirement up by that key must give the same guid that was written on the use case.
    ASSERT_EQ(context.projectManager->m_colRequirements.size(), 1);
    EXPECT_EQ(document.object("Project").object("GetRequirement", context.projectManager->m_colRequirements.front(),
                                                int32_t(1), int32_t(2), int32_t(0)).get("GUID").toString(), made);
    // The use case that was never ticked must stay without a link.
    EXPECT_EQ(property(useCase("One"), "VeltraDocumentGuid"), QString());
}

TEST_P(CalderAddinUseCaseDialogs, AssociationRowsChooseARequirementOnceAndScroll) {
    const com::LateBound document = desktopDocument();
    frmUseCaseAsso& form = context.useCaseAssoForm();
    ui::TreeView tree;
    // Refills the same form with the given number of rows, so it also checks that rows of an
    // earlier filling do not linger. The ids are made up, which does no harm because this dialog
    // is cancelled and never confirmed.
    const auto tick = [&](int count) {
        tree.clear();
        for (int i = 0; i < count; ++i) {
            ui::TreeNode node = tree.addNode(QString(), ui::TreeView::Relationship::Last, QStringLiteral("{uc-%1}").arg(i),
                                             QStringLiteral("Use case %1").arg(i), QStringLiteral("checked"));
            node.setTag(QStringLiteral("use case"));
        }
        form.load();
        // The document has to be in place before LoadUseCases builds the rows, whose boxes offer
        // its requirements.
        form.m_oDocument = document;
        form.LoadUseCases(tree);
    };
    struct Case {
        int rows;
        bool bar;
        int max;
    };
    // Any number of rows: the range goes past the 16-bit limit and the surface holds them all.
    for (const Case& c : {Case{0, false, 0}, Case{4, false, 0}, Case{5, true, 525}, Case{10, true, 3150},
                          Case{100, true, 50400}}) {
        SCOPED_TRACE(c.rows);
        tick(c.rows);
        EXPECT_EQ(form.rowCount(), c.rows);
        // The first row's controls exist even when there are no rows and are merely hidden.
        // isVisibleTo() is used because the form itself is not shown yet, and isVisible() would be
        // false for all its children.
        EXPECT_EQ(form.lblUseCaseLabel(0).isVisibleTo(&form), c.rows > 0);
        EXPECT_EQ(form.VScroll1().isVisibleTo(&form), c.bar);
        if (c.bar) {
            // Four rows of 525 fit at once, so the range is (rows - 4) * 525: 5 rows give 525, 10
            // give 3150 and 100 give 50400. A page step of 2100 is those four rows.
            EXPECT_EQ(form.VScroll1().maximum(), c.max);
            EXPECT_EQ(form.VScroll1().singleStep(), 525);
            EXPECT_EQ(form.VScroll1().pageStep(), 2100);
            EXPECT_GE(ui::Control::height(&form.picAttrValues()), c.rows * 525 - 1);
            form.VScroll1().setScrollValue(c.max);
            // Scrolling moves the surface up, so its top is the negative scroll value, with a
            // little slack for rounding.
            EXPECT_NEAR(ui::Control::top(&form.picAttrValues()), -c.max, 15);
        }
    }

    // A requirement chosen in one row leaves the other rows' lists, and comes back when given up.
    tick(3);
    const int entries = form.cboReq(1).listCount();
    // Guards the reads below: list(3) exists only with at least four entries.
    ASSERT_GT(entries, 3);
    const QString first = form.cboReq(0).list(2);
    const QString second = form.cboReq(0).list(3);
    harness.runModal(form, [&](ui::Form& shown) {
        // Each choice is followed by a move of the focus to another row, with the events
        // processed, before the lists are compared. Setting a choice without that move would not
        // exercise the same path as a user does.
        form.cboReq(0).setFocus();
        QApplication::processEvents();
        harness.choose(shown, QStringLiteral("cboReq"), first);
        form.cboReq(1).setFocus();
        QApplication::processEvents();
        // Row 0 holds the requirement now, so the list of row 1 is one entry shorter.
        EXPECT_EQ(form.cboReq(1).listCount(), entries - 1);
        EXPECT_EQ(form.cboReq(2).findString(first), -1);
        form.cboReq(0).setFocus();
        QApplication::processEvents();
        // Row 0 changes from the first requirement to the second. The first must return to the
        // other rows and the second must leave them, so their count remains one below the full
        // list.
        form.cboReq(0).setListIndex(form.cboReq(0).findString(second));
        form.cboReq(2).setFocus();
        QApplication::processEvents();
        EXPECT_GE(form.cboReq(1).findString(first), 0);
        EXPECT_EQ(form.cboReq(1).findString(second), -1);
        EXPECT_EQ(form.cboReq(1).listCount(), entries - 1);
        // Refills the open dialog with ten rows, so that the picture includes the scroll bar.
        tick(10);
        shot(shown, "calderaddin-frmusecaseasso.png");
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
}

// The first OK fails at the last row after the earlier two have been associated. The second OK has
// to finish the last row without associating those two again.
TEST_P(CalderAddinUseCaseDialogs, ASecondOkPassesOverRowsAlreadyAssociated) {
    const com::LateBound document = desktopDocument();
    frmUseCaseAsso& form = context.useCaseAssoForm();
    ui::TreeView tree;
    // Pay and One carry their real ids, while Two gets an id that no use case has, so that its row
    // fails.
    for (const char* name : {"Pay", "One", "Two"}) {
        ui::TreeNode node = tree.addNode(QString(), ui::TreeView::Relationship::Last,
                                         QLatin1String(name) == QLatin1String("Two") ? QStringLiteral("{gone}")
                                                                                   : ids.value(QLatin1String(name)),
                                         QLatin1String(name), QStringLiteral("checked"));
        node.setTag(QStringLiteral("use case"));
    }
    form.load();
    form.m_oDocument = document;
    form.LoadUseCases(tree);
    harness.runModal(form, [&](ui::Form& shown) {
        // With no requirement chosen in any row, the associations are with the document alone.
        for (int row = 0; row < 3; ++row)
            form.cboReq(row).setListIndex(form.cboReq(row).findString(form.NoneItemText()));
        harness.click(shown, QStringLiteral("cmdOk"));  // the third row's use case is gone
        EXPECT_TRUE(shown.isVisible());
        // The row keeps its use case's id in the label's tag, so correcting the tag lets the next
        // OK find it.
        ui::Control::setTag(&form.lblUseCaseLabel(2), ids.value(QStringLiteral("Two")));
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(context.useCaseList.m_bCloseMe);
    document.call("Refresh");
    // Three items, one for each use case. Had the second OK repeated the first two rows, there
    // would be five.
    EXPECT_EQ(document.object("CalderItems").get("Count").toLong(), 3);
}

TEST_P(CalderAddinUseCaseDialogs, CreatesThroughItsThreePaths) {
    // Requirement mode: the requirement's text proposed, no requirement to create.
    harness.whenShown(QStringLiteral("frmUseCaseList"), [&](ui::Form& list) {
        // The selected use case lies in Billing, and the new-use-case dialog must therefore
        // propose that package.
        clickNode(static_cast<frmUseCaseList&>(list).TreeUseCases(), QStringLiteral("Invoice"));
        harness.whenShown(QStringLiteral("frmNewUseCase"), [&](ui::Form& shown) {
            auto& form = static_cast<frmNewUseCase&>(shown);
            EXPECT_EQ(form.txtUseCaseName().text(), requirement.get("Text").toString());
            EXPECT_FALSE(form.chkReqCreate().isVisibleTo(&form));
            EXPECT_EQ(form.cboPackage().text(), QStringLiteral("Billing"));
            harness.click(shown, QStringLiteral("cmdCancel"));
        });
        // The click returns only after the child dialog has closed, so the next check sees the
        // list as the cancelled child left it.
        harness.click(list, QStringLiteral("cmdCreate"));
        EXPECT_TRUE(list.isVisible()) << "a cancelled child leaves the list open";
        harness.click(list, QStringLiteral("cmdCancel"));
    });
    events().ProcessUseCaseFromReq(requirement, false);
    EXPECT_FALSE(context.useCaseList.m_bCloseMe);

    // Document mode: No to the question proposes the document's name; Yes lists its requirements.
    const com::LateBound document = desktopDocument();
    harness.whenShown(QStringLiteral("frmUseCaseList"), [&](ui::Form& list) {
        // In document mode Create asks first. No leads to one use case named after the document,
        // Yes to a choice among its requirements.
        harness.answerNextMessageBox(kNo, text(945).left(12));
        harness.whenShown(QStringLiteral("frmNewUseCase"), [&](ui::Form& shown) {
            auto& form = static_cast<frmNewUseCase&>(shown);
            EXPECT_EQ(form.txtUseCaseName().text(), document.get("Name").toString());
            EXPECT_TRUE(form.chkReqCreate().isVisibleTo(&form));
            // Nothing was selected in the list this time, so the root package is proposed.
            EXPECT_EQ(form.cboPackage().text(), QStringLiteral("Use Case View"));
            harness.click(shown, QStringLiteral("cmdCancel"));
        });
        harness.click(list, QStringLiteral("cmdCreate"));

        harness.answerNextMessageBox(kYes, text(945).left(12));
        harness.whenShown(QStringLiteral("frmNewUCByReq"), [&](ui::Form& shown) {
            auto& form = static_cast<frmNewUCByReq&>(shown);
            ASSERT_GE(form.lstReqs().listCount(), 2);
            form.lstReqs().setSelected(0, true);
            form.lstReqs().setSelected(1, true);
            shot(shown, "calderaddin-frmnewucbyreq.png");
            harness.click(shown, QStringLiteral("cmdOk"));
        });
        // The list is not cancelled here as it was before: the confirmed child closes it, and the
        // request returns true.
        harness.click(list, QStringLiteral("cmdCreate"));
    });
    EXPECT_TRUE(events().ProcessUseCaseFromDoc(document, false));
    EXPECT_TRUE(context.useCaseList.m_bCloseMe);
    CalderObject current;
    model().getCalderModel(current);
    const CalderObject own = current.object(id::kModelUseCaseViewCategory).object(id::kCategoryOwnUseCases);
    // New use cases are appended after the existing three, so items 4 and 5 are the ones made here
    // and must carry the document's guid.
    EXPECT_EQ(own.count(), 5) << "Pay, One, Two and the two made from requirements";
    for (int32_t i = 4; i <= own.count(); ++i)
        EXPECT_EQ(property(own.item(i), "VeltraDocumentGuid"), document.get("GUID").toString());
}

TEST_P(CalderAddinUseCaseDialogs, NewUseCaseNamesPackagesAndForeignLinks) {
    frmNewUseCase& form = context.newUseCaseForm();
    const CalderObject billing = model().getPackageById(ids.value(QStringLiteral("Billing")));
    // Only the package itself is linked elsewhere; none of its use cases is. That keeps it in the
    // list and leaves the question for OK.
    link(billing, "VeltraProjectGuid", QStringLiteral("{ANOTHER}"));
    form.load();
    form.setCaption(text(940));
    form.chkReqCreate().setVisible(false);  // as the list does for a requirement
    form.m_oRequirement = requirement;
    form.m_oDocument = {};
    // FillPackagelist() preselects the package with this id, so the id has to be set before the
    // call.
    form.m_sPackageId = ids.value(QStringLiteral("Billing"));
    form.FillPackagelist();
    EXPECT_EQ(form.cboPackage().text(), QStringLiteral("Billing")) << "no use case linked there: offered";
    harness.runModal(form, [&](ui::Form& shown) {
        // A name of 129 characters is too long and 128 just fit. Blanks alone count as no name,
        // while blanks around a name do no harm.
        const struct {
            QString name;
            bool ok;
        } names[] = {{QString(129, u'n'), false}, {QStringLiteral("   "), false}, {QString(128, u'n'), true},
                     {QStringLiteral("  Pay  "), true}};
        for (const auto& n : names) {
            harness.type(shown, QStringLiteral("txtUseCaseName"), n.name);
            EXPECT_EQ(form.cmdOk().isEnabled(), n.ok) << n.name.size();
        }
        // Another project's package: No keeps the dialog, Yes clears the link first.
        harness.type(shown, QStringLiteral("txtUseCaseName"), QStringLiteral("Refund"));
        harness.answerNextMessageBox(kNo, text(1040));
        harness.click(shown, QStringLiteral("cmdOk"));
        EXPECT_TRUE(shown.isVisible());
        // After No the package must still carry the other project's guid.
        EXPECT_EQ(property(billing, "VeltraProjectGuid"), QStringLiteral("{ANOTHER}"));
        shot(shown, "calderaddin-frmnewusecase.png");
        // A name the package holds already: the mediator says so, the dialog stays.
        harness.type(shown, QStringLiteral("txtUseCaseName"), QStringLiteral("Invoice"));
        // Yes clears the link before the use case is created. The duplicate name then stops the
        // creation, but the link stays cleared, so the third OK below brings no question 1040.
        harness.answerNextMessageBox(kYes, text(1040));
        harness.answerNextMessageBox(kOk);
        harness.click(shown, QStringLiteral("cmdOk"));
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(property(billing, "VeltraProjectGuid"), QString());
        // The surrounding blanks must be gone from the name of the use case that is made, which is
        // checked at the end.
        harness.type(shown, QStringLiteral("txtUseCaseName"), QStringLiteral("  Refund  "));
        harness.answerNextMessageBox(kOk, text(966).left(12));
        // The use case's name is kept this time, so it stays "Refund" while still being linked to
        // the requirement.
        harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& resolve) {
            harness.click(resolve, QStringLiteral("optUseCase"));
            harness.click(resolve, QStringLiteral("cmdOk"));
        });
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(context.useCaseList.m_bCloseMe);
    // Billing already holds Invoice as item 1, so the new use case is item 2.
    const CalderObject made = billing.object(id::kCategoryOwnUseCases).item(2);
    EXPECT_EQ(made.get(id::kElementName).toString(), QStringLiteral("Refund"));
    EXPECT_EQ(property(made, "VeltraRequirementId"), requirement.get("GUID").toString());
}

// Runs each test once, on SQLite, with the engine's label as the suffix of its name.
INSTANTIATE_TEST_SUITE_P(, CalderAddinUseCaseDialogs, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
