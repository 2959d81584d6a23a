#pragma once

#include "discussionlistwindow.h"
#include "discussionwindow.h"

#include "utilities/latebound.h"

#include <QPointer>

#include <memory>

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
class Pane;
class TabControl;
class TextBox;
}  // namespace ui

namespace vldiscussiongui {

class Application;
class DiscussionProperty;
class ParticipantsTab;
class PropertyCompletion;
class PropertyPermissions;
class RequirementsTab;

// frmDiscussProperty: the discussion properties window. General (subject, text), Attributes
// (date, time, author, priority, status), Participants and Requirements tabs; OK, Cancel, Help.
// Changes to an existing discussion go to the discussion object as the user makes them; OK
// saves it and Cancel reverts it after asking. A new discussion lives in the controls until OK
// creates it. The window reaches its dialog object through VlDialog, a link that keeps nothing
// alive (the dialog object owns the window).
//
// The tabs' handlers live in ParticipantsTab and RequirementsTab, the permission rules in
// PropertyPermissions, OK and Cancel in PropertyCompletion.
class FrmDiscussProperty final : public DiscussionWindow {
    Q_OBJECT
public:
    static constexpr int kGeneralTab = 0;
    static constexpr int kAttributesTab = 1;
    static constexpr int kParticipantsTab = 2;
    static constexpr int kRequirementsTab = 3;

    FrmDiscussProperty();
    ~FrmDiscussProperty() override;

    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdHelp;
    ui::TabControl* vsTab1;
    ui::Pane* vsElasticGeneral;
    ui::Pane* vsElasticAttributes;
    ui::Pane* vsElasticParticipants;
    ui::Pane* vsElasticRequirements;
    ui::Label* lblgeneralSubject;
    ui::TextBox* txtSubject;
    ui::Label* lblGeneralText;
    ui::TextBox* txtText;
    ui::Frame* fraAttributes;
    ui::Label* lblDate;
    ui::Frame* fraDate;
    ui::Label* lblAttrDate;
    ui::Label* lblTime;
    ui::Frame* fraTime;
    ui::Label* lblAttrTime;
    ui::Label* lblAuthor;
    ui::Frame* fraAuthor;
    ui::Label* lblAttrAuthor;
    ui::Label* lblPriority;
    ui::ComboBox* cboPriority;
    ui::Label* lblStatus;
    ui::ComboBox* cboStatus;
    ui::Frame* fraParticipants;
    ui::Label* lblUsers;
    ui::ListBox* lstUserParticipants;
    ui::CommandButton* cmdParticipantsAddUsers;
    ui::CommandButton* cmdParticipantsRemoveUsers;
    ui::Label* lblGroups;
    ui::ListBox* lstGroupParticipants;
    ui::CommandButton* cmdParticipantsAddGroups;
    ui::CommandButton* cmdParticipantsRemoveGroups;
    ui::CheckBox* chkRestrict;
    ui::Frame* fraRequirements;
    ui::ListBox* lstRequirements;
    ui::CommandButton* cmdRequirementsAdd;
    ui::CommandButton* cmdRequirementsRemove;
    ui::CommandButton* cmdRequirementProperities;

    // m_bSettingItem: the dialog object is filling the controls; their handlers write nothing.
    bool settingItem = false;
    // m_bChildForm: the user and group picker was opened; activations only refresh requirements.
    bool childForm = false;

    // The discussion shown (Nothing while a new one is entered).
    const dialogs::LateBound& discussion() const { return m_discussion; }
    void setDiscussion(dialogs::LateBound discussion) { m_discussion = std::move(discussion); }
    bool dialogCanceled() const { return m_dialogCanceled; }
    void setDialogCanceled(bool canceled) { m_dialogCanceled = canceled; }
    DiscussionProperty* vlDialog() const { return m_vlDialog; }
    void setVlDialog(DiscussionProperty* dialog) { m_vlDialog = dialog; }
    // The Discussions window that opened the dialog for a new discussion, if any.
    DiscussionListWindow* parentForm() const { return m_parentForm; }
    void setParentForm(DiscussionListWindow* window) { m_parentForm = window; }

    // What the tabs and the completion share.
    int32_t displayType() const;
    bool isNewDiscussion() const;
    bool isReadOnlyDisplay() const;
    const dialogs::LateBound& project() const;
    Application& application() const;
    bool isProjectReadOnly() const;
    int32_t currentUserKey() const;
    // ItemData of the chosen status (1 open, 2 closed); 0 when none is chosen.
    int32_t selectedStatus() const;
    bool wasClosed() const { return m_wasClosed; }
    // The first activation has set the window up.
    bool isInitialised() const { return m_initialised; }
    void markNewDiscussionChanged();
    bool newDiscussionChanged() const { return m_newDiscussionChanged; }
    // Application::PropertyTabIndex from the current tab.
    void storeCurrentTab();

    ParticipantsTab& participants() const { return *m_participants; }
    RequirementsTab& requirements() const { return *m_requirements; }
    PropertyPermissions& permissions() const { return *m_permissions; }
    PropertyCompletion& completion() const { return *m_completion; }

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;

private:
    void design();
    void connectHandlers();
    void initialise();
    void initialiseNewDiscussion();
    void initialiseExistingDiscussion();
    void settleButtons();
    void onPriorityClick();
    void onStatusClick();
    void onHelp();
    void setDefaultButtonFollowsFocus(ui::TextBox* box);
    void copySelectionOnCtrlC(ui::TextBox* box);

    dialogs::LateBound m_discussion;
    com::Observer<DiscussionProperty> m_vlDialog = nullptr;
    QPointer<DiscussionListWindow> m_parentForm;
    bool m_initialised = false;
    bool m_wasClosed = false;
    bool m_newDiscussionChanged = false;
    bool m_dialogCanceled = false;
    std::unique_ptr<PropertyPermissions> m_permissions;
    std::unique_ptr<ParticipantsTab> m_participants;
    std::unique_ptr<RequirementsTab> m_requirements;
    std::unique_ptr<PropertyCompletion> m_completion;
};

}  // namespace vldiscussiongui
