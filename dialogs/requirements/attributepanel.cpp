/*
 * Builds the scrolling rows of attribute values in the requirement dialog and serves the two
 * floating lists shared by the list rows. displayAttributes clears the old rows, then has buildRow
 * place a label and a control chosen by data type for each value not hidden, and finally sets the
 * scroll range. Element 0 of each control array is a hidden template that the first row of its
 * kind reuses, so a hidden highest element means that the array is free. The window's m.attrTop
 * carries the top of the latest row from one label to the next. A floating list must be positioned
 * before it is filled, because its height depends on its top.
 */
#include "requirements/attributepanel.h"

#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/generaltab.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/pane.h"
#include "ui/picturebox.h"
#include "ui/textbox.h"
#include "ui/twips.h"
#include "ui/vscrollbar.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <limits>

namespace vlrequirementgui {

namespace {

// Resource number of the text for the extra first row in a single-selection list; that row has
// item data 0.
constexpr int32_t kNoValueEntry = 16102;
// In twips. It replaces the design width of 2970 when a row is built; a custom button takes its
// own width out of it, so 2850 - 300 leaves 2550 for the box.
constexpr double kValueBoxWidth = 2850;
constexpr double kHolderDesignHeight = 20000;
constexpr double kListRowHeight = 250;
// 32767, the largest scroll range still counted in twips. With a pitch of 405, 86 shown rows give
// 80 * 405 = 32400, which fits; 87 rows give 32805, which does not.
constexpr int32_t kScrollRangeLimit = std::numeric_limits<int16_t>::max();

// The picture of the drop-down buttons: a small arrow pointing down.
QIcon dropDownArrow() {
    QPixmap picture(9, 5);
    // A new QPixmap has undefined pixels, so it must be filled before the arrow is painted over
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPointF arrow[] = {{0, 0}, {9, 0}, {4.5, 5}};
    painter.drawPolygon(arrow, 3);
    return QIcon(picture);
}

// The element with the highest index when it is hidden (the first row of its
// kind reuses element 0), else a new element after it.
template <class T>
T* nextElement(ui::ControlArray<T>& array) {
    const int highest = array.ubound();
    T* element = array.at(highest);
    // isHidden rather than isVisible: it reports the control's own hide state, so the test also
    // works while the dialog or the tab is not on screen.
    return element->isHidden() ? element : array.load(highest + 1);
}

// Sets both lock and colour in either direction, so that a reused element 0 does not keep the look
// of an earlier build.
void setLookOfTextBox(ui::TextBox& box, bool locked) {
    box.setLocked(locked);
    ui::Colors::setBackColor(&box, locked ? ui::Colors::ButtonFace : ui::Colors::WindowBackground);
}

}  // namespace

AttributePanel::AttributePanel(FrmVozOvaperty& window, ui::Pane& pane) : QObject(&window), m_window(window) {
    // Must come first: the control pointers used by the connections below are null until design
    // has run.
    design(pane);
    connect(VScroll1, &ui::VScrollBar::change, this, [this] {
        // The holder moves up inside the viewable area by the scrolled distance, so a position of
        // 405 twips puts its top at -405. The lists are closed because they are not children of
        // the holder and would stay behind while their row moves away.
        ui::Control::setTop(picAttrValues, -scrollTwips());
        hideAttrLists();
    });
    connect(VScroll1, &ui::VScrollBar::scroll, this, &AttributePanel::hideAttrLists);
    connect(ui::ControlEvents::of(VScroll1), &ui::ControlEvents::gotFocus, this, &AttributePanel::hideAttrLists);
    connect(ui::ControlEvents::of(picAttrValues), &ui::ControlEvents::gotFocus, this, &AttributePanel::hideAttrLists);
    connect(ui::ControlEvents::of(picAttrValues), &ui::ControlEvents::mouseDown, this, &AttributePanel::hideAttrLists);
}

void AttributePanel::design(ui::Pane& pane) {
    fraAttribs = m_window.add<ui::Frame>(QStringLiteral("fraAttribs"), {240, 120, 6165, 2775}, &pane);
    fraAttribs->setCaption(QStringLiteral("Attributes"));
    ui::Control::setTag(fraAttribs, QStringLiteral("16045"));
    VScroll1 = m_window.add<ui::VScrollBar>(QStringLiteral("VScroll1"), {5760, 240, 255, 2415}, fraAttribs);
    VScroll1->hide();
    picViewableArea = m_window.add<ui::PictureBox>(QStringLiteral("picViewableArea"), {240, 300, 5535, 2355}, fraAttribs);
    picViewableArea->setBorder(false);
    picAttrValues = m_window.add<ui::PictureBox>(QStringLiteral("picAttrValues"), {0, 0, 5535, kHolderDesignHeight},
                                                 picViewableArea);
    picAttrValues->setBorder(false);

    lblAttrLabel = &m_window.addArray<ui::Label>(QStringLiteral("lblAttrLabel"), {30, 0, 2355, 375}, picAttrValues);
    txtAttrDataType_Textbox =
        &m_window.addArray<ui::TextBox>(QStringLiteral("txtAttrDataType_Textbox"), {2460, 30, 2970, 315}, picAttrValues);
    txtAttrDataType_Combo =
        &m_window.addArray<ui::TextBox>(QStringLiteral("txtAttrDataType_Combo"), {2460, 435, 2970, 315}, picAttrValues);
    txtAttrDataType_Combo->at(0)->setLocked(true);
    cmdDropDown = &m_window.addArray<ui::CommandButton>(QStringLiteral("cmdDropDown"), {5160, 465, 240, 255}, picAttrValues);
    // Loaded buttons are copies of element 0 without its picture: each gets the arrow.
    cmdDropDown->connectAll([arrow = dropDownArrow()](ui::CommandButton* button, int) { button->setPicture(arrow); });
    cmdCustom = &m_window.addArray<ui::CommandButton>(QStringLiteral("cmdCustom"), {5130, 45, 300, 300}, picAttrValues);
    cmdCustom->at(0)->setCaption(QStringLiteral("..."));
    // Hidden templates mark their arrays as empty, which is what the row builders test for. A
    // visible element 0 would make the first row load element 1 instead.
    lblAttrLabel->at(0)->hide();
    txtAttrDataType_Textbox->at(0)->hide();
    txtAttrDataType_Combo->at(0)->hide();
    cmdDropDown->at(0)->hide();
    cmdCustom->at(0)->hide();

    // Both lists are added outside the holder, so the viewable area does not clip them, and
    // positionAttrList has to work in window coordinates.
    lstAttrSingleselect = m_window.add<ui::ListBox>(QStringLiteral("lstAttrSingleselect"), {120, 3840, 2850, 450});
    lstAttrSingleselect->hide();
    lstAttrMultiselect = m_window.add<ui::ListBox>(QStringLiteral("lstAttrMultiselect"), {3600, 3840, 2850, 450}, nullptr,
                                                   ui::ListBox::MultiSelect::Simple);
    lstAttrMultiselect->hide();
}

double AttributePanel::rowTop(const QWidget& control) {
    return ui::Control::top(&control);
}

void AttributePanel::clearAttrControls() {
    // Element 0 is only hidden, not unloaded, since further elements are loaded from it. The first
    // new label also takes its top, which starts the rows at 0 again.
    auto clear = [](auto& array) {
        for (const int index : array.indexes())
            if (index > 0)
                array.unload(index);
        array.at(0)->hide();
    };
    clear(*txtAttrDataType_Combo);
    clear(*txtAttrDataType_Textbox);
    clear(*cmdCustom);
    clear(*cmdDropDown);
    clear(*lblAttrLabel);
    // The next build must not chain its first control to a control of the old rows in the tab
    // order.
    m_lastRowControl.clear();
}

int32_t AttributePanel::displayLabel(const QString& text) {
    ui::Label* label = nullptr;
    int32_t top = 0;
    const int highest = lblAttrLabel->ubound();
    // The first label keeps the top of element 0. Each later one lies its height plus 30 below the
    // previous top: 375 + 30 = 405, giving 0, 405, 810 and so on. This sum has to stay equal to
    // kRowPitch, on which scrolling relies.
    if (lblAttrLabel->at(highest)->isHidden()) {
        label = lblAttrLabel->at(highest);
        top = int32_t(ui::Control::top(label));
    } else {
        label = lblAttrLabel->load(highest + 1);
        top = int32_t(ui::Control::height(label)) + m_window.m.attrTop + 30;
    }
    label->setCaption(text + u':');
    ui::Control::setTop(label, top);
    m_window.m.attrTop = top;
    label->show();
    return top;
}

ui::TextBox* AttributePanel::displayAttrTextbox(int32_t top) {
    ui::TextBox* box = nextElement(*txtAttrDataType_Textbox);
    ui::Control::setTop(box, top);
    ui::Control::setWidth(box, kValueBoxWidth);
    box->show();
    return box;
}

// Box and drop-down button share one index, which buildRow and applyReadOnly use to find the
// button of a box. Both are therefore taken or loaded at the same index here.
ui::TextBox* AttributePanel::displayAttrCombo(int32_t top) {
    const int highest = txtAttrDataType_Combo->ubound();
    ui::TextBox* box = txtAttrDataType_Combo->at(highest);
    ui::CommandButton* button = nullptr;
    if (box->isHidden()) {
        button = cmdDropDown->at(highest);
    } else {
        box = txtAttrDataType_Combo->load(highest + 1);
        button = cmdDropDown->exists(highest + 1) ? cmdDropDown->at(highest + 1) : cmdDropDown->load(highest + 1);
    }
    ui::Control::setTop(box, top);
    ui::Control::setWidth(box, kValueBoxWidth);
    box->show();
    // The button sits inside the right end of the box: 2460 + 2850 - 240 - 30 = 5040. As the two
    // overlap, it is also raised above the box.
    ui::Control::move(button, ui::Control::left(box) + ui::Control::width(box) - ui::Control::width(button) - 30,
                      top + 30);
    button->show();
    button->raise();
    return box;
}

// Narrows the box to 2550 and puts the button directly at its right end, at 2460 + 2550 = 5010.
// The box must already have its top and its tag, because the button copies both.
ui::CommandButton* AttributePanel::loadCustomButton(ui::TextBox& box) {
    ui::CommandButton* button = nextElement(*cmdCustom);
    ui::Control::setWidth(&box, kValueBoxWidth - ui::Control::width(button));
    ui::Control::move(button, ui::Control::left(&box) + ui::Control::width(&box), ui::Control::top(&box));
    ui::Control::setTag(button, ui::Control::tag(&box));
    button->show();
    return button;
}

// Without an entries object the box text is left as it is; with entries but none selected it
// becomes empty.
void AttributePanel::displayAttrListData(ui::TextBox& box, const dialogs::LateBound& value) {
    const dialogs::LateBound entries = value.object("ListItemValues");
    if (!entries)
        return;
    const bool single = value.get("DataType").toLong() == dialogs::attrtype::kSingleList;
    QString text;
    const int32_t n = entries.get("Count").toLong();
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound entry = entries.object("Item", position, dialogs::lookup::kListItemByPosition);
        if (!entry || !entry.get("Selected").toBool())
            continue;
        // A single-selection value shows its first selected entry and looks no further. A multiple
        // one joins them in order, so entries 1 and 3 selected give "Linux, macOS".
        if (single) {
            text = entry.get("Text").toString();
            break;
        }
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + entry.get("Text").toString();
    }
    box.setText(text);
}

bool AttributePanel::mayChange(const dialogs::LateBound& value) const {
    return !m_window.owner().isReadOnlyDisplay() && value.call("IsPermitted", dialogs::rights::kChange).toBool();
}

void AttributePanel::buildRow(const dialogs::LateBound& value, int& tabPosition) {
    // The label comes before the data type is checked, so a value of an unknown type still takes
    // up a row, showing its label alone.
    const int32_t top = displayLabel(value.get("Label").toString());
    const int32_t dataType = value.get("DataType").toLong();
    const QString key = QString::number(value.get("Key").toLong());
    QWidget* previousInTabOrder = m_lastRowControl;
    // Links each control behind the one before it, across rows too, and remembers the latest so
    // that scrollAttrIntoView can recognise the last row.
    auto takeTabPosition = [&](QWidget* control) {
        if (previousInTabOrder)
            QWidget::setTabOrder(previousInTabOrder, control);
        previousInTabOrder = control;
        m_lastRowControl = control;
        ++tabPosition;
    };
    if (dialogs::attrtype::isList(dataType)) {
        ui::TextBox* box = displayAttrCombo(top);
        ui::Control::setTag(box, key);
        takeTabPosition(box);
        displayAttrListData(*box, value);
        // True when the caller set this attribute to read-only; the user's own right is checked
        // separately below.
        const bool locked = attrsMatch(value);
        ui::CommandButton* button = cmdDropDown->at(ui::Control::index(box));
        box->setLocked(locked);
        button->setEnabled(!locked);
        ui::Colors::setForeColor(box, locked ? ui::Colors::ButtonFace : ui::Colors::WindowText);
        // A list row the caller did not lock is disabled, rather than locked, when the user may
        // not change it. Text rows treat both cases alike and are locked.
        if (!locked) {
            const bool permitted = mayChange(value);
            box->setEnabled(permitted);
            button->setEnabled(permitted);
        }
        return;
    }
    if (!dialogs::attrtype::isTextKind(dataType))
        return;
    ui::TextBox* box = displayAttrTextbox(top);
    ui::Control::setTag(box, key);
    takeTabPosition(box);
    box->setText(value.get("Text").toString());
    // A row is locked without the right to change the value and where the
    // caller locked the attribute, custom type or not.
    const bool permitted = mayChange(value);
    const bool callerLocked = attrsMatch(value);
    if (value.object("Attr").get("IsCustom").toBool()) {
        // Relies on the tag set above, which the button takes over. It then follows its box in the
        // tab order.
        ui::CommandButton* button = loadCustomButton(*box);
        takeTabPosition(button);
        button->setEnabled(!callerLocked && permitted);
    }
    setLookOfTextBox(*box, callerLocked || !permitted);
}

void AttributePanel::displayAttributes() {
    clearAttrControls();
    // Painting waits while the first rows are built; from the seventh value
    // on the rows appear one by one.
    struct PaintingLock {
        // Declared outside the try block, so painting is switched on again both after a normal end
        // and after a reported failure.
        QWidget& window;
        ~PaintingLock() { window.setUpdatesEnabled(true); }
    } lock{m_window};
    try {
        const dialogs::LateBound values = m_window.owner().requirement().object("AttrValues");
        if (values) {
            const int32_t n = values.get("Count").toLong();
            int tabPosition = 1;
            int skipped = 0;
            for (int32_t position = 1; position <= n; ++position) {
                // Counts positions, hidden values included. From position 7 on, each pass repaints
                // the window before building its row.
                if (position == 1)
                    m_window.setUpdatesEnabled(false);
                else if (position > kVisibleRows) {
                    m_window.setUpdatesEnabled(true);
                    m_window.repaint();
                }
                const dialogs::LateBound value = values.object("Item", position, dialogs::lookup::kAttrValueByPosition);
                if (!value)
                    continue;
                if (value.get("IsHidden").toBool()) {
                    // Hidden values take no row and must not lengthen the scroll range: 9 values
                    // with 3 hidden leave 6 rows, which need no bar.
                    ++skipped;
                    continue;
                }
                buildRow(value, tabPosition);
            }
            setScrollRange(n - skipped);
        }
        // attrTop is now the top of the last row. With 93 rows it is 92 * 405 = 37260, so the
        // holder grows to 37760.
        if (m_window.m.attrTop > kHolderDesignHeight)
            ui::Control::setHeight(picAttrValues, m_window.m.attrTop + 500);
    } catch (...) {
        m_window.reportError(QStringLiteral("DisplayAttributes"));
    }
}

void AttributePanel::setScrollRange(int shownRows) {
    if (shownRows <= kVisibleRows) {
        VScroll1->hide();
        return;
    }
    VScroll1->show();
    // Only the rows beyond the visible six are scrolled: nine rows give 3 * 405 = 1215. The
    // product is formed in 64 bits so that it cannot overflow before the comparison.
    const int64_t range = int64_t(shownRows - kVisibleRows) * kRowPitch;
    // A range beyond the bar's 16-bit scale is counted in rows instead of twips.
    m_scrollUnit = range > kScrollRangeLimit ? kRowPitch : 1;
    VScroll1->setMin(0);
    VScroll1->setSmallChange(kRowPitch / m_scrollUnit);
    VScroll1->setLargeChange(kVisibleRows * kRowPitch / m_scrollUnit);
    VScroll1->setMax(int(range / m_scrollUnit));
}

int32_t AttributePanel::scrollTwips() const {
    return VScroll1->value() * m_scrollUnit;
}

int32_t AttributePanel::maxScrollTwips() const {
    return VScroll1->maximum() * m_scrollUnit;
}

void AttributePanel::setScrollTwips(int32_t twips) {
    // When the bar counts rows, the division rounds down to a whole row. Clamping lets callers ask
    // for one row beyond either end.
    VScroll1->setScrollValue(std::clamp(twips / m_scrollUnit, VScroll1->minimum(), VScroll1->maximum()));
}

void AttributePanel::scrollAttrIntoView(const QWidget& control) {
    // Measured inside the holder, so the value does not change as the holder scrolls and can be
    // compared with the scroll position.
    const double top = rowTop(control);
    if (top < kRowPitch) {
        setScrollTwips(0);
        return;
    }
    const int32_t value = scrollTwips();
    // The row starts above the view, which moves up by one row, not all the way to it.
    if (value > top) {
        setScrollTwips(value - kRowPitch);
        return;
    }
    if (&control == m_lastRowControl) {
        setScrollTwips(maxScrollTwips());
        return;
    }
    // A row starting below the viewable area moves the view down one row. At position 0 the
    // seventh row has top 2430, more than 0 + 2355, so the position becomes 405.
    if (top > value + ui::Control::height(picViewableArea))
        setScrollTwips(maxScrollTwips() == kRowPitch ? kRowPitch : value + kRowPitch);
}

int32_t AttributePanel::getHiddenAttrCount(const dialogs::LateBound& attrValues) const {
    int32_t hidden = 0;
    const int32_t n = attrValues.get("Count").toLong();
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound value = attrValues.object("Item", position, dialogs::lookup::kAttrValueByPosition);
        // Reads the Hidden flag of the attribute, whereas displayAttributes skips rows by the
        // value's own IsHidden.
        if (value && value.object("Attr").get("Hidden").toBool())
            ++hidden;
    }
    return hidden;
}

bool AttributePanel::attrsMatch(const dialogs::LateBound& value) {
    try {
        const int32_t key = value.object("Attr").get("Key").toLong();
        const com::Ptr<ReqAttr> entry = m_window.owner().reqAttrs()->item(com::Variant(QString::number(key)));
        // A missing entry, or one for another attribute key, counts as not locked.
        return entry && entry->attrKey() == key && entry->readOnly();
    } catch (...) {
        m_window.reportError(QStringLiteral("AttrsMatch"));
        return false;
    }
}

bool AttributePanel::isAttrMultiSelect(int32_t attrKey) {
    try {
        // The answer comes from the requirement type chosen on the general tab and its attribute
        // definition, not from the requirement's current value.
        const ui::ComboBox& types = *m_window.general().cmbReqType;
        const int32_t typeKey = types.itemData(types.listIndex());
        const dialogs::LateBound attr = m_window.owner()
                                            .project()
                                            .object("ReqTypes")
                                            .object("Item", typeKey, dialogs::lookup::kReqTypeByKey)
                                            .object("Attr", attrKey, dialogs::lookup::kAttrByKey);
        return attr && attr.get("DataType").toLong() == dialogs::attrtype::kMultiList;
    } catch (...) {
        m_window.reportError(QStringLiteral("IsAttrMultiSelect"));
        return false;
    }
}

void AttributePanel::fillAttrListBox(int32_t attrKey, ui::ListBox& list) {
    try {
        list.clear();
        const dialogs::LateBound value =
            m_window.owner().requirement().object("AttrValues").object("Item", attrKey, dialogs::lookup::kAttrValueByKey);
        if (value) {
            // The extra row comes first, so a single-selection attribute with three entries fills
            // four rows.
            if (value.get("DataType").toLong() == dialogs::attrtype::kSingleList) {
                list.addItem(resourceText(kNoValueEntry));
                list.setItemData(list.newIndex(), 0);
            }
            if (const dialogs::LateBound entries = value.object("ListItemValues")) {
                const int32_t n = entries.get("Count").toLong();
                for (int32_t position = 1; position <= n; ++position) {
                    const dialogs::LateBound entry = entries.object("Item", position, dialogs::lookup::kListItemByPosition);
                    if (!entry)
                        continue;
                    const int row = list.addItem(entry.get("Text").toString());
                    // The entry's key is kept with its row, so that a row can be traced back to
                    // its entry whatever its position.
                    list.setItemData(row, entry.get("Key").toLong());
                    if (entry.get("Selected").toBool()) {
                        // A list without multiple selection marks its entry through the current
                        // row; the other kind marks each selected row separately.
                        if (list.multiSelect() == ui::ListBox::MultiSelect::None)
                            list.setListIndex(row);
                        else
                            list.setSelected(row, true);
                    }
                }
            }
        }
    } catch (...) {
        m_window.reportError(QStringLiteral("FillAttrListBox"));
    }
    // Sizing also runs after a failure, with the rows added so far. Four rows need 4 * 250 = 1000
    // twips.
    double height = list.listCount() * kListRowHeight;
    const double top = ui::Control::top(&list);
    // Uses the list's present top, so positionAttrList has to run before. With the top 1000 above
    // the window's foot, three rows of 750 would end within 300 of it, so the height is cut to
    // 600.
    if (top + height > m_window.heightTwips() - 300)
        height = m_window.heightTwips() - top - 400;
    // A list below the window's foot still shows one row.
    ui::Control::setHeight(&list, std::max(height, kListRowHeight));
}

void AttributePanel::positionAttrList(const QWidget& box, ui::ListBox& list) const {
    // Mapping from the box to the window takes in the holder's scroll offset. The window must be
    // an ancestor of the box, as mapTo requires, and the pixel result is converted to twips for
    // the move.
    const QPoint corner = box.mapTo(&m_window, QPoint(0, box.height()));
    ui::Control::move(&list, ui::Twips::fromPixelsX(corner.x()), ui::Twips::fromPixelsY(corner.y()));
}

void AttributePanel::hideAttrLists() {
    if (lstAttrMultiselect->isVisible())
        lstAttrMultiselect->hide();
    if (lstAttrSingleselect->isVisible())
        lstAttrSingleselect->hide();
}

// Goes through all elements, the hidden template included, and changes their enabled state; the
// locked flags set by buildRow stay as they are. Only the text boxes also change their background.
void AttributePanel::applyReadOnly(bool readOnly) {
    const quint32 colour = readOnly ? ui::Colors::ButtonFace : ui::Colors::WindowBackground;
    for (const int i : txtAttrDataType_Textbox->indexes()) {
        ui::TextBox* box = txtAttrDataType_Textbox->at(i);
        box->setEnabled(!readOnly);
        ui::Colors::setBackColor(box, colour);
    }
    for (const int i : txtAttrDataType_Combo->indexes()) {
        txtAttrDataType_Combo->at(i)->setEnabled(!readOnly);
        // Every list box index has a button at the same index, which displayAttrCombo and
        // clearAttrControls maintain.
        cmdDropDown->at(i)->setEnabled(!readOnly);
    }
}

}  // namespace vlrequirementgui
