#pragma once

namespace vldiscussiongui {

class FrmDiscussMain;

// Which commands of the Discussions window the selection allows.
class CommandStates {
public:
    explicit CommandStates(FrmDiscussMain& form) : m_form(form) {}

    // SetFormButtons: reply, delete, properties, print and the mark entries for the current row
    // (and, for delete, the other selected rows), by the user's part in its discussion, its
    // restriction and status and the project's read-only state.
    void setFormButtons();
    // ValidItem: there is a current row; without one the row commands are switched off.
    bool validItem();

private:
    FrmDiscussMain& m_form;
};

}  // namespace vldiscussiongui
