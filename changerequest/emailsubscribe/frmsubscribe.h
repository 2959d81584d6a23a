#pragma once

#include "ui/form.h"

#include <cstdint>

namespace ui {
class CommandButton;
}

namespace vlreqemailsubscribe {

// The dialog in which the current user adds or removes his or her own name: cmdSubscribe
// (Add), cmdUnSubscribe (Remove). SubscribeState is 1 after Add, 2 after Remove and 3 from
// the load on (Esc, the close box). F1 opens help topic 12051. Captions from the resource
// texts of the tags (form 10001, buttons 10002 and 10003).
class FrmSubscribe final : public ui::Form {
    Q_OBJECT
public:
    enum State : int32_t { Add = 1, Remove = 2, Cancel = 3 };
    static constexpr int32_t kHelpContext = 12051;

    FrmSubscribe();

    int32_t subscribeState() const { return m_state; }
    ui::CommandButton& subscribeButton() const { return *m_subscribe; }
    ui::CommandButton& unsubscribeButton() const { return *m_unsubscribe; }

    // Centred on the screen when both are negative, else at that top and left (twips).
    void place(int32_t top, int32_t left);

protected:
    void onLoad() override;
    void onActivate() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void close(State state);
    void showHelp();

    int32_t m_state = Cancel;
    ui::CommandButton* m_subscribe;
    ui::CommandButton* m_unsubscribe;
};

}  // namespace vlreqemailsubscribe
