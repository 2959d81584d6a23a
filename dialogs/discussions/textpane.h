#pragma once

#include "utilities/latebound.h"

#include <QString>

namespace vldiscussiongui {

class FrmDiscussMain;

// The text pane of the Discussions window: for the current row, the associated requirements
// and the participants of its thread's discussion, then the row's own message.
class TextPane {
public:
    explicit TextPane(FrmDiscussMain& form) : m_form(form) {}

    // DisplayMessage: the pane shows the row; a row without an item leaves it as it is.
    void displayMessage(int row);
    // The requirement tags of the links, ", " between them; "None" without any.
    QString requirementString(const dialogs::LateBound& item, int row);
    // The participating users' and then groups' names, ", " between them; "None" without any.
    QString participantString(const dialogs::LateBound& item, int row);

private:
    // The discussion whose links a row shows: its own, or its response's thread's.
    dialogs::LateBound discussionOf(const dialogs::LateBound& item, int row) const;

    FrmDiscussMain& m_form;
};

}  // namespace vldiscussiongui
