#pragma once

#include "utilities/latebound.h"

#include "ui/form.h"

#include <memory>

namespace com {
class ServerLock;
}
namespace ui {
class Image;
class Label;
}  // namespace ui

namespace vlguiservices {

// The credits window: the credits of the automation application, shown
// modeless. While it is open the broker process stays alive; each activation
// brings it into the top-most band and has the credits spoken.
class FrmCredits final : public ui::Form {
    Q_OBJECT
public:
    // The one credits window, made and loaded on first use.
    static FrmCredits& instance();
    ~FrmCredits() override;

    // m_oApp: the Veltra40.Application whose credits are shown.
    void setApplication(dialogs::LateBound application) { m_oApp = std::move(application); }
    const dialogs::LateBound& application() const { return m_oApp; }
    // FillCredits: the label shows the application's Credits.
    void fillCredits();
    // Shows the window modeless, without owner.
    void showCredits();

protected:
    void onActivate() override;
    void onUnload() override;

private:
    FrmCredits();
    // ShowMe: top-most (for a handle above 0), then CreditsSpoken.
    void showMe(qint32 hwnd);

    ui::Image* Image1;
    ui::Label* lblCredits;
    dialogs::LateBound m_oApp;
    std::unique_ptr<com::ServerLock> m_serverLock;
};

}  // namespace vlguiservices
