/*
 * Works out which row commands of the Discussions form are enabled. setFormButtons first brings
 * the current row into line with the selection, then derives the flags from the current item, its
 * discussion, the user and the project, and at the end writes them to buttons and menu entries.
 * validItem is the check that there is a current row. Failures in either are shown in the error
 * box and do not reach the caller.
 */
#include "commandstates.h"

#include "componentresources.h"
#include "discussionrows.h"
#include "errorbox.h"
#include "frmdiscussmain.h"

#include "ui/commandbutton.h"

#include <QAction>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

void apply(QAction* entry, int captionId, bool enabled) {
    entry->setText(ComponentResources::text(captionId));
    entry->setEnabled(enabled);
}

}  // namespace

void CommandStates::setFormButtons() {
    try {
        DiscussionRows& rows = m_form.rows();
        const std::vector<int> selected = rows.selectedRows();
        // With nothing selected the current row is cleared, so reply, remove, properties and print
        // all stay false below.
        if (selected.empty())
            rows.setCurrentRow(-1);
        else if (rows.currentRow() == -1)
            rows.setCurrentRow(0);
        const int current = rows.currentRow();

        bool reply = false, remove = false, properties = false, print = false, read = false;
        const bool readOnly = m_form.isProjectReadOnly();
        // An indent above 0 marks a response. Status and rights are then taken from its root
        // discussion, but the read state from the response itself.
        const bool responseRow = current >= 0 && rows.indent(current) > 0;
        const LateBound item = current >= 0 ? rows.item(current) : LateBound();
        const LateBound discussion = responseRow && item ? item.object("RootDiscussion") : item;
        if (discussion) {
            properties = print = true;
            const LateBound& project = m_form.project();
            const bool owner = project.get("IsCurrentUserAdmin").toBool() ||
                               project.get("UserKey").toLong() == discussion.get("AuthorKey").toLong();
            const bool participant = discussion.get("IsCurrentUserParticipant").toBool();
            // The steps from here on overwrite each other, so their order matters. For an
            // administrator on an unrestricted discussion in a writable project, both flags start
            // true; status 1 then clears remove, and any other status clears reply.
            if (owner)
                reply = remove = true;
            if (discussion.get("Restricted").toLong() == 1)
                reply = owner || participant;
            else
                reply = true;
            if (responseRow)
                remove = false;
            if (readOnly)
                reply = remove = false;
            read = (responseRow ? item : discussion).get("HasCurrentUserRead").toBool();
            if (discussion.get("Status").toLong() == 1)
                remove = false;
            else
                reply = false;
        }
        // A closed discussion among several selected rows allows Delete (the command checks each
        // row); never in a project opened read-only.
        if (selected.size() > 1 && !readOnly)
            for (int row : selected) {
                // Responses do not count here; one selected discussion with status 2 is enough to
                // turn remove on.
                if (rows.indent(row) != 0)
                    continue;
                const LateBound selectedDiscussion = rows.item(row);
                if (selectedDiscussion && selectedDiscussion.get("Status").toLong() == 2) {
                    remove = true;
                    break;
                }
            }

        m_form.cmdReply->setEnabled(reply);
        apply(m_form.mnuReply, 103, reply);
        m_form.cmdDelete->setEnabled(remove);
        apply(m_form.mnuDelete, 105, remove);
        m_form.cmdProperties->setEnabled(properties);
        apply(m_form.mnuProperties, 109, properties);
        m_form.cmdPrint->setEnabled(print);
        apply(m_form.mnuPrint, 106, print);
        apply(m_form.mnuMarkUnread, 343, !readOnly && read);
        apply(m_form.mnuMarkRead, 342, !readOnly && !read);
        m_form.mnuCreate->setText(ComponentResources::text(102));
    } catch (...) {
        showError(QStringLiteral("frmDiscussMain - SetFormButtons"), dialogs::currentError());
    }
}

bool CommandStates::validItem() {
    if (m_form.rows().currentRow() != -1)
        return true;
    // The answer is false even when disabling the commands fails.
    try {
        m_form.disableRowCommands();
    } catch (...) {
        showError(QStringLiteral("frmDiscussMain - ValidItem"), dialogs::currentError());
    }
    return false;
}

}  // namespace vldiscussiongui
