/*
 * Builds a window with a discussion list above a locked text pane and keeps list, text and command
 * states in step. refreshDisplay asks the owner's project for discussions and hands the collection
 * to the owner; displayRootDiscussions then refills the rows and ends in listClick, which updates
 * text and commands for the selection. Buttons, menu entries and the Delete key run their commands
 * through runCommand, whose depth count tells the owner when the last one is done. The owner has
 * to be set before loading, or there is no project to list and no placement to apply. Placement is
 * applied at load, again at the first show if need be, and stored at unload.
 */
#include "frmdiscussmain.h"

#include "application.h"
#include "commandstates.h"
#include "componentresources.h"
#include "dateformats.h"
#include "discussionfilter.h"
#include "discussionlog.h"
#include "discussionrows.h"
#include "discussionviews.h"
#include "enumeration.h"
#include "errorbox.h"
#include "frmdiscussfilter.h"
#include "guitools.h"
#include "listcommands.h"
#include "listevents.h"
#include "listicons.h"
#include "textpane.h"

#include "com/error.h"
#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/imagelist.h"
#include "ui/keys.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/textbox.h"
#include "ui/twips.h"
#include "utilities/resumedfailure.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Gives the text that names a procedure in reports and logs, such as "frmDiscussMain -
// cmdDelete_Click".
QString place(const char* procedure) { return QStringLiteral("frmDiscussMain - ") + QLatin1String(procedure); }

// Returns the control with its own type, so that it can be created, tagged and captioned in one
// expression.
template <class T>
T* tagged(T* control, const char* tag, const char* caption) {
    ui::Control::setTag(control, QLatin1String(tag));
    ui::Control::setCaption(control, QLatin1String(caption));
    return control;
}

// One step whose failure is passed over; the log says why.
template <class F>
void passingOver(const char* procedure, F&& step) {
    // The qualified name finds the function declared directly in vldiscussiongui before this
    // wrapper in the unnamed namespace; it takes the finished place text.
    vldiscussiongui::passingOver(place(procedure), std::forward<F>(step));
}

}  // namespace

// design() has to come first: the helpers receive this window, and DiscussionRows a reference to
// ldiscuss, which is created there.
FrmDiscussMain::FrmDiscussMain() : DiscussionListWindow(QStringLiteral("frmDiscussMain")) {
    design();
    m_rows = std::make_unique<DiscussionRows>(*this, *ldiscuss);
    m_textPane = std::make_unique<TextPane>(*this);
    m_states = std::make_unique<CommandStates>(*this);
    m_commands = std::make_unique<ListCommands>(*this);
    m_events = std::make_unique<ListEvents>(*this);

    // The handlers below refer through this to the object m_commands owns, so that object must not
    // be replaced while the window lives.
    ListCommands& run = *m_commands;
    // Keeps the bare pointer to the procedure name until the click, so pass string literals only.
    // With the window as context object, the connection ends when the window is destroyed.
    const auto button = [this](ui::CommandButton* b, const char* procedure, auto command) {
        connect(b, &ui::CommandButton::clicked, this, [this, procedure, command] { runCommand(procedure, command); });
    };
    button(cmdnew, "cmdNew_Click", [&run] { run.create(); });
    button(cmdReply, "cmdReply_Click", [&run] { run.reply(); });
    button(cmdProperties, "cmdProperities_Click", [&run] { run.properties(); });
    button(cmdDelete, "cmdDelete_Click", [&run] { run.deleteSelected(); });
    button(cmdPrint, "cmdPrint_Click", [&run] { run.print(); });
    button(cmdFilter, "cmdFilter_Click", [&run] { run.filter(); });
    button(cmdClose, "cmdClose_Click", [&run] { run.close(); });
    button(cmdHelp, "cmdHelp_Click", [&run] { run.help(); });
    // The same for menu entries. A button and its entry run the same ListCommands method but
    // report under their own procedure names.
    const auto entry = [this](QAction* a, const char* procedure, auto command) {
        connect(a, &QAction::triggered, this, [this, procedure, command] { runCommand(procedure, command); });
    };
    entry(mnuCreate, "mnuCreate_Click", [&run] { run.create(); });
    entry(mnuReply, "mnuReply_Click", [&run] { run.reply(); });
    entry(mnuProperties, "mnuProperties_Click", [&run] { run.properties(); });
    entry(mnuDelete, "mnuDelete_Click", [&run] { run.deleteSelected(); });
    entry(mnuPrint, "mnuPrint_Click", [&run] { run.print(); });
    entry(mnuMarkRead, "mnuMarkRead_Click", [&run] { run.markRead(true); });
    entry(mnuMarkUnread, "mnuMarkUnread_Click", [&run] { run.markRead(false); });
}

// Defaulted here and not in the header, where the helper classes are only declared: unique_ptr
// needs the complete types to delete them.
FrmDiscussMain::~FrmDiscussMain() = default;

void FrmDiscussMain::runCommand(const char* procedure, const std::function<void()>& command) {
    // Counts commands that overlap. If a dialog of one command lets a second one start, the depth
    // goes 1, 2, 1, 0 and commandsDone is emitted once, at 0. Being a destructor, the count also
    // goes down when an exception passes through.
    struct Depth {
        FrmDiscussMain& form;
        explicit Depth(FrmDiscussMain& f) : form(f) { ++form.m_commandDepth; }
        ~Depth() {
            // The last use of the form in this method: a receiver may let go of the window, so
            // nothing may touch it after the signal.
            if (--form.m_commandDepth == 0)
                Q_EMIT form.commandsDone();
        }
    } depth(*this);
    // The guard outlives this call, so reporting a failure still counts as running the command.
    reportFailure(place(procedure), command);
}

// Positions are left, top, width and height in twips. They agree with what layoutControls works
// out at the minimum size, so a change here usually needs the matching change in its constants.
void FrmDiscussMain::design() {
    setDesignSize(10230, 5970);
    setBorderStyle(BorderStyle::Sizable);
    setCaption(QStringLiteral("Discussions"));
    ui::Control::setTag(this, QStringLiteral("201"));
    setKeyPreview(true);

    cmdFilter = tagged(add<ui::CommandButton>(QStringLiteral("cmdFilter"), {60, 60, 1095, 345}), "100", "Fi&lter:");
    txtFilterDescription = add<ui::TextBox>(QStringLiteral("txtFilterDescription"), {1215, 105, 7500, 285});
    txtFilterDescription->setText(QStringLiteral("None"));
    txtFilterDescription->setBorder(false);
    txtFilterDescription->setLocked(true);
    ui::Colors::setBackColor(txtFilterDescription, ui::Colors::ButtonFace);

    ldiscuss = add<ui::ListView>(QStringLiteral("ldiscuss"), {60, 510, 8715, 2640});
    ldiscuss->setMultiSelect(true);
    txtDiscuss = add<ui::TextBox>(QStringLiteral("txtDiscuss"), {60, 3210, 8715, 2730}, nullptr, true, ui::TextBox::ScrollBars::Vertical);
    txtDiscuss->setLocked(true);

    // The buttons are children of this frame and are placed relative to it: 60 inside a frame at
    // 450 is 510 in the window, level with the top of the list. layoutControls therefore moves the
    // frame alone.
    frameCommand = add<ui::Frame>(QStringLiteral("frameCommand"), {8760, 450, 1455, 3420});
    frameCommand->setBorder(false);
    const auto command = [this](const QString& name, double top, const char* tag, const char* caption) {
        return tagged(add<ui::CommandButton>(name, {60, top, 1335, 345}, frameCommand), tag, caption);
    };
    cmdnew = command(QStringLiteral("cmdnew"), 60, "102", "&Create...");
    cmdReply = command(QStringLiteral("cmdReply"), 480, "103", "&Reply...");
    cmdProperties = command(QStringLiteral("cmdProperties"), 900, "104", "Pr&operties...");
    cmdDelete = command(QStringLiteral("cmdDelete"), 1320, "105", "&Delete");
    cmdPrint = command(QStringLiteral("cmdPrint"), 1740, "106", "&Print...");
    cmdClose = command(QStringLiteral("cmdClose"), 2400, "101", "C&lose");
    cmdHelp = command(QStringLiteral("cmdHelp"), 2820, "112", "&Help");
    // No row is selected yet, so the commands that need one start disabled.
    for (ui::CommandButton* b : {cmdReply, cmdProperties, cmdDelete, cmdPrint})
        b->setEnabled(false);
    setCancelButton(cmdClose);

    // The image lists must exist before loading, when formatList gives two of them to the list.
    ilSmallIcons = addComponent<ui::ImageList>(QStringLiteral("ilSmallIcons"));
    ListIcons::fillSmallIcons(*ilSmallIcons);
    ilStateIcons = addComponent<ui::ImageList>(QStringLiteral("ilStateIcons"));
    ListIcons::fillStateIcons(*ilStateIcons);
    ImageListTree = addComponent<ui::ImageList>(QStringLiteral("ImageListTree"));

    mnuRightClick = addComponent<ui::Menu>(QStringLiteral("mnuRightClick"));
    mnuMarkRead = mnuRightClick->addItem(QStringLiteral("mnuMarkRead"), QStringLiteral("Mark R&ead"));
    mnuMarkUnread = mnuRightClick->addItem(QStringLiteral("mnuMarkUnread"), QStringLiteral("Mark &Unread"));
    mnuRightClick->addSeparatorItem(QStringLiteral("mnuSeparator1"));
    mnuCreate = mnuRightClick->addItem(QStringLiteral("mnuCreate"), QStringLiteral("&Create..."));
    mnuReply = mnuRightClick->addItem(QStringLiteral("mnuReply"), QStringLiteral("&Reply..."));
    mnuDelete = mnuRightClick->addItem(QStringLiteral("mnuDelete"), QStringLiteral("&Delete"));
    mnuPrint = mnuRightClick->addItem(QStringLiteral("mnuPrint"), QStringLiteral("&Print"));
    mnuRightClick->addSeparatorItem(QStringLiteral("mnuSeparator2"));
    mnuProperties = mnuRightClick->addItem(QStringLiteral("mnuProperties"), QStringLiteral("Pr&operties..."));
}

// Throws without an owner. The calls in this class all stand inside a try block, passingOver or
// reportFailure, so a window without an owner still loads, with nothing listed.
const LateBound& FrmDiscussMain::project() const {
    if (!m_vlDialog)
        throw com::Error(com::kErrObjectNotSet);
    return m_vlDialog->project();
}

// No owner and an owner without an Application end in the same error.
Application& FrmDiscussMain::application() const {
    Application* application = m_vlDialog ? m_vlDialog->owningApplication() : nullptr;
    if (!application)
        throw com::Error(com::kErrObjectNotSet);
    return *application;
}

// A read-only state that cannot be read counts as writable; the log says why.
bool FrmDiscussMain::isProjectReadOnly() const {
    try {
        // Only a com::Error counts as writable; an exception of another type goes on to the
        // caller.
        return project().get("IsOpenedReadOnly").toBool();
    } catch (const com::Error& error) {
        dialogs::logResumedFailure(lcDiscussionGui(), QStringLiteral("frmDiscussMain - IsProjectReadOnly"),
                                   QStringLiteral("takes the project as writable"), error);
        return false;
    }
}

int FrmDiscussMain::currentRow() const { return m_rows->currentRow(); }

LateBound FrmDiscussMain::rowItem(int row) const { return m_rows->item(row); }

void FrmDiscussMain::displayNewResponse(int parentRow, const LateBound& response) {
    m_rows->displayNewResponse(parentRow, response);
}

void FrmDiscussMain::addDiscussion(const LateBound& discussion) {
    // Two separate steps, so that the window takes the focus even when the row could not be added.
    passingOver("AddDiscussion", [&] {
        // Read anew for each call. The rows get a pointer to this local, which is valid only until
        // addDiscussion returns.
        const DateTimeFormats formats = DateTimeFormats::read();
        m_rows->addDiscussion(discussion, &formats);
    });
    passingOver("AddDiscussion", [&] { takeFocus(); });
}

void FrmDiscussMain::refreshDisplay() {
    try {
        setMousePointer(ui::MousePointer::Hourglass);
        const LateBound& project = this->project();
        // m_vlDialog is not null here, because project() would have thrown before.
        DiscussionViews& owner = *m_vlDialog;
        // Dropped before the query is asked, so that after a failure the owner holds no collection
        // rather than the old one.
        owner.setDiscussions(nullptr);
        const QString query = owner.queryString();
        // GetDiscussions is called in two forms: two numbers when there is no query, otherwise the
        // query text and a number. The casts fix the argument types for the late-bound call.
        const LateBound discussions = query.isEmpty() ? project.object("GetDiscussions", int16_t(1), int32_t(1))
                                                      : project.object("GetDiscussions", query, int32_t(13));
        // A null result reaches the owner too; the list is then not refilled and keeps its rows.
        owner.setDiscussions(discussions.ptr());
        if (discussions) {
            if (!txtDiscuss->text().isEmpty())
                txtDiscuss->setText(QString());
            displayRootDiscussions(discussions);
        }
    } catch (...) {
        showError(place("RefreshDisplay"), dialogs::currentError());
    }
    // Stands after the catch block, so the pointer returns to normal on success and on failure
    // alike.
    setMousePointer(ui::MousePointer::Default);
}

void FrmDiscussMain::displayRootDiscussions(const LateBound& discussions) {
    try {
        setMousePointer(ui::MousePointer::Hourglass);
        // Close stays off while the rows are replaced; the line after the catch block turns it on
        // again whatever happened.
        cmdClose->setEnabled(false);
        if (discussions) {
            // Remembers a row number, not a discussion, so other rows may have moved into that
            // place after the refill. With row 4 remembered and 10 rows listed, 4 is below 9 and
            // row 4 becomes current again. Zero needs no restoring.
            const int16_t remembered = m_rows->rowCount() > 0 ? int16_t(m_rows->currentRow()) : int16_t(0);
            m_rows->setCurrentRow(0);
            m_rows->reset();
            txtDiscuss->setText(QString());
            m_rows->addDiscussions(membersOf(discussions));
            takeFocus();
            if (remembered > 0 && remembered < m_rows->rowCount() - 1)
                m_rows->setCurrentRow(remembered);
        }
        // Runs without a collection as well, so text and commands match whatever is selected now.
        listClick();
    } catch (...) {
        showError(QStringLiteral("modDiscuss - DisplayRootDiscussions"), dialogs::currentError());
    }
    setMousePointer(ui::MousePointer::Default);
    cmdClose->setEnabled(true);
}

void FrmDiscussMain::listClick() {
    reportFailure(place("lDiscuss_Click"), [&] {
        // A negative number means that there is no current row.
        const int current = m_rows->currentRow();
        const size_t selected = m_rows->selectedRows().size();
        // Must run before the blocks below, which switch off what the number of selected rows
        // rules out; run later, it could switch those commands on again. With three rows selected,
        // the text pane keeps its text, properties and reply go off, and delete and print stay as
        // set here. With none selected it is not called and all four go off.
        if (selected >= 1)
            m_states->setFormButtons();
        if (selected == 1 && current >= 0)
            m_textPane->displayMessage(current);
        if (selected != 1) {
            cmdProperties->setEnabled(false);
            mnuProperties->setEnabled(false);
            cmdReply->setEnabled(false);
            mnuReply->setEnabled(false);
        }
        if (selected == 0) {
            cmdDelete->setEnabled(false);
            mnuDelete->setEnabled(false);
            cmdPrint->setEnabled(false);
            mnuPrint->setEnabled(false);
        }
    });
}

void FrmDiscussMain::takeFocus() {
    activateWindow();
    // Asks the window for its own last focused child, which Qt remembers even while the window is
    // inactive. QApplication::focusWidget would not do, since activateWindow need not have taken
    // effect yet.
    if (!focusWidget())
        ldiscuss->setFocus();
}

// Leaves the entries for marking read and unread alone, as they are not among the row commands.
void FrmDiscussMain::disableRowCommands() {
    cmdProperties->setEnabled(false);
    mnuProperties->setEnabled(false);
    cmdDelete->setEnabled(false);
    mnuDelete->setEnabled(false);
    cmdPrint->setEnabled(false);
    mnuPrint->setEnabled(false);
    cmdReply->setEnabled(false);
    mnuReply->setEnabled(false);
}

void FrmDiscussMain::onLoad() {
    // A failure that gets this far ends the load at the check below. formatList reports its own
    // failures, so a column that cannot be set up does not stop the window from loading.
    const bool started = reportFailure(place("Form_Load"), [&] {
        GUITools::centerForm(*this);
        formatList();
        localizeAndApplyFont();
    });
    if (!started)
        return;
    setNinePointFonts();
    // From here on each step is passed over by itself, so one that fails does not keep the later
    // ones from running.
    passingOver("Form_Load", [&] {
        for (ui::CommandButton* b : {cmdClose, cmdFilter, cmdHelp})
            b->setEnabled(true);
    });
    passingOver("Form_Load", [&] {
        // Read directly rather than through isProjectReadOnly, which would turn a failed read into
        // "writable". Here a failure leaves the caption and the create commands as they were.
        const bool readOnly = project().get("IsOpenedReadOnly").toBool();
        if (readOnly)
            setCaption(caption() + QStringLiteral(" (Read-Only)"));
        cmdnew->setEnabled(!readOnly);
        mnuCreate->setEnabled(!readOnly);
    });
    // Has to precede the listing below: displayRootDiscussions enables commands for the selected
    // row, and this step would switch them off again.
    passingOver("Form_Load", [&] {
        for (QAction* a : {mnuProperties, mnuDelete, mnuReply, mnuPrint})
            a->setEnabled(false);
        for (ui::CommandButton* b : {cmdProperties, cmdDelete, cmdReply, cmdPrint})
            b->setEnabled(false);
    });
    clearIcon();
    passingOver("Form_Load", [&] { applyPlacement(); });
    // A window's frame is known once it is shown: a size set before applies again then.
    m_placementPending = !isVisible();
    layoutControls();
    // The owner's discussions are listed as the window comes up.
    passingOver("Form_Load", [&] {
        if (m_vlDialog && m_vlDialog->discussions())
            displayRootDiscussions(LateBound(m_vlDialog->discussions()));
    });
    // displayRootDiscussions already ends with this call; it is repeated for a window with no
    // owner or no discussions, where the row commands must still be set for an empty selection.
    listClick();
}

void FrmDiscussMain::formatList() {
    reportFailure(place("FormattlDiscuss"), [&] {
        ldiscuss->clearColumns();  // a load after an unload starts from the design too
        for (int i = 1; i <= 3; ++i)
            ldiscuss->addColumn(QStringLiteral("column") + QString::number(i));
        ldiscuss->setLabelEdit(ui::ListView::LabelEdit::Manual);
        ldiscuss->setSmallIcons(ilSmallIcons);
        ldiscuss->setIcons(ilStateIcons);
        const int ids[] = {323, 324, 325};
        const double widths[] = {5000, 500, 1700};
        for (int c = 0; c < 3; ++c) {
            // The text is set before the size hint is read, because the hint is measured from it.
            ldiscuss->setColumnText(c, ComponentResources::text(ids[c]));
            // A header text wider than its column widens it.
            const double header = ui::Twips::fromPixelsX(ldiscuss->header()->sectionSizeHint(c));
            // At 15 twips a pixel, a header that needs 40 pixels asks for 600 twips, so the second
            // column becomes 600 wide instead of 500; one that needs 30 pixels asks for 450 and
            // the column stays at 500.
            ldiscuss->setColumnWidth(c, std::max(widths[c], header));
        }
        ldiscuss->setStateImages(ilStateIcons);
        ldiscuss->update();
    });
}

// Runs at load and perhaps once more at the first show, so it must give the same result when
// repeated. Size and position come before the window state, so that a maximized window has a
// normal size to return to. With nothing saved only the size is set, and the position remains the
// one centerForm chose.
void FrmDiscussMain::applyPlacement() {
    const ViewsPlacement& placement = application().viewsPlacement();
    if (placement.saved) {
        setWidthTwips(placement.width);
        setHeightTwips(placement.height);
        setTopTwips(placement.top);
        setLeftTwips(placement.left);
        setFormWindowState(WindowState(placement.windowState));
    } else {
        setWidthTwips(kMinimumWidth);
        setHeightTwips(kMinimumHeight);
    }
}

void FrmDiscussMain::storePlacement() {
    ViewsPlacement& placement = application().viewsPlacement();
    const WindowState state = formWindowState();
    // A maximized window stores its state only; its present size would overwrite the normal size
    // and position kept from before.
    if (state == WindowState::Maximized) {
        placement.windowState = int32_t(state);
        return;
    }
    placement.height = int32_t(std::lround(heightTwips()));
    placement.width = int32_t(std::lround(widthTwips()));
    placement.windowState = int32_t(state);
    placement.left = int32_t(std::lround(leftTwips()));
    placement.top = int32_t(std::lround(topTwips()));
    placement.saved = true;
}

void FrmDiscussMain::showEvent(QShowEvent* event) {
    DiscussionListWindow::showEvent(event);
    // The flag is cleared before the placement is applied, so that a show event caused by the new
    // window state does not apply it again.
    if (std::exchange(m_placementPending, false))
        passingOver("Form_Activate", [&] { applyPlacement(); });
}

void FrmDiscussMain::onResize() { layoutControls(); }

void FrmDiscussMain::layoutControls() {
    // Outside the loaded state a resize leaves the controls where they are.
    if (!isLoaded())
        return;
    reportFailure(place("Form_Resize"), [&] {
        if (formWindowState() == WindowState::Minimized)
            return;
        const float width = float(widthTwips());
        const float height = float(heightTwips());
        // Too small in either direction sets both to the minimum and returns; the controls are
        // then laid out by the resize that follows.
        if (width < float(kMinimumWidth) || height < float(kMinimumHeight)) {
            setWidthTwips(kMinimumWidth);
            setHeightTwips(kMinimumHeight);
            return;
        }
        // The frame keeps a fixed distance from the right edge, and list and text pane take the
        // rest: at a width of 10350 the frame is at 8760 and both are 8715 wide.
        ui::Control::setLeft(frameCommand, width - 1590.0f);
        ui::Control::setWidth(ldiscuss, width - 1635.0f);
        ui::Control::setWidth(txtDiscuss, width - 1635.0f);
        const float listTop = float(ui::Control::top(ldiscuss));
        // List and text pane share the height below the list's top, less 690 for gaps and margins.
        // At 6480 with the list at 510 that is (6480 - 510 - 690) / 2 = 2640, which puts the text
        // pane at 2640 + 510 + 60 = 3210 with a height of 2730.
        const float listHeight = (height - listTop - 690.0f) / 2.0f;
        ui::Control::setHeight(ldiscuss, listHeight);
        ui::Control::setTop(txtDiscuss, listHeight + listTop + 60.0f);
        ui::Control::setHeight(txtDiscuss, listHeight + 90.0f);
    });
}

// Returning false keeps the window loaded, so its rows and selection are still there when it is
// shown again. Every other mode lets the unload go on.
bool FrmDiscussMain::onQueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::ControlMenu)
        return true;
    hide();
    return false;
}

void FrmDiscussMain::onUnload() {
    // A step of its own: without an Application nothing can be stored, but the filter window below
    // is still unloaded.
    passingOver("Form_Unload", [&] { storePlacement(); });
    passingOver("Form_Unload", [&] {
        if (m_vlDialog)
            if (const com::Ptr<DiscussionFilter> filter = m_vlDialog->filter())
                filter->filterForm().unload();
    });
}

bool FrmDiscussMain::onKeyDown(int keyCode, int) {
    if (m_deleteKeyHandled) {
        m_deleteKeyHandled = false;
    } else {
        reportFailure(place("Form_KeyDown"), [&] {
            // Follows the button's state, so the key deletes nothing when the button is off, for
            // example with no row selected.
            if (keyCode == ui::Keys::Delete && cmdDelete->isEnabled()) {
                // Goes through runCommand like a click, so it is counted and its failure is
                // reported under the button's procedure.
                runCommand("cmdDelete_Click", [&] { m_commands->deleteSelected(); });
                m_deleteKeyHandled = true;
            }
        });
    }
    // The list's own keys; Enter there presses no button of the window.
    const QWidget* focus = QApplication::focusWidget();
    // The focus may be on the list or on a child inside it. isAncestorOf is false for the widget
    // itself, hence the separate comparison; the pointer is null when no widget of the application
    // has the focus.
    if (focus && (focus == ldiscuss || ldiscuss->isAncestorOf(focus)))
        return m_events->keyDown(keyCode);
    return false;
}

bool FrmDiscussMain::onKeyUp(int keyCode, int shift) {
    reportFailure(place("Form_KeyUp"), [&] {
        // Compares the whole shift state, so Ctrl+Shift+A does not count.
        if (shift == ui::Keys::CtrlMask && keyCode == 'A') {
            ldiscuss->selectAllRows();
            // Selecting by code is followed by the click handling, so that with several rows the
            // commands for a single one go off.
            listClick();
        } else if (keyCode == ui::Keys::F1) {
            cmdHelp->press();
        } else if (keyCode == ui::Keys::F5) {
            // Taken before the refresh, which replaces the rows. If row 7 was current and 5 rows
            // come back, row 0 becomes current; row 3 would stay 3.
            const int remembered = m_rows->currentRow();
            refreshDisplay();
            takeFocus();
            // Leaves only the lambda; the method still returns false.
            if (m_rows->rowCount() == 0)
                return;
            m_rows->setCurrentRow(remembered <= m_rows->rowCount() - 1 ? remembered : 0);
            // The row is selected as well as made current, since listClick counts selected rows.
            if (m_rows->currentRow() >= 0)
                ldiscuss->setSelected(m_rows->currentRow(), true);
        }
    });
    return false;
}

}  // namespace vldiscussiongui
