#pragma once

#include "discussionlistwindow.h"

#include "utilities/latebound.h"

#include "com/object.h"

#include <functional>
#include <memory>

class QAction;

namespace ui {
class CommandButton;
class Frame;
class ImageList;
class ListView;
class Menu;
class TextBox;
}  // namespace ui

namespace vldiscussiongui {

class Application;
class CommandStates;
class DiscussionRows;
class DiscussionViews;
class ListCommands;
class ListEvents;
class TextPane;

// frmDiscussMain: the Discussions window, the modeless window of a DiscussionViews. Its list
// shows the discussions of the owner's query as a thread each (rows and row data: DiscussionRows),
// the current row's text is in the locked pane below (TextPane), the command buttons and the
// right-click menu are enabled for the selection (CommandStates), the list's events are in
// ListEvents and the commands in ListCommands. Closing only hides the window; an unload stores
// its placement in the owner's Application. The window reaches its owner through VlDialog, a
// link that keeps nothing alive (the owner owns the window).
class FrmDiscussMain final : public DiscussionListWindow {
    Q_OBJECT
public:
    static constexpr double kMinimumWidth = 10350;
    static constexpr double kMinimumHeight = 6480;
    static constexpr const char16_t* kHelpTopic = u"com.kordan.veltra.help/reference/r_discussions_dialog_box.html";

    FrmDiscussMain();
    ~FrmDiscussMain() override;

    ui::CommandButton* cmdFilter;
    ui::TextBox* txtFilterDescription;
    ui::ListView* ldiscuss;
    ui::TextBox* txtDiscuss;
    ui::Frame* frameCommand;
    ui::CommandButton* cmdnew;
    ui::CommandButton* cmdReply;
    ui::CommandButton* cmdProperties;
    ui::CommandButton* cmdDelete;
    ui::CommandButton* cmdPrint;
    ui::CommandButton* cmdClose;
    ui::CommandButton* cmdHelp;
    ui::ImageList* ilSmallIcons;
    ui::ImageList* ilStateIcons;
    ui::ImageList* ImageListTree;
    ui::Menu* mnuRightClick;
    QAction* mnuMarkRead;
    QAction* mnuMarkUnread;
    QAction* mnuCreate;
    QAction* mnuReply;
    QAction* mnuDelete;
    QAction* mnuPrint;
    QAction* mnuProperties;

    DiscussionViews* vlDialog() const { return m_vlDialog; }
    void setVlDialog(DiscussionViews* owner) { m_vlDialog = owner; }
    // The owner's project and Application (error 91 without an owner).
    const dialogs::LateBound& project() const;
    Application& application() const;
    bool isProjectReadOnly() const;

    // What the response and properties windows call.
    int currentRow() const override;
    dialogs::LateBound rowItem(int row) const override;
    void displayNewResponse(int parentRow, const dialogs::LateBound& response) override;
    void addDiscussion(const dialogs::LateBound& discussion) override;

    // RefreshDisplay: the owner's query asked again and its root discussions listed.
    void refreshDisplay();
    // DisplayRootDiscussions: the list holds the collection's discussions, every thread collapsed.
    void displayRootDiscussions(const dialogs::LateBound& discussions);
    // The list's click handling: the current row's text and the commands for the selection.
    void listClick();
    // The window takes the focus: its last focused control, or the list.
    void takeFocus();
    // The row commands (properties, delete, print, reply, button and menu entry) off.
    void disableRowCommands();
    // Resize: the minimum size, then the list, the text pane and the buttons follow the size.
    void layoutControls();

    DiscussionRows& rows() const { return *m_rows; }
    TextPane& textPane() const { return *m_textPane; }
    CommandStates& states() const { return *m_states; }
    ListCommands& commands() const { return *m_commands; }

    // Runs a command of the window; a failure is reported with the place of its procedure, it
    // never leaves the event handler. The command's dialogs run the message loop, in which the
    // window may be closed; its owner lets go of it only once no command runs (commandsDone).
    void runCommand(const char* procedure, const std::function<void()>& command);
    bool isRunningCommand() const { return m_commandDepth > 0; }

Q_SIGNALS:
    void commandsDone();

protected:
    void onLoad() override;
    void onResize() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;
    bool onKeyDown(int keyCode, int shift) override;
    bool onKeyUp(int keyCode, int shift) override;
    void showEvent(QShowEvent* event) override;

private:
    void design();
    void formatList();
    void applyPlacement();
    void storePlacement();

    com::Observer<DiscussionViews> m_vlDialog = nullptr;
    bool m_deleteKeyHandled = false;
    bool m_placementPending = false;
    int m_commandDepth = 0;
    std::unique_ptr<DiscussionRows> m_rows;
    std::unique_ptr<TextPane> m_textPane;
    std::unique_ptr<CommandStates> m_states;
    std::unique_ptr<ListCommands> m_commands;
    std::unique_ptr<ListEvents> m_events;
};

}  // namespace vldiscussiongui
