#pragma once

#include "ui/form.h"

#include <QObject>

namespace com {
class Error;
}

namespace vlrequirementgui {

class FrmVozOvaperty;

// How the requirement properties window ends. OK checks that the
// requirement has a name or a text, writes the name, text, revision label and
// change description to the requirement, saves it (unless the caller turned
// AutoSave off), adds it to the chosen package and tells the running desktop
// application, then assigns the parent chosen on the Hierarchy tab; a refused
// write or save keeps the window open with the repository's reason. Cancel
// and the close box end without writing those values (attribute values were
// written already) and put the traces back as they were.
class SaveSequence final : public QObject {
    Q_OBJECT
public:
    explicit SaveSequence(FrmVozOvaperty& window);

    void ok();
    void cancel();
    // The close box ends the dialog as Cancel does, trace undo included.
    bool queryUnload(ui::Form::UnloadMode mode);

private:
    // Asks for a name or a text and brings the General tab forward.
    void refuseEmpty(int32_t messageId);
    void writeGeneralValues();
    void warnWhenMustContainIsMissing();
    void save();
    // False when the window is to stay open (the parent could not be assigned).
    bool assignChosenParent();
    void refreshDesktopApplication();
    void handleFailure(const com::Error& error);
    void endAsCancelled();

    FrmVozOvaperty& m_window;
};

}  // namespace vlrequirementgui
