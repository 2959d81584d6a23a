#pragma once

#include "com/error.h"
#include "ui/form.h"
#include "utilities/latebound.h"

namespace vldiscussiongui {

class FrmDiscussProperty;

// How the properties window ends. OK creates the new discussion (subject required) with its
// participants and requirements, stores it and hands it to the Discussions window that opened
// the dialog, or saves the edited one; Cancel and the close box ask before they drop changes
// (an existing discussion is reverted). The window ends hidden; the current tab is kept for the
// next properties dialog of the same Application.
class PropertyCompletion {
public:
    explicit PropertyCompletion(FrmDiscussProperty& form);

    // Form_QueryUnload: the close box asks like Cancel; other unloads proceed.
    bool queryUnload(ui::Form::UnloadMode mode);

private:
    void okClicked();
    void cancelClicked();
    // False when the window stays open.
    bool processOK();
    void createNewDiscussion();
    // Lists a new discussion in the Discussions window that opened the dialog, when it is loaded.
    void listInParentWindow(const dialogs::LateBound& discussion);
    void saveExistingDiscussion();
    bool validateNewDiscussion();
    bool processCancel();
    void closingSteps();
    // A failure of the object model while creating or saving; false when the window stays open.
    bool handleFailure(const com::Error& error);

    FrmDiscussProperty& m_form;
};

}  // namespace vldiscussiongui
