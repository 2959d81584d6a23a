#pragma once

#include "ui/form.h"

namespace ui {
class CheckBox;
}

namespace morvaneaddin {

struct AddinContext;

// The notice after a use case's requirement document was opened or a requirement associated;
// "Do not show this dialog again" switches it off for the user.
class frmNameTextInfo final : public ui::Form {
    Q_OBJECT
public:
    explicit frmNameTextInfo(AddinContext& context);

    ui::CheckBox& chkDontShowAgain() const { return *m_dontShowAgain; }

protected:
    void onLoad() override;

private:
    void confirm();

    AddinContext& m_context;
    ui::CheckBox* m_dontShowAgain;
};

}  // namespace morvaneaddin
