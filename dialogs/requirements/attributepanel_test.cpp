// The rows of the Attributes tab: one per shown attribute value, with the
// value control of its data type, locked where the user or the caller says,
// scrolling one row at a time.

#include "requirementdialogtest.h"

#include "requirements/attributepanel.h"

#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/picturebox.h"
#include "ui/textbox.h"
#include "ui/vscrollbar.h"

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::ElementsAre;

class RequirementAttributeRowsTest : public RequirementDialogTest {
protected:
    AttributePanel& panel(VozOvaperty& dialog) { return window(dialog).attributes(); }

    // The rows as built: label captions in row order.
    static QStringList labels(AttributePanel& p) {
        QStringList captions;
        for (const int i : p.lblAttrLabel->indexes())
            if (!p.lblAttrLabel->at(i)->isHidden())
                captions << p.lblAttrLabel->at(i)->caption();
        return captions;
    }
    // The value box (or list-value box) of an attribute.
    ui::TextBox* box(AttributePanel& p, const char* label) {
        const QString key = QString::number(attributeKey(label));
        for (auto* array : {p.txtAttrDataType_Textbox, p.txtAttrDataType_Combo})
            for (const int i : array->indexes())
                if (ui::Control::tag(array->at(i)) == key && !array->at(i)->isHidden())
                    return array->at(i);
        ADD_FAILURE() << "no box for " << label;
        return nullptr;
    }
    ui::CommandButton* customButton(AttributePanel& p, const char* label) {
        const QString key = QString::number(attributeKey(label));
        for (const int i : p.cmdCustom->indexes())
            if (ui::Control::tag(p.cmdCustom->at(i)) == key && !p.cmdCustom->at(i)->isHidden())
                return p.cmdCustom->at(i);
        return nullptr;
    }
    // Adds text attributes to the test case type (after its own three).
    void addTextAttributes(int n) {
        repository::Database& db = sample.project().database();
        for (int i = 1; i <= n; ++i) {
            const int32_t id = db.nextKey(QStringLiteral("UserDefinedField"));
            db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, RANK, AUTOSUSPECT, REQUIRED, DATATYPE, FLAGS, "
                                  "VLGUID) VALUES (?, ?, ?, 0, 0, 1, 0, ?)"),
                   {id, QStringLiteral("Note %1").arg(i), 100 + i, QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))});
            db.run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (?, ?)"),
                   {typeKey("TC"), id});
        }
        sample.project().refresh(com::Variant(true));
    }
};

TEST_F(RequirementAttributeRowsTest, OneRowPerValueWithTheControlOfItsDataType) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    AttributePanel& p = panel(*dialog);
    p.displayAttributes();
    EXPECT_THAT(labels(p), ElementsAre("Priority:", "Status:", "Platforms:", "Owner:", "Effort:", "Cost:", "Due Date:",
                                       "Defect:", "EnhancementRequest:"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ui::Control::top(p.lblAttrLabel->at(i)), i * 405) << i;

    // Lists: a list-value box with its drop-down button inside its right end.
    ui::TextBox* status = box(p, "Status");
    EXPECT_EQ(status->parentWidget(), p.picAttrValues);
    EXPECT_EQ(ui::Control::index(status), 1);
    EXPECT_EQ(ui::Control::top(status), 405);
    EXPECT_EQ(ui::Control::width(status), 2850);
    const ui::CommandButton* dropDown = p.cmdDropDown->at(1);
    EXPECT_FALSE(dropDown->isHidden());
    EXPECT_EQ(ui::Control::left(dropDown), 5040);
    EXPECT_EQ(ui::Control::top(dropDown), 435);
    // Text kinds: a value box; custom ones with a "..." button after it.
    EXPECT_EQ(box(p, "Effort")->text(), requirement("FEAT12")->attrValue(com::Variant(attributeKey("Effort")), 1)->text());
    EXPECT_EQ(ui::Control::width(box(p, "Effort")), 2850);
    ui::TextBox* defect = box(p, "Defect");
    EXPECT_EQ(ui::Control::width(defect), 2550);
    const ui::CommandButton* dots = customButton(p, "Defect");
    ASSERT_TRUE(dots);
    EXPECT_EQ(ui::Control::left(dots), 5010);
    EXPECT_EQ(ui::Control::top(dots), ui::Control::top(defect));
    EXPECT_FALSE(customButton(p, "Owner"));

    // Nine rows: the bar scrolls three rows.
    EXPECT_FALSE(p.VScroll1->isHidden());
    EXPECT_EQ(p.VScroll1->maximum(), 3 * 405);
    EXPECT_EQ(p.VScroll1->singleStep(), 405);
    EXPECT_EQ(p.VScroll1->pageStep(), 2430);

    // A rebuild starts again from element 0.
    p.displayAttributes();
    EXPECT_EQ(p.lblAttrLabel->count(), 9);
    EXPECT_EQ(p.txtAttrDataType_Combo->count(), 3);
}

TEST_F(RequirementAttributeRowsTest, HiddenValuesAndUnknownTypesTakeNoValueControl) {
    for (const char* label : {"Cost", "Due Date", "Defect"})
        sample.project().reqType(com::Variant(typeKey("FEAT")), 1)->attr(com::Variant(attributeKey(label)), 1)->setHidden(true);
    runSql(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET DATATYPE = 7 WHERE ID = ?"), {attributeKey("Owner")});
    sample.project().refresh(com::Variant(true));
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    AttributePanel& p = panel(*dialog);
    p.displayAttributes();
    EXPECT_THAT(labels(p), ElementsAre("Priority:", "Status:", "Platforms:", "Owner:", "Effort:", "EnhancementRequest:"));
    // The row of an unknown data type is its label alone; the next row is 405 lower.
    EXPECT_EQ(ui::Control::top(box(p, "Effort")), 4 * 405);
    EXPECT_EQ(p.txtAttrDataType_Textbox->count(), 2);
    // Six shown rows fit: no scroll bar.
    EXPECT_TRUE(p.VScroll1->isHidden());
    EXPECT_EQ(window(*dialog).getHiddenAttrCount(dialogs::LateBound(requirement("FEAT12")->attrValues())), 3);
}

TEST_F(RequirementAttributeRowsTest, ListBoxesShowTheSelectedEntries) {
    const com::Ptr<repository::Requirement> feature = requirement("FEAT12");
    const auto platforms = feature->attrValue(com::Variant(attributeKey("Platforms")), 1)->listItemValues();
    for (int i = 1; i <= platforms->count(); ++i)
        platforms->item(com::Variant(i), 2)->setSelected(i != 2);
    const auto priority = feature->attrValue(com::Variant(attributeKey("Priority")), 1)->listItemValues();
    for (int i = 1; i <= priority->count(); ++i)
        priority->item(com::Variant(i), 2)->setSelected(false);
    feature->save();
    const com::Ptr<VozOvaperty> dialog = display(2, feature);
    AttributePanel& p = panel(*dialog);
    p.displayAttributes();
    EXPECT_EQ(box(p, "Platforms")->text(), QStringLiteral("Linux, macOS"));
    EXPECT_EQ(box(p, "Priority")->text(), QString());

    ui::ListBox& single = *p.lstAttrSingleselect;
    p.positionAttrList(*box(p, "Priority"), single);
    p.fillAttrListBox(attributeKey("Priority"), single);
    ASSERT_EQ(single.listCount(), 4);
    EXPECT_EQ(single.list(0), QStringLiteral("(none)"));
    EXPECT_EQ(single.itemData(0), 0);
    EXPECT_EQ(single.listIndex(), -1);
    EXPECT_EQ(ui::Control::height(&single), 1000);
    ui::ListBox& multi = *p.lstAttrMultiselect;
    p.positionAttrList(*box(p, "Platforms"), multi);
    p.fillAttrListBox(attributeKey("Platforms"), multi);
    EXPECT_EQ(multi.listCount(), 3);
    EXPECT_THAT(multi.selectedRows(), ElementsAre(0, 2));
    EXPECT_TRUE(p.isAttrMultiSelect(attributeKey("Platforms")));
    EXPECT_FALSE(p.isAttrMultiSelect(attributeKey("Priority")));
    // A list whose bottom would reach the window's edge is cut above it.
    ui::Control::setTop(&multi, window(*dialog).heightTwips() - 1000);
    p.fillAttrListBox(attributeKey("Platforms"), multi);
    EXPECT_EQ(ui::Control::height(&multi), 600);
}

TEST_F(RequirementAttributeRowsTest, RowsAreLockedWithoutTheRightOrWhereTheCallerLockedThem) {
    const int32_t users = sample.keys().groups.value(QStringLiteral("Users"));
    for (const char* label : {"Priority", "Effort", "Defect"})
        runSql(QStringLiteral("UPDATE VLUSERDEFINEDFIELDUSERS SET ACCESSRIGHTS = 1 WHERE FIELDID = ? AND USERGROUPID = ?"),
               {attributeKey(label), users});
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12", project.get()), com::Variant::missing(), project);
    const com::Ptr<ReqAttrs> attrs = dialog->reqAttrs();
    for (const char* label : {"Status", "Owner", "EnhancementRequest"})
        attrs->item(com::Variant(QString::number(attributeKey(label))))->setReadOnly(true);
    AttributePanel& p = panel(*dialog);
    p.displayAttributes();

    struct Case {
        const char* label;
        bool locked;
    };
    // Text kinds and custom types alike: locked without the right or by the caller.
    for (const Case& c : {Case{"Owner", true}, Case{"Effort", true}, Case{"Cost", false}, Case{"Defect", true},
                          Case{"EnhancementRequest", true}}) {
        ui::TextBox* b = box(p, c.label);
        EXPECT_EQ(b->isLocked(), c.locked) << c.label;
        EXPECT_EQ(ui::Colors::backColor(b), c.locked ? ui::Colors::ButtonFace : ui::Colors::WindowBackground) << c.label;
    }
    EXPECT_FALSE(customButton(p, "Defect")->isEnabled());
    EXPECT_FALSE(customButton(p, "EnhancementRequest")->isEnabled());
    // Lists: the caller's lock locks the box and disables its button; without
    // the right both are disabled.
    ui::TextBox* status = box(p, "Status");
    EXPECT_TRUE(status->isLocked());
    EXPECT_FALSE(p.cmdDropDown->at(ui::Control::index(status))->isEnabled());
    EXPECT_EQ(ui::Colors::foreColor(status), ui::Colors::ButtonFace);
    ui::TextBox* priority = box(p, "Priority");
    EXPECT_FALSE(priority->isLocked());
    EXPECT_FALSE(priority->isEnabled());
    EXPECT_FALSE(p.cmdDropDown->at(ui::Control::index(priority))->isEnabled());
    ui::TextBox* platforms = box(p, "Platforms");
    EXPECT_TRUE(platforms->isEnabled());
    EXPECT_TRUE(p.cmdDropDown->at(ui::Control::index(platforms))->isEnabled());
    EXPECT_EQ(ui::Colors::foreColor(platforms), ui::Colors::WindowText);
}

TEST_F(RequirementAttributeRowsTest, ManyRowsGrowTheHolderAndScrollOneRowAtATime) {
    addTextAttributes(90);
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("TC3"));
    AttributePanel& p = panel(*dialog);
    p.displayAttributes();
    ASSERT_EQ(p.lblAttrLabel->count(), 93);
    // The 51st row lies below the holder's design height of 20000 twips.
    EXPECT_EQ(ui::Control::top(p.lblAttrLabel->at(50)), 20250);
    EXPECT_EQ(ui::Control::height(p.picAttrValues), 92 * 405 + 500);
    EXPECT_FALSE(p.VScroll1->isHidden());

    const auto viewTop = [&] { return -ui::Control::top(p.picAttrValues); };
    ui::TextBox* const first = p.txtAttrDataType_Combo->at(0);
    p.scrollAttrIntoView(*p.txtAttrDataType_Textbox->at(6));
    EXPECT_EQ(viewTop(), 405);
    p.scrollAttrIntoView(*p.txtAttrDataType_Textbox->at(7));
    EXPECT_EQ(viewTop(), 810);
    // A row above the view scrolls it up by one row; the first row to the top.
    p.scrollAttrIntoView(*p.txtAttrDataType_Textbox->at(0));
    EXPECT_EQ(viewTop(), 405);
    p.scrollAttrIntoView(*first);
    EXPECT_EQ(viewTop(), 0);
    // The last row is reachable although the range is beyond 16 bits of twips.
    p.scrollAttrIntoView(*p.txtAttrDataType_Textbox->at(p.txtAttrDataType_Textbox->ubound()));
    EXPECT_EQ(viewTop(), 87 * 405);
}

}  // namespace
}  // namespace vlrequirementgui::testing
