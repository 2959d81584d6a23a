#include "frmlogonproject.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "ui/services.h"
#include "ui/waitcursor.h"

namespace calderaddin {

namespace {

constexpr int kMaxLength = 255;

const modelling::LogonForm::Layout kLayout{
    {120, 120, 4920, 2040}, {240, 480, 1335, 255},   {1680, 440, 3000, 315},  {240, 1080, 1335, 255},
    {1680, 1040, 3000, 315}, {1080, 2400, 1215, 375}, {2400, 2400, 1215, 375}, {3720, 2400, 1215, 375},
    kMaxLength,              kMaxLength};

}  // namespace

frmLogonProject::frmLogonProject(AddinContext& context) : LogonForm(kLayout), m_context(context) {}

void frmLogonProject::onLoad() {
    const ui::WaitCursor wait(services().cursor());
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    resetOkState();
}

void frmLogonProject::showHelp() {
    modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, true);
}

}  // namespace calderaddin
