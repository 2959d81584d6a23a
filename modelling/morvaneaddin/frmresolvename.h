#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class CommandButton;
class OptionButton;
class TextBox;
}  // namespace ui

namespace morvaneaddin {

struct AddinContext;

// "Resolve Use Case Name": the pair of name and text that both the use case and its requirement
// are to carry — the requirement's, the use case's, or one typed under Other. The caller sets
// the use case and the requirement, loads the window, fills the four grey boxes, sets the flags,
// runs FillOtherRadioButton and EnableRadioButtons and shows it modally; afterwards it reads
// m_bDontAssociateReq (True after Cancel or the close box).
class frmResolveName final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 128;
    static constexpr int kTextLimit = 255;

    explicit frmResolveName(AddinContext& context);

    vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> m_oUseCase;
    com::LateBound m_oRequirement;
    bool m_bDontUpdateReq = false;
    bool m_bDontAssociateReq = false;

    void EnableReqOk();
    void EnableRadioButtons();
    void FillOtherRadioButton();

    ui::TextBox& txtReqName() const { return *m_reqName; }
    ui::TextBox& txtReqText() const { return *m_reqText; }
    ui::TextBox& txtUseCaseName() const { return *m_useCaseName; }
    ui::TextBox& txtUseCaseText() const { return *m_useCaseText; }

protected:
    void onLoad() override;
    bool onQueryUnload(UnloadMode mode) override;

private:
    void EnableOtherOk();
    void EnableUseCaseOk();
    void LockOtherFields();
    void selectReq();
    void selectUseCase();
    void selectOther();
    // OK enabled when the choice is selected and both its boxes hold text.
    void enableOkFor(const ui::OptionButton& choice, const ui::TextBox& name, const ui::TextBox& text);
    void confirm();
    void cancel();
    void help();

    AddinContext& m_context;
    bool m_bDocBased = false;
    ui::OptionButton* m_optReq;
    ui::OptionButton* m_optUseCase;
    ui::OptionButton* m_optOther;
    ui::TextBox* m_reqName;
    ui::TextBox* m_reqText;
    ui::TextBox* m_useCaseName;
    ui::TextBox* m_useCaseText;
    ui::TextBox* m_otherName;
    ui::TextBox* m_otherText;
    ui::CommandButton* m_ok;
};

}  // namespace morvaneaddin
