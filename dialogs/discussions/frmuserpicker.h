#pragma once

#include "discussionwindow.h"

#include <QPointer>

namespace ui {
class CommandButton;
class ListBox;
}  // namespace ui

namespace vldiscussiongui {

class FrmDiscussProperty;

// frmDiscussAddusers: the modal picker of users or groups to add as participants of the
// discussion of its properties window: every user (or group) of the project that is not a
// participant yet, sorted, several at a time. It changes nothing itself: after OK (or a double
// click) its Tag is "1" and the opener takes the selected entries; Cancel and the close box
// leave "2". Users of the "<Deleted Users>" group and that group itself are never offered.
class FrmDiscussAddusers final : public DiscussionWindow {
    Q_OBJECT
public:
    // The picker is owned by the properties window (a window of its own over it).
    explicit FrmDiscussAddusers(FrmDiscussProperty& parent);
    ~FrmDiscussAddusers() override;

    ui::ListBox* lstUsersAndGroups;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdHelp;

    // m_bUsers: users (true) or groups; set before the picker loads.
    bool users = true;
    // True after OK (Tag "1").
    bool confirmed() const;

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void design();
    void populateListWithUsers();
    void populateListWithGroups();
    bool userExists(int32_t key) const;
    bool groupExists(const QString& name) const;
    int32_t deletedUsersGroupKey() const;
    void confirm();
    void processCancel();
    FrmDiscussProperty& parentForm() const;

    QPointer<FrmDiscussProperty> m_parent;
    QString m_helpTopic;
};

}  // namespace vldiscussiongui
