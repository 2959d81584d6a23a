#pragma once

#include "ui/form.h"

namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace plexorupgrade {

// The repository logon dialog of the upgrade: user name and password for one repository
// project. The result code is kept in the invisible lblRes: -1 loaded, 0 shown, 1 cancelled
// (Cancel, Esc or the close box), 2 confirmed. The password box is emptied on unload.
class YLLogon final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int32_t kCancelled = 1;
    static constexpr int32_t kConfirmed = 2;

    YLLogon();

    int32_t resultCode() const;
    // Shows the dialog modally and gives its result; a dialog hidden otherwise than by OK
    // counts as cancelled.
    int32_t ask();
    ui::TextBox& userNameBox() const { return *m_userName; }
    ui::TextBox& passwordBox() const { return *m_password; }

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;

private:
    void setResultCode(int32_t code);
    void finish(int32_t code);
    void showHelp();

    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    ui::Label* m_result;
};

}  // namespace plexorupgrade
