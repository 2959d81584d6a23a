#pragma once

#include "discussionwindow.h"

#include "utilities/latebound.h"

#include "com/object.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class TextBox;
}  // namespace ui

namespace vldiscussiongui {

class Application;
class DiscussionFilter;

// frmDiscussFilter: the discussion filter window. Six check boxes switch on one criterion each
// (subject text, requirement tags with the requirement picker, user, priority, status, read
// status); OK builds the discussion query text from the checked ones and hands it to the
// filter object, Cancel and the close box put the filter in force back into the controls.
// Each load starts from the design-time controls; the saved filter and VlDialog last as long
// as the window object. A check box set by code runs the same handling as a click.
class FrmDiscussFilter final : public DiscussionWindow {
    Q_OBJECT
public:
    FrmDiscussFilter();
    ~FrmDiscussFilter() override;

    ui::CheckBox* chkText;
    ui::TextBox* txtText;
    ui::CheckBox* chkRequirement;
    ui::TextBox* txtRequirement;
    ui::CommandButton* cmdSelectReqs;
    ui::CheckBox* chkUser;
    ui::ComboBox* cboUser;
    ui::CheckBox* chkPriority;
    ui::ComboBox* cboPriority;
    ui::CheckBox* chkStatus;
    ui::ComboBox* cboStatus;
    ui::CheckBox* chkHasRead;
    ui::ComboBox* cboHasRead;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdHelp;
    ui::CommandButton* cmdHiddenTestButton;

    DiscussionFilter* vlDialog() const { return m_vlDialog; }
    void setVlDialog(DiscussionFilter* dialog) { m_vlDialog = dialog; }

    // The filter in force as the window keeps it (what Cancel and activation restore).
    struct SavedFilter {
        QString text;           // m_sSavedText
        QString tags;           // m_sSavedTags
        int32_t userKey = 0;    // m_lSavedUserKey
        int32_t priority = 0;   // m_lSavedPriority
        int32_t status = 0;     // m_lSavedStatus
        int32_t hasRead = 0;    // the read-status entry's item data; 0: none
        QString summary;        // m_sSavedSummary: empty before a build, "None" while one runs
    };
    const SavedFilter& saved() const { return m_saved; }

    // The query text of the checked criteria in its protected form; records the filter it
    // builds. Nothing (and the saved filter as it was) when a step fails.
    std::optional<QString> buildQueryString();

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;

private:
    void design();
    void connectHandlers();
    void resetToDesign();
    void onCheckClick(ui::CheckBox* box);
    void setInputEnabled(QWidget* input, bool enabled);
    void onRequirementLostFocus();
    void onSelectReqs();
    void onOK();
    void onCancel();
    void onHelp();
    void onHiddenTest();
    void purifyEntries();
    void uncheckEmptyItems();
    void processOK();
    void processCancel();
    QString buildQueryStringOrThrow();
    static void selectByItemData(ui::ComboBox& list, int32_t itemData);
    DiscussionFilter& owner() const;
    const dialogs::LateBound& project() const;

    com::Observer<DiscussionFilter> m_vlDialog = nullptr;
    SavedFilter m_saved;
    // A build runs: activation leaves the lists alone.
    bool m_building = false;
};

}  // namespace vldiscussiongui
