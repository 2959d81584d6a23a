#pragma once

#include "calderobject.h"

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class CommandButton;
class OptionButton;
class TextBox;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// "Resolve Use Case Name": the requirement's text, the use case's name or another text becomes
// both. OK renames the use case and updates the requirement where they differ from the choice;
// Cancel and the close box change neither and set m_bDontAssociateReq.
class frmResolveName final : public ui::Form {
    Q_OBJECT
public:
    static constexpr qint32 kRefusedText = 941;
    static constexpr int32_t kHelpContext = 32;

    explicit frmResolveName(AddinContext& context);

    ui::TextBox& txtReq() const { return *m_req; }
    ui::TextBox& txtUseCase() const { return *m_useCase; }
    ui::TextBox& txtOther() const { return *m_other; }
    ui::OptionButton& optReq() const { return *m_optReq; }
    ui::OptionButton& optUseCase() const { return *m_optUseCase; }
    ui::OptionButton& optOther() const { return *m_optOther; }
    ui::CommandButton& cmdOk() const { return *m_ok; }

    CalderObject m_oUseCase;
    com::LateBound m_oRequirement;
    bool m_bDontUpdateReq = false;
    bool m_bDontAssociateReq = false;

protected:
    void onLoad() override;
    bool onQueryUnload(UnloadMode mode) override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void fixedChoice();
    void otherChoice();
    void confirm();
    void cancel();
    void showHelp();
    // The chosen text; nothing (after message 941) when it may not be used.
    std::optional<QString> chosenText();

    AddinContext& m_context;
    ui::OptionButton* m_optReq;
    ui::TextBox* m_req;
    ui::OptionButton* m_optUseCase;
    ui::TextBox* m_useCase;
    ui::OptionButton* m_optOther;
    ui::TextBox* m_other;
    ui::CommandButton* m_ok;
};

}  // namespace calderaddin
