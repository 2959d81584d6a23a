/*
 * Fits the shared logon form to the add-in: the constructor hands the base its layout and length
 * limits, and the two overrides supply the texts, the font and the help topic.
 */
#include "frmlogonproject.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "ui/services.h"
#include "ui/waitcursor.h"

namespace morvaneaddin {

namespace {

// The three buttons start at 720, 2040 and 3360; being 975 wide, they stand 345 apart.
const modelling::LogonForm::Layout kLayout{
    {240, 240, 4695, 2055},  {240, 360, 1335, 255},  {240, 600, 4215, 285},   {240, 1200, 1215, 255},
    {240, 1440, 4215, 285},  {720, 2520, 975, 375},  {2040, 2520, 975, 375},  {3360, 2520, 975, 375},
    frmLogonProject::kUserNameLength, frmLogonProject::kPasswordLength};

}  // namespace

frmLogonProject::frmLogonProject(AddinContext& context) : LogonForm(kLayout), m_context(context) {}

void frmLogonProject::onLoad() {
    const ui::WaitCursor wait(services().cursor());
    modAddinController::LocalizeForm(m_context, *this);
    modAddinController::SetFormFont(m_context, *this);
    // Each load starts without an OK, so an earlier acceptance does not carry over.
    resetOkState();
}

void frmLogonProject::showHelp() {
    modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context),
                                 QLatin1String(kHelpFile));
}

}  // namespace morvaneaddin
