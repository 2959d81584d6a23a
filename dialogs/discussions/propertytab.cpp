/*
 * Switches the edit controls of a single tab when its read-only state is applied. The tab is
 * recognised by its caption, read from the tab control each time, and the base class supplies the
 * index, the window and the read-only flag.
 */
#include "propertytab.h"

#include "frmdiscussproperty.h"

#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <initializer_list>

namespace vldiscussiongui {

PropertyTab::PropertyTab(int32_t index, FrmDiscussProperty& form) : PropertyTabBase(index, &form) {}

void PropertyTab::applyReadOnly() {
    FrmDiscussProperty& f = window();
    // Upper case makes the comparison independent of the caption's case, but the & has to stand
    // before the same letter. A caption that matches none of the four changes nothing.
    const QString caption = f.vsTab1->tabCaption(index()).toUpper();
    const bool enabled = !readOnly();
    const auto enable = [enabled](std::initializer_list<QWidget*> controls) {
        for (QWidget* c : controls)
            c->setEnabled(enabled);
    };
    if (caption == u"&GENERAL") {
        enable({f.lblgeneralSubject, f.txtSubject, f.lblGeneralText, f.txtText});
        // The background follows the state too, so a read-only text box takes the colour of the
        // dialog face.
        for (ui::TextBox* box : {f.txtSubject, f.txtText})
            ui::Colors::setBackColor(box, readOnly() ? ui::Colors::ButtonFace : ui::Colors::WindowBackground);
    } else if (caption == u"ATTRI&BUTES") {
        enable({f.cboPriority, f.cboStatus});
    } else if (caption == u"&PARTICIPANTS") {
        enable({f.lstUserParticipants, f.lstGroupParticipants, f.cmdParticipantsAddUsers, f.cmdParticipantsAddGroups});
    } else if (caption == u"&REQUIREMENTS") {
        enable({f.lstRequirements, f.cmdRequirementsAdd});
    }
}

const com::DispatchTable& PropertyTab::dispatchTable() {
    // Built on the first call and shared by all tabs afterwards.
    static const auto table = tabMembers();
    return table;
}

}  // namespace vldiscussiongui
