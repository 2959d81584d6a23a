#pragma once

#include "modelling/shared/logonform.h"

namespace calderaddin {

struct AddinContext;

// "Logon to Veltra" of the visual-modeller add-in: its controls laid out inside the frame, boxes
// of 255 characters, help from the repository's help file.
class frmLogonProject final : public modelling::LogonForm {
public:
    static constexpr int32_t kHelpContext = 7007;

    explicit frmLogonProject(AddinContext& context);

protected:
    void onLoad() override;
    void showHelp() override;

private:
    AddinContext& m_context;
};

}  // namespace calderaddin
