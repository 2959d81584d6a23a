/*
 * Connects the controls of the attribute rows and the two floating lists to the code that checks,
 * writes and displays attribute values. Controls in the rows carry the attribute key in their tag,
 * while an open floating list carries the index of the list row it serves, and this tag ties its
 * events to the right box. Typed values are written on leaving the box, single choices when the
 * list closes, and multiple choices when the list loses the focus. Losing the focus is therefore
 * the main trigger, and the order of hiding, tagging and focusing matters.
 */
#include "requirements/attributeeditor.h"

#include "requirements/attributepanel.h"
#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/requirementlog.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/keys.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/twips.h"
#include "utilities/currenterror.h"

#include <QKeyEvent>
#include <QPointer>

namespace vlrequirementgui {

namespace {

// Ids of message box titles. The first text is followed by the requirement's tag, as in
// "Requirement Properties FEAT12"; the second stands alone.
constexpr int32_t kCaptionRequirementProperties = 16513;
constexpr int32_t kCustomTypeFailedTitle = 16621;
// The custom type's dialog opens this far left of its button.
constexpr double kCustomDialogOffset = 2280;

// The attribute key from a row control's tag; 0 when the tag is empty or not a number. Not meant
// for the floating lists, whose tag is a row index.
int32_t keyOf(const QObject* control) {
    return ui::Control::tag(control).toInt();
}

}  // namespace

AttributeEditor::AttributeEditor(FrmVozOvaperty& window) : QObject(&window), m_window(window), m_writer(window) {
    AttributePanel& panel = m_window.attributes();
    panel.txtAttrDataType_Textbox->connectAll([this](ui::TextBox* box, int) { connectValueBox(box); });
    panel.txtAttrDataType_Combo->connectAll([this](ui::TextBox* box, int index) { connectListBox(box, index); });
    panel.cmdDropDown->connectAll([this](ui::CommandButton* button, int index) {
        connect(button, &ui::CommandButton::clicked, this, [this, index] { toggleList(index); });
        connect(ui::ControlEvents::of(button), &ui::ControlEvents::gotFocus, this,
                [this, button] { m_window.attributes().scrollAttrIntoView(*button); });
    });
    panel.cmdCustom->connectAll([this](ui::CommandButton* button, int index) {
        connect(button, &ui::CommandButton::clicked, this, [this, index] { editCustomValue(index); });
        connect(ui::ControlEvents::of(button), &ui::ControlEvents::gotFocus, this,
                [this, button] { m_window.attributes().scrollAttrIntoView(*button); });
    });
    connectFloatingLists();
}

void AttributeEditor::connectValueBox(ui::TextBox* box) {
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::gotFocus, this, [this, box] {
        // Entering a box turns the check on again after the pointer has passed over a button,
        // since leaveValueBox skips the check while this flag is set.
        m_window.m.overButton = false;
        m_window.hideAttrLists();
        m_window.attributes().scrollAttrIntoView(*box);
    });
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::lostFocus, this, [this, box] { leaveValueBox(*box); });
}

// True means the focus may move on, which includes the cases where nothing is written: pointer
// over a button, locked box, empty box. An emptied box therefore leaves the stored value as it
// was. The box keeps the typed text after a write, so "12.7" in a whole-number attribute stays
// visible while 13 is stored.
bool AttributeEditor::leaveValueBox(ui::TextBox& box) {
    if (m_window.m.overButton || box.isLocked() || box.text().isEmpty())
        return true;
    const int32_t key = keyOf(&box);
    const QString typed = box.text();
    if (m_writer.writeTextAttrValues(key, typed))
        return true;
    const QString prompt = m_writer.createFailedAttrMessage(key, typed);
    QString title;
    // The title needs the requirement's tag; if that cannot be read, the message is still shown,
    // with an empty title.
    passingOver(QStringLiteral("txtAttrDataType_Textbox_Validate"), [&] {
        title = resourceText(kCaptionRequirementProperties) + u' ' + m_window.owner().requirement().get("Tag", 2).toString();
    });
    m_window.messageBoxKeepingRows(prompt, ui::msgbox::Information | ui::msgbox::OKOnly, title);
    // Back into the box with the typed text selected, once the box has lost
    // the focus (which clears a selection).
    QMetaObject::invokeMethod(
        &box,
        [target = QPointer<ui::TextBox>(&box)] {
            // This runs later from the event loop, when the box may have been destroyed, hidden or
            // disabled.
            if (!target || !target->isVisible() || !target->isEnabled())
                return;
            target->editor()->setFocus();
            target->setSelStart(0);
            target->setSelLength(int(target->text().size()));
        },
        Qt::QueuedConnection);
    return false;
}

// Covers actions that do not move the focus, such as pressing Enter for OK, where no lostFocus
// would write the value. True also when the focus is in none of the value boxes.
bool AttributeEditor::commitFocusedValue() {
    QWidget* focus = m_window.focusWidget();
    for (const int i : m_window.attributes().txtAttrDataType_Textbox->indexes()) {
        ui::TextBox* box = m_window.attributes().txtAttrDataType_Textbox->at(i);
        // The focus may be on the box itself or on the editor inside it, so both are matched.
        if (!focus || (focus != box && !box->isAncestorOf(focus)))
            continue;
        // A stored value that cannot be read counts as changed: the box's text is written.
        bool unchanged = false;
        passingOver(QStringLiteral("cmdOK_Click"), [&] {
            const dialogs::LateBound value = m_window.owner().requirement().object("AttrValues").object(
                "Item", keyOf(box), dialogs::lookup::kAttrValueByKey);
            // Compares with the stored text, not with what was typed before: a box showing "12.7"
            // over a stored "13" counts as changed and is written again, with the same result.
            unchanged = value && value.get("Text").toString() == box->text();
        });
        if (unchanged)
            return true;  // nothing new in the box
        return leaveValueBox(*box);
    }
    return true;
}

// Marks a list row's box with highlight colours while it has the focus. Locked boxes keep their
// colours in both handlers.
void AttributeEditor::connectListBox(ui::TextBox* box, int index) {
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::gotFocus, this, [this, box] {
        m_window.hideAttrLists();
        if (!box->isLocked()) {
            ui::Colors::setBackColor(box, ui::Colors::Highlight);
            ui::Colors::setForeColor(box, ui::Colors::WindowBackground);
        }
        m_window.attributes().scrollAttrIntoView(*box);
    });
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::lostFocus, this, [box] {
        if (!box->isLocked()) {
            ui::Colors::setBackColor(box, ui::Colors::WindowBackground);
            ui::Colors::setForeColor(box, ui::Colors::WindowText);
        }
    });
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::keyDown, this, [this, box, index](int code, int shift) {
        // The shift state must be exactly Alt; Alt together with Shift or Ctrl does not open the
        // list.
        if (box->isLocked() || shift != ui::Keys::AltMask || (code != ui::Keys::Down && code != ui::Keys::F4))
            return;
        // The box and its drop-down button share one index, and pressing the button takes the same
        // path as a mouse click.
        m_window.attributes().cmdDropDown->at(index)->press();
    });
}

// The row box an open list belongs to, or null when the list has no tag or the row no longer
// exists. The ok flag matters: an empty tag converts to 0 and would otherwise point at row 0.
ui::TextBox* AttributeEditor::servedBox(const ui::ListBox& list) const {
    bool ok = false;
    const int index = ui::Control::tag(&list).toInt(&ok);
    auto& boxes = *m_window.attributes().txtAttrDataType_Combo;
    return ok && boxes.exists(index) ? boxes.at(index) : nullptr;
}

void AttributeEditor::toggleList(int index) {
    AttributePanel& panel = m_window.attributes();
    ui::TextBox* box = panel.txtAttrDataType_Combo->at(index);
    const int32_t key = keyOf(box);
    const bool multi = panel.isAttrMultiSelect(key);
    ui::ListBox& list = multi ? *panel.lstAttrMultiselect : *panel.lstAttrSingleselect;
    ui::ListBox& other = multi ? *panel.lstAttrSingleselect : *panel.lstAttrMultiselect;
    // At most one of the two lists stays open, whichever kind the row needs.
    if (other.isVisible())
        other.hide();
    if (list.isVisible()) {
        list.hide();
        box->setFocus();
        return;
    }
    panel.positionAttrList(*box, list);
    panel.fillAttrListBox(key, list);
    list.raise();
    // Tagged before it is shown and focused, because the click and focus handlers find the box
    // through the tag.
    ui::Control::setTag(&list, QString::number(index));
    list.show();
    list.setFocus();
}

// Without a selected row an empty text is written. The box takes over the choice after a
// successful write, so a refused one leaves its text unchanged.
void AttributeEditor::commitSingleChoice() {
    const ui::ListBox& list = *m_window.attributes().lstAttrSingleselect;
    ui::TextBox* box = servedBox(list);
    if (!box)
        return;
    const QString chosen = list.listIndex() >= 0 ? list.list(list.listIndex()) : QString();
    if (m_writer.writeListAttrValue(keyOf(box), chosen))
        box->setText(chosen);
}

// Reached from both mouseUp and lostFocus, and its own setFocus and hide can make the list lose
// the focus again. The empty tag stops such a second pass, so the choice is written once per
// opening.
void AttributeEditor::closeSingleList(bool focusBox) {
    ui::ListBox& list = *m_window.attributes().lstAttrSingleselect;
    if (ui::Control::tag(&list).isEmpty())
        return;
    commitSingleChoice();
    // Looked up before the tag is cleared, since servedBox depends on it.
    ui::TextBox* box = servedBox(list);
    ui::Control::setTag(&list, QString());
    if (focusBox && box && box->isVisible())
        box->setFocus();
    list.hide();
}

// Updates just the box's text, for example "Linux, macOS" for rows 0 and 2; the values are written
// when the list loses the focus.
void AttributeEditor::showMultiChoice() {
    const ui::ListBox& list = *m_window.attributes().lstAttrMultiselect;
    ui::TextBox* box = servedBox(list);
    if (!box)
        return;
    QStringList chosen;
    for (const int row : list.selectedRows())
        chosen << list.list(row);
    box->setText(chosen.join(QStringLiteral(", ")));
}

void AttributeEditor::connectFloatingLists() {
    AttributePanel& panel = m_window.attributes();
    ui::ListBox* single = panel.lstAttrSingleselect;
    ui::ListBox* multi = panel.lstAttrMultiselect;
    for (ui::ListBox* list : {single, multi}) {
        list->installEventFilter(this);
        // While a list has the focus, Esc must close the list and not press Cancel. The lostFocus
        // handlers make Cancel the Esc button again.
        connect(ui::ControlEvents::of(list), &ui::ControlEvents::gotFocus, this,
                [this] { m_window.cmdCancel->setCancelButton(false); });
    }
    // Closing by key goes through hideAttrLists; the list then loses the focus, and that commits
    // the highlighted row. Esc thus keeps the choice as Return does.
    connect(ui::ControlEvents::of(single), &ui::ControlEvents::keyUp, this, [this](int code, int) {
        if (code == ui::Keys::Space || code == ui::Keys::Escape || code == ui::Keys::Return)
            m_window.hideAttrLists();
    });
    connect(ui::ControlEvents::of(single), &ui::ControlEvents::mouseUp, this,
            [this](int, int, double, double) { closeSingleList(true); });
    connect(ui::ControlEvents::of(single), &ui::ControlEvents::lostFocus, this, [this] {
        closeSingleList(true);
        m_window.cmdCancel->setCancelButton(true);
    });
    connect(ui::ControlEvents::of(multi), &ui::ControlEvents::keyUp, this, [this](int code, int) {
        if (code == ui::Keys::Escape)
            m_window.hideAttrLists();
    });
    // Clicks that arrive while the list serves no row are ignored.
    connect(multi, &ui::ListBox::click, this, [this, multi] {
        if (!ui::Control::tag(multi).isEmpty())
            showMultiChoice();
    });
    connect(ui::ControlEvents::of(multi), &ui::ControlEvents::lostFocus, this, [this, multi] {
        if (ui::TextBox* box = servedBox(*multi))
            m_writer.writeMultiListAttrValues(keyOf(box), *multi);
        m_window.cmdCancel->setCancelButton(true);
    });
}

bool AttributeEditor::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Esc in a floating list only close it; they press no button.
    if (event->type() == QEvent::KeyPress) {
        // Only the key press is swallowed. The release still reaches the keyUp handlers, and those
        // close the list.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// The custom type receives the text now in the box, written or not, and the box is refreshed from
// the stored value afterwards. Without a value for the attribute no dialog is run.
void AttributeEditor::editCustomValue(int index) {
    ui::CommandButton* button = m_window.attributes().cmdCustom->at(index);
    const int32_t key = keyOf(button);
    try {
        const dialogs::LateBound value =
            m_window.owner().requirement().object("AttrValues").object("Item", key, dialogs::lookup::kAttrValueByKey);
        if (value) {
            ui::TextBox* box = nullptr;
            auto& boxes = *m_window.attributes().txtAttrDataType_Textbox;
            // The text box is found by attribute key, as the button's index belongs to a different
            // control array.
            for (const int i : boxes.indexes())
                if (!box && keyOf(boxes.at(i)) == key)
                    box = boxes.at(i);
            const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
            // 2280 twips are 152 pixels at 96 dpi (15 twips per pixel). The call below takes the
            // top position before the left one.
            const int left = below.x() - ui::Twips::toPixelsX(kCustomDialogOffset);
            m_window.setEnabled(false);
            component().leaveTopMost(m_window.hwnd());
            value.call("GetCustomValue", m_window.hwnd(), below.y(), left, box ? box->text() : QString());
            if (box)
                box->setText(value.get("Text").toString());
        }
    } catch (...) {
        const com::Error error = dialogs::currentError();
        // Repeated here because the failure can come from the lookup, before the window left the
        // topmost state above.
        component().leaveTopMost(m_window.hwnd());
        m_window.services().messageBoxes().show(error.description(), ui::msgbox::Information,
                                                resourceText(kCustomTypeFailedTitle), m_window.hwnd());
    }
    // Reached after success, failure and a missing value alike, so the window does not stay
    // disabled.
    m_window.setEnabled(true);
    component().setTopMost(m_window.hwnd());
}

}  // namespace vlrequirementgui
