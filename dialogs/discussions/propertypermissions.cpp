/*
 * Works out which edit controls of the properties window are enabled, from the state of the
 * project, the dialog and the discussion. formatForPermissions checks the read-only cases first,
 * since they override every right of the user, and then splits by closed, managed and other
 * discussions. setFormButtons switches the controls these last cases share; the status controls
 * and the button for adding users are outside it and are set separately.
 */
#include "propertypermissions.h"

#include "componentresources.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "participantstab.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"

#include <initializer_list>

namespace vldiscussiongui {

namespace {
void setEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* c : controls)
        c->setEnabled(enabled);
}
}  // namespace

bool PropertyPermissions::canManageDiscussion() const {
    // Comes first because a new discussion may not exist as an object yet, so there is no author
    // to compare.
    if (m_form.isNewDiscussion() || m_form.project().get("IsCurrentUserAdmin").toBool())
        return true;
    return m_form.discussion() && m_form.discussion().get("AuthorKey").toLong() == m_form.currentUserKey();
}

bool PropertyPermissions::mayChange() const {
    return !m_form.isProjectReadOnly() && !m_form.isReadOnlyDisplay();
}

void PropertyPermissions::disableEditControls() {
    FrmDiscussProperty& f = m_form;
    // cmdRequirementProperities is not listed, unlike in setFormButtons, so it keeps its state in
    // read-only windows.
    setEnabled({f.cboPriority, f.lblPriority, f.cboStatus, f.lblStatus, f.cmdParticipantsAddGroups, f.cmdParticipantsAddUsers,
                f.cmdParticipantsRemoveGroups, f.cmdParticipantsRemoveUsers, f.cmdRequirementsAdd, f.cmdRequirementsRemove,
                f.chkRestrict},
               false);
}

void PropertyPermissions::formatForPermissions() {
    reportFailure(QStringLiteral("frmDiscussProperty - FormatForPermissions"), [&] {
        FrmDiscussProperty& f = m_form;
        if (f.isProjectReadOnly()) {
            f.setCaption(f.caption() + u' ' + ComponentResources::text(207));
            disableEditControls();
            return;
        }
        if (f.isReadOnlyDisplay()) {
            disableEditControls();
            return;
        }
        // A new discussion that has not been created ends here, and its controls keep the state
        // they had.
        if (!f.project() || !f.discussion())
            return;
        const bool allowed = f.discussion().get("AuthorKey").toLong() == f.currentUserKey() ||
                             f.project().get("IsCurrentUserAdmin").toBool();
        if (f.discussion().get("Status").toLong() == 2) {
            setFormButtons(false);
            f.cmdParticipantsAddUsers->setEnabled(false);
            // The author and administrators keep the status control, which lets them reopen a
            // closed discussion.
            setEnabled({f.cboStatus, f.lblStatus}, allowed);
        } else if (allowed) {
            setEnabled({f.cboStatus, f.lblStatus}, true);
            setFormButtons(true);
        } else {
            setEnabled({f.cboStatus, f.lblStatus}, false);
            setFormButtons(false);
            if (f.discussion().get("Restricted").toLong() == 1) {
                setEnabled({f.cmdParticipantsAddUsers, f.cmdParticipantsAddGroups}, false);
            } else {
                // Adding users stays possible only until the current user is among the
                // participants. The group button was already disabled by setFormButtons.
                f.cmdParticipantsAddUsers->setEnabled(!f.participants().userParticipantExists(f.currentUserKey()));
            }
        }
    });
}

void PropertyPermissions::setFormButtons(bool enabled) {
    reportFailure(QStringLiteral("frmDiscussProperty - SetFormButtons"), [&] {
        FrmDiscussProperty& f = m_form;
        setEnabled({f.cmdParticipantsAddGroups, f.cmdParticipantsRemoveGroups, f.cmdParticipantsRemoveUsers, f.cmdRequirementsAdd,
                    f.cmdRequirementsRemove, f.cmdRequirementProperities, f.chkRestrict, f.cboPriority, f.lblPriority},
                   enabled);
    });
}

}  // namespace vldiscussiongui
