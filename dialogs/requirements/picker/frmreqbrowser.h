#pragma once

#include "utilities/latebound.h"

#include "com/object.h"
#include "ui/form.h"

#include <vector>

namespace ui {
class ComboBox;
class CommandButton;
class ListBox;
}  // namespace ui

namespace vlrequirementgui::picker {

class ReqBrowser;

// The requirement picker's window: the type and location filters, the list of
// requirements (extended multiple selection) and OK, Cancel, Create... (hidden
// unless the caller shows it), Find... and Help. It reaches its picker only
// through the non-owning link Owner.
class FrmReqBrowser final : public ui::Form {
    Q_OBJECT
public:
    FrmReqBrowser();

    com::Observer<ReqBrowser> owner() const { return m_owner; }
    void setOwner(com::Observer<ReqBrowser> owner) { m_owner = owner; }

    // One entry per type-box entry: the requirement type, or Nothing for the
    // all-types entry and the separator.
    std::vector<dialogs::LateBound>& reqTypeEntries() { return m_reqTypes; }
    // The type of the chosen type-box entry; Nothing for all types, the separator or none.
    dialogs::LateBound selectedReqType() const;
    bool isCreating() const { return m_creating; }
    void setCreating(bool creating) { m_creating = creating; }

    // The Click handling of the type box, also run for the chosen entry again.
    void onTypeChosen();

    ui::ComboBox* cmbReqsOfType;
    ui::ComboBox* cmbLocation;
    ui::ListBox* lReqs;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdCreateReq;
    ui::CommandButton* cmdFind;
    ui::CommandButton* cmdHelp;

    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/dvi/r_assoc_reqs.html";

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void onLocationChosen();
    void onListGotFocus();
    void onOk();
    void onFind();

    com::Observer<ReqBrowser> m_owner = nullptr;
    std::vector<dialogs::LateBound> m_reqTypes;
    bool m_creating = false;
    int m_lastTypeIndex = 0;
};

}  // namespace vlrequirementgui::picker
