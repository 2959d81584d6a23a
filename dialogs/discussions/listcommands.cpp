/*
 * Carries out the commands of the Discussions window on its rows, its list control and its filter,
 * all reached through the form. A command typically checks the current or selected rows, reads
 * late-bound objects from them or from the project, opens a dialog or changes the project, and
 * then brings the list into line. Row numbers are valid only until rows are removed, so deletion
 * works with keys. Most commands catch their own errors and show them under the name of a window
 * procedure.
 */
#include "listcommands.h"

#include "discussionlog.h"

#include "application.h"
#include "commandstates.h"
#include "componentresources.h"
#include "dateformats.h"
#include "discussionfilter.h"
#include "discussionproperty.h"
#include "discussionresponse.h"
#include "discussionrows.h"
#include "discussionviews.h"
#include "errorbox.h"
#include "frmdiscussfilter.h"
#include "frmdiscussmain.h"
#include "frmdiscussproperty.h"
#include "frmresponse.h"
#include "help.h"
#include "requirementkeys.h"
#include "rowpictures.h"
#include "textpane.h"

#include "com/safearray.h"
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/cursorservice.h"
#include "ui/doevents.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "vb/datefunctions.h"

#include <QPointer>
#include <QScopeGuard>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Used where a dialog is prepared first; the commands call show() themselves afterwards.
constexpr int32_t kDisplayUnshown = 2;
constexpr int32_t kEdit = 2;
constexpr int32_t kNew = 3;

QString place(const char* procedure) { return QStringLiteral("frmDiscussMain - ") + QLatin1String(procedure); }

// The window is disabled while a dialog of a command is up and enabled again however it ends.
class DisabledWhile {
public:
    explicit DisabledWhile(FrmDiscussMain& form) : m_form(form) { m_form.setEnabled(false); }
    // The window is enabled before it takes the focus, since a disabled window cannot receive it.
    // The destructor also runs when an exception leaves the block, so the window is usable again
    // before a catch handler shows its message.
    ~DisabledWhile() {
        m_form.setEnabled(true);
        m_form.takeFocus();
    }
    // A copy would enable the window in its own destructor, while the dialog might still be up.
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    FrmDiscussMain& m_form;
};

}  // namespace

void ListCommands::create() {
    DiscussionRows& rows = m_form.rows();
    // Declared outside the try, so the reference lasts until the method ends, after the window has
    // been enabled again.
    com::Ptr<DiscussionProperty> dialog;
    try {
        DisabledWhile disabled(m_form);
        DiscussionViews& views = *m_form.vlDialog();
        bool onTop = views.onTop();
        com::Variant project(m_form.project().ptr());
        com::Variant noDiscussion = com::Variant::nothing();
        // The dialog is only made here; the filter's requirements and the parent form are handed
        // over before show() is called.
        dialog = m_form.application().displayProperties(project, kDisplayUnshown, kNew, noDiscussion, com::Variant::missing());
        if (!dialog)
            return;
        const com::Ptr<DiscussionFilter> filter = views.filter();
        const FrmDiscussFilter& filterWindow = filter->filterForm();
        if (filterWindow.chkRequirement->value() == 1) {
            // The text of the filter's box is first resolved to requirement keys against the
            // project, then packed into the array the dialog takes.
            dialog->addRequirements(keyListToArray(resolveReqKeys(filterWindow.txtRequirement->text(), m_form.project())));
            dialog->propertyForm().vsTab1->setCurrentTab(FrmDiscussProperty::kGeneralTab);
        }
        dialog->propertyForm().setParentForm(&m_form);
        dialog->show(onTop);
    } catch (...) {
        showError(place("cmdNew_Click"), dialogs::currentError());
        return;
    }
    passingOver(place("cmdNew_Click"), [&] {
        // The last row becomes the current one. With 5 rows and row 2 current, rows 2 and 4 are
        // deselected and row 4 is made current. In an empty list last is -1, which the range test
        // keeps away from setSelected.
        const int last = rows.rowCount() - 1;
        for (int row : {rows.currentRow(), last})
            if (row >= 0 && row < rows.rowCount())
                m_form.ldiscuss->setSelected(row, false);
        rows.setCurrentRow(last);
        m_form.states().setFormButtons();
        m_form.listClick();
    });
}

void ListCommands::reply() {
    if (!m_form.states().validItem())
        return;
    try {
        const DiscussionRows& rows = m_form.rows();
        const LateBound& project = m_form.project();
        const QString author = project.object("User", project.get("UserKey"), int32_t(1)).get("Name").toString();
        const QString now = DateTimeFormats::read().dateAndTime(com::Variant(vb::now()));
        // A window for this reply only: it goes when the reply is done, unless the Discussions
        // window (its Qt parent) took it along already.
        const QPointer<FrmDiscussReply> window(new FrmDiscussReply(&m_form));
        // Runs on an exception too. If the window was already destroyed with its parent, the
        // QPointer is null and the delete does nothing, so it is never deleted twice.
        const auto release = qScopeGuard([&window] { delete window.data(); });
        window->load();
        window->prepareReply(m_form, author, now, m_form.ldiscuss->itemText(rows.currentRow()));
        window->showModal();
        window->unload();
    } catch (...) {
        showError(place("cmdReply_Click"), dialogs::currentError());
        return;
    }
    // Reached only when the reply went through, as the catch block returns.
    m_form.listClick();
}

void ListCommands::properties() {
    if (!m_form.states().validItem())
        return;
    try {
        DiscussionRows& rows = m_form.rows();
        const int current = rows.currentRow();
        const LateBound item = rows.item(current);
        com::Variant project(m_form.project().ptr());
        bool onTop = true;
        // The kind of row decides which dialog opens. A row that is no response and has no item
        // opens none, but the display is still refreshed below.
        if (rows.isResponseRow(current)) {
            com::Variant response(item.ptr());
            const com::Ptr<DiscussionResponse> dialog =
                m_form.application().displayResponse(project, kDisplayUnshown, kEdit, response, com::Variant::missing());
            if (dialog) {
                DisabledWhile disabled(m_form);
                dialog->show(onTop);
            }
        } else if (item) {
            com::Variant discussion(item.ptr());
            const com::Ptr<DiscussionProperty> dialog =
                m_form.application().displayProperties(project, kDisplayUnshown, kEdit, discussion, com::Variant::missing());
            if (dialog) {
                {
                    // The inner block ends together with the dialog, so the window is enabled
                    // again before its row is updated.
                    DisabledWhile disabled(m_form);
                    dialog->show(onTop);
                }
                // Read back from the dialog, since the user may have changed status or priority
                // there.
                const LateBound shown(dialog->discussion());
                if (shown) {
                    // Priority and read mark count only for Status 1; any other status gets the
                    // closed picture.
                    const int picture = shown.get("Status").toLong() == 1
                                            ? RowPictures::ofOpenDiscussion(shown.get("Priority").toLong(),
                                                                            shown.get("HasCurrentUserRead").toBool())
                                            : RowPictures::kClosed;
                    if (picture != RowPictures::kNone)
                        m_form.ldiscuss->setSmallIcon(current, picture);
                    // The row now holds the object the dialog worked on, so later commands read
                    // its current values.
                    rows.setItem(current, shown);
                }
            }
        }
        m_form.refreshDisplay();
        m_form.listClick();
    } catch (...) {
        const com::Error error = dialogs::currentError();
        // These three errors end the command without a message; all others are shown. In either
        // case whatever followed the failing call, such as the refresh, is skipped.
        if (error.number() != com::kErrAutomationError && error.number() != com::kErrObjectNotSet &&
            error.number() != com::kErrInvalidProcedureCall)
            showError(place("cmdProperities_Click"), error);
    }
}

// Works in two passes: first the discussions are deleted from the project and their keys
// collected, then the matching rows leave the list. Removing rows during the first pass would
// shift the row numbers still waiting in selectedRows().
void ListCommands::deleteSelected() {
    DiscussionRows& rows = m_form.rows();
    if (!m_form.states().validItem())
        return;
    const QString title = m_form.application().messageTitle();
    if (m_form.isProjectReadOnly()) {
        m_form.messageBox(ComponentResources::text(417), ui::msgbox::Information, title);
        return;
    }
    // Taken before anything is removed, because selectAfterDelete places the selection relative to
    // this row.
    const int remembered = rows.currentRow();
    if (m_form.messageBox(ComponentResources::text(404), ui::msgbox::Question | ui::msgbox::YesNo, title) != ui::msgbox::AnswerYes) {
        m_form.ldiscuss->setFocus();
        return;
    }
    std::vector<int32_t> deleted;
    try {
        // The result is not needed here: a refused row just lets the loop go on, and the vector
        // records what was deleted.
        for (int row : rows.selectedRows())
            deleteRow(row, deleted);
    } catch (...) {
        // What was deleted before the failure still leaves the list below.
        showError(place("cmdDelete_Click"), dialogs::currentError());
    }
    if (deleted.empty())
        return;
    try {
        for (int32_t key : deleted) {
            // Looked up afresh for each key, because earlier removals move the rows. If rows 2 and
            // 5 without responses were deleted, the second one is at row 4 by the time its turn
            // comes.
            const int row = rows.rowOf(key);
            if (row < 0)
                continue;
            // The responses go first, while row still points at their discussion; they stand below
            // it, so its own number does not change.
            rows.removeChildItems(row, rows.indent(row));
            m_form.ldiscuss->removeItem(row);
        }
        // selectAfterDelete needs at least one row, as it may select row 0.
        if (rows.rowCount() == 0)
            return;
        selectAfterDelete(remembered);
    } catch (...) {
        showError(place("cmdDelete_Click"), dialogs::currentError());
    }
}

// The checks run from the row to the user's rights, and the project is changed only after all of
// them pass. An exception from the project is left to deleteSelected, which stops its loop there.
bool ListCommands::deleteRow(int row, std::vector<int32_t>& deleted) {
    const DiscussionRows& rows = m_form.rows();
    const QString title = m_form.application().messageTitle();
    if (rows.isResponseRow(row)) {
        m_form.messageBox(ComponentResources::text(407), ui::msgbox::Information, title);
        return false;
    }
    const LateBound discussion = rows.item(row);
    // Any status other than 2 is passed over without a message, as is a row without an item.
    if (!discussion || discussion.get("Status").toLong() != 2)
        return false;
    const LateBound& project = m_form.project();
    // Either being the author or being an administrator is enough.
    const bool allowed = discussion.get("AuthorKey").toLong() == project.get("UserKey").toLong() ||
                         project.get("IsCurrentUserAdmin").toBool();
    if (!allowed) {
        m_form.messageBox(ComponentResources::text(405) + discussion.get("Subject").toString() + ComponentResources::text(406),
                          ui::msgbox::Information, title);
        return false;
    }
    const LateBound all = project.object("GetDiscussions", int16_t(1), int32_t(1));
    if (!all)
        return false;
    const int32_t key = discussion.get("Key").toLong();
    all.call("Delete", key, int32_t(1));
    // Recorded only after Delete has returned, so a discussion whose deletion failed keeps its
    // row.
    deleted.push_back(key);
    return true;
}

// With row 4 remembered, row 3 becomes current; with row 0 there is none above, so row 0 is taken
// again, now holding whatever moved up.
void ListCommands::selectAfterDelete(int remembered) {
    DiscussionRows& rows = m_form.rows();
    if (remembered <= 0) {
        rows.setCurrentRow(0);
        m_form.ldiscuss->setSelected(0, true);
    } else {
        rows.setCurrentRow(remembered - 1);
        if (remembered - 1 >= rows.rowCount())
            return;
        m_form.ldiscuss->setSelected(remembered - 1, true);
    }
    m_form.textPane().displayMessage(rows.currentRow());
    m_form.cmdDelete->setEnabled(false);
    m_form.cmdProperties->setEnabled(true);
    m_form.cmdReply->setEnabled(true);
    m_form.cmdPrint->setEnabled(true);
    m_form.ldiscuss->setFocus();
}

void ListCommands::print() {
    const DiscussionRows& rows = m_form.rows();
    if (!m_form.states().validItem())
        return;
    try {
        const std::vector<int> selected = rows.selectedRows();
        // An empty selection has to stop here, since the array bounds below would become 0 to -1.
        // Three selected rows give 0 to 2.
        if (selected.empty())
            return;
        com::SafeArray keys(com::VarType::Long, {com::Bounds{0, int32_t(selected.size()) - 1}});
        for (size_t n = 0; n < selected.size(); ++n) {
            if (const LateBound item = rows.item(selected[n]))
                keys.put({int32_t(n)}, com::Variant(item.get("Key").toLong()));
        }
        const LateBound& desktop = m_form.application().guiApp();
        if (!desktop)
            return;
        // A named variable is needed because the call receives it by reference, so it must live
        // until the call returns.
        com::Variant array{keys};
        desktop.call("PrintDiscussion", com::Variant::byRef(array), m_form.hwnd());
    } catch (...) {
        showError(place("cmdPrint_Click"), dialogs::currentError());
    }
}

// The hourglass covers the whole command. The catch block does not return, so the last line
// restores the pointer after a failure as well.
void ListCommands::filter() {
    ui::CursorService& cursor = m_form.services().cursor();
    cursor.setScreenPointer(ui::MousePointer::Hourglass);
    try {
        DiscussionViews& views = *m_form.vlDialog();
        com::Ptr<DiscussionFilter> filter = views.filter();
        if (filter) {
            // A filter kept from an earlier call is reused but given the window's current project;
            // otherwise a new one is made, not yet shown.
            filter->setProjectFriend(m_form.project());
        } else {
            com::Variant project(m_form.project().ptr());
            filter = m_form.application().displayFilter(project, kDisplayUnshown, kEdit);
        }
        if (filter) {
            const QString remembered = filter->queryString();
            // The dialog starts from the query held by the views, whatever the filter object held
            // before.
            filter->setQueryString(views.queryStringNoAnd());
            {
                // The block ends before the repaint, so the window is already enabled when it is
                // drawn again.
                DisabledWhile disabled(m_form);
                bool onTop = views.onTop();
                filter->show(onTop);
            }
            m_form.repaint();
            ui::doEvents(8);
            if (remembered != views.queryString()) {
                views.setQueryString(filter->queryStringNoAnd());
                m_form.txtFilterDescription->setText(filter->filterDescription());
                // The old collection is let go before the new one is requested. If the request
                // fails, no discussions are held rather than ones that do not match the new query.
                views.setDiscussions(nullptr);
                views.setDiscussions(m_form.project().object("GetDiscussions", filter->queryString(), int32_t(13)).ptr());
                if (views.discussions() && !m_form.txtDiscuss->text().isEmpty())
                    m_form.txtDiscuss->setText(QString());
                // Comes last, so a filter made in this call is kept only once its query has been
                // listed.
                views.setFilter(filter);
            }
        }
    } catch (...) {
        showError(place("cmdFilter_Click"), dialogs::currentError());
    }
    cursor.setScreenPointer(ui::MousePointer::Default);
}

// A failure stops the loop; rows handled before it stay marked, and the rest are left as they
// were.
void ListCommands::markRead(bool read) {
    const DiscussionRows& rows = m_form.rows();
    try {
        for (int row : rows.selectedRows()) {
            const LateBound item = rows.item(row);
            // Rows already in the wanted state are skipped, which avoids a needless write to the
            // project.
            if (!item || item.get("HasCurrentUserRead").toBool() == read)
                continue;
            // The mark is written before the picture changes, so a failed write leaves the old
            // picture standing.
            item.let("HasCurrentUserRead", read);
            if (rows.isResponseRow(row))
                m_form.ldiscuss->setSmallIcon(row, RowPictures::ofResponse(read));
            else
                m_form.ldiscuss->setSmallIcon(row, RowPictures::afterMark(m_form.ldiscuss->smallIcon(row).toInt(), read));
        }
    } catch (...) {
        showError(place(read ? "mnuMarkRead_Click" : "mnuMarkUnread_Click"), dialogs::currentError());
    }
}

void ListCommands::close() {
    try {
        m_form.hide();
    } catch (...) {
        showError(place("cmdClose_Click"), dialogs::currentError());
    }
}

void ListCommands::help() {
    // The constant is turned into a string because Help::call ignores any topic that is not one.
    Help::call(m_form.hwnd(), m_form, com::Variant(QString::fromUtf16(FrmDiscussMain::kHelpTopic)));
}

}  // namespace vldiscussiongui
