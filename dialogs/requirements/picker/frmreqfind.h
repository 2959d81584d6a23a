#pragma once

#include "com/object.h"
#include "ui/form.h"

namespace ui {
class CheckBox;
class CommandButton;
class OptionButton;
class TextBox;
}  // namespace ui

namespace vlrequirementgui::picker {

class ReqBrowser;

// The search window over the picker's list: a text, case, whole-word and
// wildcard options and the direction; Find Next searches from the list's
// current row and stays open. It keeps its picker alive while it is open.
class FrmReqFind final : public ui::Form {
    Q_OBJECT
public:
    explicit FrmReqFind(com::Ptr<ReqBrowser> owner);
    ~FrmReqFind() override;

    ui::TextBox* txtSearch;
    ui::CheckBox* chkMatchCase;
    ui::CheckBox* chkUseWildcard;
    ui::CheckBox* chkWholeWords;
    ui::OptionButton* optUp;
    ui::OptionButton* optDown;
    ui::CommandButton* cmdFindNext;
    ui::CommandButton* cmdClose;
    ui::CommandButton* cmdHelp;

    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_find_requirement_dialog_box.html";

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void onFindNext();

    com::Ptr<ReqBrowser> m_owner;
};

}  // namespace vlrequirementgui::picker
