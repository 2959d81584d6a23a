// The picker object over the sample project: its boxes, the list and its
// refills when filters change, the criteria a caller may add, and the keys
// that OK hands back.

#include "pickertest.h"

#include "com/dispatch.h"
#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/testing/samplemodel.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/listbox.h"
#include "ui/testing/labelfit.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

namespace vlrequirementgui::picker::testing {
namespace {

using ::testing::ElementsAre;

// An empty list gives false, so a refill that lost all its rows fails the check instead of passing
// with nothing to compare.
bool allStartWith(const QStringList& texts, const char* prefix) {
    for (const QString& text : texts)
        if (!text.startsWith(QLatin1String(prefix)))
            return false;
    return !texts.isEmpty();
}

// Expected keys come from direct queries on the sample database through keysWhere, not from the
// picker. Comparing them with rowKeys as vectors checks the order of the rows as well as their
// content.
class ReqBrowserTest : public PickerTest {
protected:
    com::Ptr<com::Dispatchable> type(const char* prefix) const {
        return sample.project().reqTypes()->item(com::Variant(QString::fromLatin1(prefix)), 4);
    }
    // The condition holds for each row, which gives the key list of an unfiltered picker.
    std::vector<int32_t> allKeys() const { return keysWhere(QStringLiteral("1 = 1")); }
    // Open the partner before display(2): the type box offers a related project's types only if
    // that project is open when the box is filled. The tests hold the returned pointer until they
    // end.
    com::Ptr<repository::Project> openPartner() const {
        return sample.application().openProject(sample.folder() + QStringLiteral("/Partner.vls"), 1, QStringLiteral("admin"),
                                                QString(), 0, 2);
    }
};

// Covers the state display() leaves behind: boxes and list are filled before show(), which is
// modal, so the controls can be read here without running the dialog.
TEST_F(ReqBrowserTest, DisplayBrowserFillsBoxesAndListAndReturnsThePickerUnshown) {
    const com::Ptr<ReqBrowser> picker = display();
    FrmReqBrowser& w = window(*picker);
    EXPECT_FALSE(w.isVisible());
    EXPECT_THAT(typeEntries(*picker), ElementsAre(u"All requirement types", u"FEAT: Feature", u"SR: Software Requirement",
                                                  u"UC: Use Case", u"TC: Test Case"));
    // Entry 0 carries -1 in place of a type key. The project's types follow from index 1 with
    // their own keys as item data, so SR, the second type, sits at index 2.
    EXPECT_EQ(w.cmbReqsOfType->itemData(0), -1);
    EXPECT_EQ(w.cmbReqsOfType->itemData(2), typeKey("SR"));
    EXPECT_EQ(w.cmbLocation->list(0), QStringLiteral("All locations"));
    // The second entry carries -2 and is the one DbOnly selects. Documents follow from index 2
    // with their document keys as item data.
    EXPECT_EQ(w.cmbLocation->itemData(1), -2);
    EXPECT_EQ(w.cmbLocation->list(2).left(10), QStringLiteral("Document: "));
    EXPECT_EQ(rowKeys(*picker), allKeys());
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_FALSE(picker->createButtonVisible());

    // From here on members are reached by name through the dispatch table, as a late-bound caller
    // reaches them, so a misspelled or missing table entry fails here.
    com::Dispatchable& late = *picker;
    EXPECT_EQ(com::getProperty(late, "ClassName"), com::Variant(u"VlRequirementGUI.ReqBrowser"));
    EXPECT_EQ(com::getProperty(late, "ClassDescription"), com::Variant(u"VlRequirementGUI.ReqBrowser"));
    EXPECT_EQ(com::getProperty(late, "ClassID"), com::Variant(int32_t(502)));
    EXPECT_EQ(com::getProperty(late, "Application").toObject(), com::Ptr<com::Dispatchable>(application));
    // The write has to succeed yet change nothing: 0 (SingleSelect) goes in, 2
    // (MultiSelectExtended) comes back, and the list box stays extended.
    com::letProperty(late, "Multiselect", int32_t(0));
    EXPECT_EQ(com::getProperty(late, "Multiselect"), com::Variant(int32_t(2)));
    EXPECT_EQ(w.lReqs->multiSelect(), ui::ListBox::MultiSelect::Extended);
    // One field has two names: it is written as DisplayType and read as DisplayMode. The setter
    // only stores the value and does not refill the type box.
    com::letProperty(late, "DisplayType", int32_t(1));
    EXPECT_EQ(com::getProperty(late, "DisplayMode"), com::Variant(int32_t(1)));
    // Before the first OK the property is an Empty variant, not an array without elements, so a
    // caller has to test for that before taking the array.
    EXPECT_TRUE(com::getProperty(late, "RequirementKeys").isEmpty());
    com::letProperty(late, "Caption", QStringLiteral("Pick"));
    EXPECT_EQ(w.caption(), QStringLiteral("Pick"));
}

TEST_F(ReqBrowserTest, DisplayTypeTwoAddsTheShareableTypesOfOpenRelatedProjects) {
    // Closed related projects offer nothing.
    EXPECT_EQ(typeEntries(*display(2)).size(), 5);
    const auto partner = openPartner();
    const com::Ptr<ReqBrowser> picker = display(2);
    EXPECT_THAT(typeEntries(*picker), ElementsAre(u"All requirement types", u"FEAT: Feature", u"SR: Software Requirement",
                                                  u"UC: Use Case", u"TC: Test Case", QString(41, u'-'),
                                                  u"PTR.PR: Partner Requirement"));
    // The separator at 5 and the related type at 6 both carry 0, so item data can neither tell
    // them apart nor supply the key of a related project's type.
    EXPECT_EQ(window(*picker).cmbReqsOfType->itemData(5), 0);
    EXPECT_EQ(window(*picker).cmbReqsOfType->itemData(6), 0);
    // Types 0 and 1 offer the project's own types only.
    EXPECT_EQ(typeEntries(*display(1)).size(), 5);
}

// The steps build on one another: each expects the filters that the previous one left, so
// reordering them changes the expected rows.
TEST_F(ReqBrowserTest, FilterChangesRefillTheList) {
    const com::Ptr<ReqBrowser> picker = display();
    repository::testing::StatementCounter statements(sample.project().database());

    // Setting a type does three things at once: it clears AllReqTypes, moves the type box to that
    // type and refills the list.
    picker->setReqType(type("SR"));
    EXPECT_FALSE(picker->allReqTypes());
    EXPECT_EQ(window(*picker).cmbReqsOfType->listIndex(), 2);
    EXPECT_TRUE(allStartWith(rows(*picker), "SR"));
    EXPECT_EQ(rowKeys(*picker), keysWhere(QStringLiteral("r.REQUIREMENTTYPEID = %1").arg(typeKey("SR"))));

    // Nothing keeps the restriction; AllReqTypes lifts it.
    picker->setReqType(nullptr);
    EXPECT_TRUE(allStartWith(rows(*picker), "SR"));
    picker->setAllReqTypes(true);
    EXPECT_EQ(rowKeys(*picker), allKeys());
    EXPECT_EQ(window(*picker).cmbReqsOfType->listIndex(), 0);

    // A requirement counts as being outside any document when its document id is NULL or 0, so the
    // expected query has to accept both.
    picker->setDbOnly(true);
    EXPECT_EQ(window(*picker).cmbLocation->listIndex(), 1);
    EXPECT_EQ(rowKeys(*picker), keysWhere(QStringLiteral("r.BOOKMARKDOCUMENTID IS NULL OR r.BOOKMARKDOCUMENTID = 0")));

    const int32_t core = sample.keys().documents.value(QStringLiteral("Core Requirements"));
    // The location filters exclude each other: a document key of 1 or more switches DbOnly off and
    // moves the location box to the entry with that key.
    picker->setDocumentKey(core);
    EXPECT_FALSE(picker->dbOnly());
    EXPECT_EQ(window(*picker).cmbLocation->itemData(window(*picker).cmbLocation->listIndex()), core);
    EXPECT_EQ(rowKeys(*picker), keysWhere(QStringLiteral("r.BOOKMARKDOCUMENTID = %1").arg(core)));
    // The count of 25 is the mark for the next step, where the same number shows that the document
    // filter is still in force.
    EXPECT_EQ(rows(*picker).size(), 25);

    // A key below 1 is only stored.
    statements.reset();
    picker->setDocumentKey(0);
    EXPECT_EQ(statements.count(), 0);
    EXPECT_EQ(rows(*picker).size(), 25);

    picker->setAllLocations(true);
    EXPECT_EQ(rowKeys(*picker), allKeys());
    // AllLocations True again refills; AllReqTypes True again does not.
    statements.reset();
    picker->setAllLocations(true);
    EXPECT_GT(statements.count(), 0);
    statements.reset();
    picker->setAllReqTypes(true);
    EXPECT_EQ(statements.count(), 0);
}

// The type and location filters apply together. TC requirements exist and the document has rows of
// its own, but no requirement meets both conditions. The refill must then leave the current row at
// -1 and not select row 0.
TEST_F(ReqBrowserTest, NoMatchingRequirementLeavesTheListEmptyWithNoCurrentRow) {
    const com::Ptr<ReqBrowser> picker = display();
    picker->setReqType(type("TC"));
    picker->setDbOnly(false);
    picker->setDocumentKey(sample.keys().documents.value(QStringLiteral("Core Requirements")));
    EXPECT_EQ(window(*picker).lReqs->listCount(), 0);
    EXPECT_EQ(window(*picker).lReqs->listIndex(), -1);
}

TEST_F(ReqBrowserTest, TheExclusionCriteriaDropOneRequirementAndOtherCriteriaAreRefused) {
    const com::Ptr<ReqBrowser> picker = display();
    const int32_t excluded = requirementKey("SR3");
    const QString criteria = QStringLiteral("AND \u0005\u0001\u0006VLREQUIREMENTS.ID <> %1").arg(excluded);
    com::letProperty(*picker, "AdditionalCriteria", criteria);
    // The property returns the caller's text unchanged, and the list has already been refilled
    // without SR3.
    EXPECT_EQ(com::getProperty(*picker, "AdditionalCriteria"), com::Variant(criteria));
    EXPECT_EQ(rowKeys(*picker), keysWhere(QStringLiteral("r.ID <> %1").arg(excluded)));

    // Refused text changes neither the criteria nor the list, and reaches no statement.
    repository::testing::StatementCounter statements(sample.project().database());
    // The second text begins like an accepted one and then goes on. It must be refused too, so the
    // whole text has to match and not just its start.
    for (const char* text : {"AND 1=1 OR 1=1", "AND VLREQUIREMENTS.ID <> 1; DELETE FROM VLREQUIREMENTS"}) {
        EXPECT_EQ(repository::testing::errorOf([&] { com::letProperty(*picker, "AdditionalCriteria", QString::fromLatin1(text)); }),
                  com::kErrInvalidProcedureCall);
    }
    EXPECT_EQ(statements.count(), 0);
    EXPECT_EQ(picker->additionalCriteria(), criteria);
    // One row fewer than all: SR3 is still excluded, since a refused text leaves the earlier
    // exclusion in place.
    EXPECT_EQ(rows(*picker).size(), int(allKeys().size()) - 1);

    // Empty criteria do not refill; the next refill runs without them.
    statements.reset();
    com::letProperty(*picker, "AdditionalCriteria", QString());
    EXPECT_EQ(statements.count(), 0);
    EXPECT_EQ(rows(*picker).size(), int(allKeys().size()) - 1);
    // AllLocations is already True here. Setting it again still refills, which is how the cleared
    // criteria reach the list.
    picker->setAllLocations(true);
    EXPECT_EQ(rowKeys(*picker), allKeys());
}

// The rows are changed before display(), because the list is read from the database at that point.
TEST_F(ReqBrowserTest, RowsShowNameOrTextFlattenedAndCut) {
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = NULL, REQUIREMENTTEXT = NULL WHERE ID = ?"), {requirementKey("TC1")});
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '', REQUIREMENTTEXT = '' WHERE ID = ?"), {requirementKey("TC2")});
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, REQUIREMENTTEXT = 'text' WHERE ID = ?"),
           {QStringLiteral("Two\r\nlines\tand a \u2022 bullet"), requirementKey("TC3")});
    const com::Ptr<ReqBrowser> picker = display();
    const QStringList texts = rows(*picker);
    // Row n of the list belongs to key n, so the position of the key is also the index of the
    // text. The tag has to be in the list.
    const auto rowOf = [&](const char* tag) {
        const std::vector<int32_t> keys = rowKeys(*picker);
        return texts[int(std::find(keys.begin(), keys.end(), requirementKey(tag)) - keys.begin())];
    };
    // NULL and empty differ: with name and text both NULL the row shows a placeholder, while empty
    // strings leave nothing after the tag.
    EXPECT_EQ(rowOf("TC1"), QStringLiteral("TC1: (no text)"));
    EXPECT_EQ(rowOf("TC2"), QStringLiteral("TC2: "));
    // The name is preferred to the text. Line breaks, the tab and the bullet are removed, not
    // replaced by spaces: "Two", CR, LF, "lines" becomes "Twolines", and the two spaces around the
    // bullet both remain.
    EXPECT_EQ(rowOf("TC3"), QStringLiteral("TC3: Twolinesand a  bullet"));
    // The limit of 73 characters applies to the whole row, including the tag and the colon.
    for (const QString& text : texts)
        EXPECT_LE(text.size(), 73);
}

TEST_F(ReqBrowserTest, OkHandsBackTheSelectedKeysInRowOrder) {
    const com::Ptr<ReqBrowser> picker = display();
    const std::vector<int32_t> keys = rowKeys(*picker);
    show(*picker, [&](ui::Form& f) {
        // Rows are chosen as 5 and then 2, so the result can only match if it follows row order
        // and not the order of selection.
        harness.chooseRows(f, QStringLiteral("lReqs"), {5, 2});
        EXPECT_TRUE(window(*picker).cmdOK->isEnabled());
        harness.click(f, QStringLiteral("cmdOK"));
    });
    const com::Variant result = com::getProperty(*picker, "RequirementKeys");
    ASSERT_TRUE(result.isArray());
    const com::SafeArray& array = result.toArray();
    // The array has two dimensions even for a single column: two selected rows give bounds 0 to 1
    // by 0 to 0, and key i is read as get(i, 0).
    EXPECT_EQ(array.rank(), 2);
    EXPECT_EQ(array.bounds(1), (com::Bounds{0, 1}));
    EXPECT_EQ(array.bounds(2), (com::Bounds{0, 0}));
    EXPECT_EQ(array.get(0, 0), com::Variant(keys[2]));
    EXPECT_EQ(array.get(1, 0), com::Variant(keys[5]));
    EXPECT_EQ(array.get(1, 0).type(), com::VarType::Long);
    EXPECT_THAT(picker->keys(), ElementsAre(keys[2], keys[5]));

    // The picker keeps its list and can be shown again; Cancel and OK without a
    // selection hand back nothing, not the keys of the earlier OK.
    const std::function<void(ui::Form&)> endings[] = {
        [&](ui::Form& f) { harness.click(f, QStringLiteral("cmdCancel")); },
        [&](ui::Form& f) { harness.pressKey(f, Qt::Key_Escape); },
        [&](ui::Form& f) {
            // Clears the rows chosen for the first OK. The button is then enabled by hand, because
            // OK is normally disabled without a selection and the click would not reach its
            // handler.
            window(*picker).lReqs->setSelected(2, false);
            window(*picker).lReqs->setSelected(5, false);
            window(*picker).cmdOK->setEnabled(true);
            harness.click(f, QStringLiteral("cmdOK"));
        },
    };
    for (const auto& end : endings) {
        show(*picker, end);
        EXPECT_FALSE(window(*picker).isVisible());
        EXPECT_TRUE(com::getProperty(*picker, "RequirementKeys").isEmpty());
        EXPECT_EQ(rowKeys(*picker), keys);
    }
}

// The choices are made through the controls and not the properties, so this covers the event
// handlers that keep the two boxes in step.
TEST_F(ReqBrowserTest, TypeBoxChoicesSteerTheLocationBox) {
    const auto partner = openPartner();
    const com::Ptr<ReqBrowser> picker = display(2);
    show(*picker, [&](ui::Form& f) {
        FrmReqBrowser& w = window(*picker);
        harness.choose(f, QStringLiteral("cmbLocation"), 1);
        EXPECT_TRUE(picker->dbOnly());
        harness.choose(f, QStringLiteral("cmbReqsOfType"), QStringLiteral("UC: Use Case"));
        EXPECT_TRUE(allStartWith(rows(*picker), "UC"));
        // The separator goes back to the entry chosen before.
        harness.choose(f, QStringLiteral("cmbReqsOfType"), 5);
        // Index 3 is "UC: Use Case", the choice made just before the separator at 5 was picked.
        EXPECT_EQ(w.cmbReqsOfType->listIndex(), 3);
        // A related project's type: its rows, all locations, location box disabled.
        harness.choose(f, QStringLiteral("cmbReqsOfType"), 6);
        // The location was still the second entry, set at the start. It has to go back to all
        // locations because the box lists the documents of the picker's own project.
        EXPECT_EQ(w.cmbLocation->listIndex(), 0);
        EXPECT_FALSE(w.cmbLocation->isEnabled());
        // Row tags carry only the type's prefix, "PR", without the "PTR." that the type box puts
        // in front of it.
        EXPECT_TRUE(allStartWith(rows(*picker), "PR"));
        EXPECT_GT(rows(*picker).size(), 0);
        fprintf(stderr, "DEBUG %d [%s]\n", int(rows(*picker).size()), qPrintable(rows(*picker).mid(0, 5).join(u'|')));
        // All types leaves the box as it is; a type of the project enables it again.
        harness.choose(f, QStringLiteral("cmbReqsOfType"), 0);
        EXPECT_FALSE(w.cmbLocation->isEnabled());
        // The related project's rows are gone: all types means those of the picker's own project.
        EXPECT_EQ(rowKeys(*picker), allKeys());
        harness.choose(f, QStringLiteral("cmbReqsOfType"), 1);
        EXPECT_TRUE(w.cmbLocation->isEnabled());
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(ReqBrowserTest, ListEventsEnableOk) {
    const com::Ptr<ReqBrowser> picker = display();
    show(*picker, [&](ui::Form& f) {
        FrmReqBrowser& w = window(*picker);
        harness.choose(f, QStringLiteral("lReqs"), 1);
        EXPECT_TRUE(w.cmdOK->isEnabled());
        // The selection is changed from code, so the click signal is emitted by hand to make the
        // handler look at the selection again and disable OK.
        w.lReqs->setSelected(1, false);
        Q_EMIT w.lReqs->click();
        EXPECT_FALSE(w.cmdOK->isEnabled());
        // A double click presses OK.
        harness.doubleClick(f, QStringLiteral("lReqs"), 3);
    });
    // Row 1 was deselected earlier, so the double click hands back row 3 alone.
    EXPECT_THAT(picker->keys(), ElementsAre(rowKeys(*picker)[3]));
}

// Focus gained by mouse and by keyboard must behave differently. Were row 0 made current on a
// mouse click as well, the list could scroll before the click is handled and another row would be
// picked.
TEST_F(ReqBrowserTest, AClickIntoTheListPicksTheRowUnderThePointerTheKeyboardMakesTheFirstRowCurrent) {
    const com::Ptr<ReqBrowser> clicked = display();
    const std::vector<int32_t> keys = rowKeys(*clicked);
    ASSERT_GT(keys.size(), 100u) << "the last row must lie below the first screenful";
    const int last = int(keys.size()) - 1;
    show(*clicked, [&](ui::Form& f) {
        harness.chooseRows(f, QStringLiteral("lReqs"), {last});
        harness.click(f, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(clicked->keys(), ElementsAre(keys[size_t(last)]));

    // A fresh picker is used so that the current row cannot be left over from the click above.
    const com::Ptr<ReqBrowser> tabbed = display();
    show(*tabbed, [&](ui::Form& f) {
        FrmReqBrowser& w = window(*tabbed);
        f.activateWindow();
        // Focus events need an active window. Where the platform does not activate it within a
        // second, activation is forced so that the focus handler still runs.
        if (!QTest::qWaitForWindowActive(&f, 1000))
            QApplication::setActiveWindow(&f);
        // The focus reason matters: the Tab reason marks this as keyboard focus, which is the case
        // that makes row 0 current.
        w.lReqs->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.lReqs->listIndex(), 0);
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(ReqBrowserTest, CreateWithACancelledDialogKeepsTheListAndEnablesOk) {
    const com::Ptr<ReqBrowser> picker = display();
    picker->setCreateButtonVisible(true);
    EXPECT_TRUE(picker->createButtonVisible());
    const std::vector<int32_t> before = rowKeys(*picker);
    // The reaction is registered before the click on Create, because the dialog opens during that
    // click and has to be closed before the click returns.
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& f) { harness.click(f, QStringLiteral("cmdCancel")); });
    show(*picker, [&](ui::Form& f) {
        EXPECT_TRUE(window(*picker).cmdCreateReq->isEnabled());
        EXPECT_EQ(ui::testing::crowdedButtons(f), std::vector<QString>());
        harness.click(f, QStringLiteral("cmdCreateReq"));
        // OK is enabled after Create although no row was chosen here. The creating state must also
        // have ended, even though the dialog was cancelled.
        EXPECT_TRUE(window(*picker).cmdOK->isEnabled());
        EXPECT_FALSE(window(*picker).isCreating());
        EXPECT_EQ(rowKeys(*picker), before);
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vlrequirementgui::picker::testing
