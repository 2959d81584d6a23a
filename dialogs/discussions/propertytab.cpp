#include "propertytab.h"

#include "frmdiscussproperty.h"

#include "com/error.h"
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

PropertyTab::PropertyTab(int32_t index, FrmDiscussProperty& form) : m_index(index), m_form(&form) {}

FrmDiscussProperty& PropertyTab::form() const {
    if (!m_form)
        throw com::Error(com::kErrObjectNotSet);
    return *m_form;
}

bool PropertyTab::visible() const { return form().vsTab1->isTabVisible(int16_t(m_index)); }
void PropertyTab::setVisible(bool visible) { form().vsTab1->setTabVisible(int16_t(m_index), visible); }
QString PropertyTab::caption() const { return form().vsTab1->tabCaption(int16_t(m_index)); }
void PropertyTab::setCaption(const QString& caption) { form().vsTab1->setTabCaption(int16_t(m_index), caption); }

void PropertyTab::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    applyReadOnly();
}

void PropertyTab::applyReadOnly() {
    FrmDiscussProperty& f = form();
    const QString caption = f.vsTab1->tabCaption(int16_t(m_index)).toUpper();
    const bool enabled = !m_readOnly;
    const auto enable = [enabled](std::initializer_list<QWidget*> controls) {
        for (QWidget* c : controls)
            c->setEnabled(enabled);
    };
    if (caption == u"&GENERAL") {
        enable({f.lblgeneralSubject, f.txtSubject, f.lblGeneralText, f.txtText});
        for (ui::TextBox* box : {f.txtSubject, f.txtText})
            ui::Colors::setBackColor(box, m_readOnly ? ui::Colors::ButtonFace : ui::Colors::WindowBackground);
    } else if (caption == u"ATTRI&BUTES") {
        enable({f.cboPriority, f.cboStatus});
    } else if (caption == u"&PARTICIPANTS") {
        enable({f.lstUserParticipants, f.lstGroupParticipants, f.cmdParticipantsAddUsers, f.cmdParticipantsAddGroups});
    } else if (caption == u"&REQUIREMENTS") {
        enable({f.lstRequirements, f.cmdRequirementsAdd});
    }
}

const com::DispatchTable& PropertyTab::dispatchTable() {
    static const auto table = com::DispatchTable::of<PropertyTab>(QStringLiteral("PropertyTab"))
        .let("Visible", &PropertyTab::setVisible)
        .get("Visible", &PropertyTab::visible)
        .let("Caption", &PropertyTab::setCaption)
        .get("Caption", &PropertyTab::caption)
        .let("ReadOnly", &PropertyTab::setReadOnly)
        .get("ReadOnly", &PropertyTab::readOnly);
    return table;
}

}  // namespace vldiscussiongui
