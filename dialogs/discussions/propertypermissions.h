#pragma once

namespace vldiscussiongui {

class FrmDiscussProperty;

// Who may change what in the discussion properties window.
class PropertyPermissions {
public:
    explicit PropertyPermissions(FrmDiscussProperty& form) : m_form(form) {}

    // The enabled state of the edit controls for an existing discussion: nothing can be changed
    // in a project opened read-only (the caption says so) or in a dialog opened read-only; the
    // author and administrators manage the discussion (its status even when it is closed);
    // others may only add themselves to an open discussion that is not restricted.
    void formatForPermissions();
    // The group buttons, the user Remove button, the requirement buttons, the restriction box
    // and the priority (combo and label).
    void setFormButtons(bool enabled);
    // The dialog creates the discussion, or the user is an administrator or its author.
    bool canManageDiscussion() const;
    // Anything may be written: neither the project nor the dialog is read-only.
    bool mayChange() const;

private:
    void disableEditControls();

    FrmDiscussProperty& m_form;
};

}  // namespace vldiscussiongui
