#include "wizardpage.h"

namespace vldocumentgui {

WizardPage::WizardPage(const QString& name, int number) : Form(name), m_number(number) {
    setBorderStyle(BorderStyle::None);
    setDesignSize(kWidth, kHeight);
}

}  // namespace vldocumentgui
