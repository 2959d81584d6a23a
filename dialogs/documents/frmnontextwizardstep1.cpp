/*
 * Fills the wizard's first page with a single locked, borderless text box in the button-face
 * colour. The constructor builds the box; its text and final size come at load.
 */
#include "frmnontextwizardstep1.h"

#include "documentcomponent.h"

#include "ui/colors.h"
#include "ui/control.h"
#include "ui/textbox.h"

namespace vldocumentgui {

FrmNonTextWizardStep1::FrmNonTextWizardStep1(DocumentComponent& component)
    : WizardPage(QStringLiteral("frmNonTextWizard_Step1"), 1), m_component(component) {
    txtText = add<ui::TextBox>(QStringLiteral("txtText"), {60, 60, kWidth - 120, kHeight - 120}, nullptr, true);
    txtText->setBorder(false);
    txtText->setLocked(true);
    ui::Colors::setBackColor(txtText, ui::Colors::ButtonFace);
}

void FrmNonTextWizardStep1::onLoad() {
    m_component.utilities().setFormFont(*this);
    const dialogs::ResourceTexts& texts = m_component.texts();
    // When any of the three texts fails, setText is not reached and the page still loads.
    try {
        txtText->setText(texts.text(500) + QStringLiteral("\r\n\r\n") + texts.text(502) + QStringLiteral("\r\n\r\n") +
                         texts.text(515));
    } catch (...) {
    }
    ui::Control::setGeometry(txtText, {60, 60, scaleWidth() - 120, scaleHeight() - 120});
}

}  // namespace vldocumentgui
