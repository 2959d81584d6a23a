#pragma once

#include "utilities/latebound.h"

#include <cstdint>
#include <vector>

namespace vldiscussiongui {

class FrmDiscussMain;

// The commands of the Discussions window. The single-row commands act on the current row, the
// delete, print and mark commands on every selected row in list order. Dialogs are opened
// through the Application of the window's owner; the window is disabled while the properties
// or filter dialog is up (the response window is modal).
class ListCommands {
public:
    explicit ListCommands(FrmDiscussMain& form) : m_form(form) {}

    // A new discussion in the properties dialog (with the filter's requirements when its
    // Requirement box is checked); the dialog lists what it creates in this window.
    void create();
    // A response to the current row in a new response window, released when it closes.
    void reply();
    // The properties of the current row's discussion, or its response read-only; then a reload.
    void properties();
    // Deletes the selected closed discussions the user may delete, after asking; responses and
    // discussions of others are refused with a message, open ones passed over. Nothing is deleted
    // in a project opened read-only; failures are shown.
    void deleteSelected();
    // Hands the keys of the selected rows to the desktop application's PrintDiscussion.
    void print();
    // The filter dialog on the query in force; a changed query is listed.
    void filter();
    // Marks the selected rows read (or unread) and changes their pictures.
    void markRead(bool read);
    // Hides the window (it stays loaded).
    void close();
    void help();

private:
    // The current row (and one deleted below it) gone: the row above becomes current.
    void selectAfterDelete(int remembered);
    // Deletes the discussion of `row` when the user may; its key when it was deleted.
    bool deleteRow(int row, std::vector<int32_t>& deleted);

    FrmDiscussMain& m_form;
};

}  // namespace vldiscussiongui
