#pragma once

#include "modelling/shared/logonform.h"

namespace morvaneaddin {

struct AddinContext;

// "Logon to Veltra" of the modelling-environment add-in: a user name of up to 20 characters, a
// password of up to 14, help from the environment's help index.
class frmLogonProject final : public modelling::LogonForm {
public:
    static constexpr char kHelpFile[] = "tembu_index.htm";
    static constexpr int kUserNameLength = 20;
    static constexpr int kPasswordLength = 14;

    explicit frmLogonProject(AddinContext& context);

protected:
    void onLoad() override;
    void showHelp() override;

private:
    AddinContext& m_context;
};

}  // namespace morvaneaddin
