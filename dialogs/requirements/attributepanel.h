#pragma once

#include "ui/controlarray.h"
#include "utilities/latebound.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

namespace ui {
class CommandButton;
class Frame;
class Label;
class ListBox;
class Pane;
class PictureBox;
class TextBox;
class VScrollBar;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;


// The rows of the Attributes tab: a label per shown attribute value and a
// value control by its data type (a box for text, numbers, dates and times,
// with a "..." button for a custom type; a list-value box with a drop-down
// button for lists), locked where the user may not change the value or the
// caller locked the attribute. Rows are 405 twips apart inside a holder that
// scrolls in its visible window. Two floating lists serve all list rows.
class AttributePanel final : public QObject {
    Q_OBJECT
public:
    // Twips between the tops of two rows, and the rows the visible window shows.
    static constexpr int32_t kRowPitch = 405;
    static constexpr int kVisibleRows = 6;

    AttributePanel(FrmVozOvaperty& window, ui::Pane& pane);

    // Rebuilds every row from the dialog's requirement (failures in the
    // component's error box; the rows built before stay).
    void displayAttributes();
    void clearAttrControls();
    int32_t getHiddenAttrCount(const dialogs::LateBound& attrValues) const;
    // The caller's read-only flag of the attribute (False after an error).
    bool attrsMatch(const dialogs::LateBound& value);
    bool isAttrMultiSelect(int32_t attrKey);
    // Fills the floating list with the attribute's entries (the no-value
    // entry first for a single-selection list), the value's entries
    // selected, and sizes it to fit the window.
    void fillAttrListBox(int32_t attrKey, ui::ListBox& list);
    // Puts the floating list directly below the box.
    void positionAttrList(const QWidget& box, ui::ListBox& list) const;
    // Scrolls the row of a control that got the focus into the visible window.
    void scrollAttrIntoView(const QWidget& control);
    void hideAttrLists();
    // The tab's read-only flag reaches the value boxes and drop-down buttons.
    void applyReadOnly(bool readOnly);
    // The top of a control inside the holder, in twips.
    static double rowTop(const QWidget& control);

    ui::Frame* fraAttribs = nullptr;
    ui::VScrollBar* VScroll1 = nullptr;
    ui::PictureBox* picViewableArea = nullptr;
    ui::PictureBox* picAttrValues = nullptr;
    ui::ControlArray<ui::Label>* lblAttrLabel = nullptr;
    ui::ControlArray<ui::TextBox>* txtAttrDataType_Textbox = nullptr;
    ui::ControlArray<ui::TextBox>* txtAttrDataType_Combo = nullptr;
    ui::ControlArray<ui::CommandButton>* cmdDropDown = nullptr;
    ui::ControlArray<ui::CommandButton>* cmdCustom = nullptr;
    ui::ListBox* lstAttrSingleselect = nullptr;
    ui::ListBox* lstAttrMultiselect = nullptr;

private:
    void design(ui::Pane& pane);
    void buildRow(const dialogs::LateBound& value, int& tabPosition);
    // The user may change the value: the dialog is not read-only and the right is there.
    bool mayChange(const dialogs::LateBound& value) const;
    int32_t displayLabel(const QString& text);
    ui::TextBox* displayAttrTextbox(int32_t top);
    ui::TextBox* displayAttrCombo(int32_t top);
    void displayAttrListData(ui::TextBox& box, const dialogs::LateBound& value);
    ui::CommandButton* loadCustomButton(ui::TextBox& box);
    void setScrollRange(int shownRows);
    // The scroll position in twips (the bar counts rows when twips would
    // not fit its range).
    int32_t scrollTwips() const;
    void setScrollTwips(int32_t twips);
    int32_t maxScrollTwips() const;

    FrmVozOvaperty& m_window;
    int32_t m_scrollUnit = 1;
    QPointer<QWidget> m_lastRowControl;
};

}  // namespace vlrequirementgui
