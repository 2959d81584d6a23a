/*
 * Declares the introduction page, which adds a constructor and a load handler to the shared page
 * class and takes no input.
 */
#pragma once

#include "wizardpage.h"

namespace ui {
class TextBox;
}

namespace vldocumentgui {

class DocumentComponent;

// The conversion wizard's introduction page.
class FrmNonTextWizardStep1 final : public WizardPage {
    Q_OBJECT
public:
    explicit FrmNonTextWizardStep1(DocumentComponent& component);

protected:
    void onLoad() override;

private:
    DocumentComponent& m_component;
    ui::TextBox* txtText;
};

}  // namespace vldocumentgui
