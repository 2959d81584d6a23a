#include "wizardpage.h"

namespace vldocumentgui {

WizardPage::WizardPage(const QString& name, int number) : Form(name), m_number(number) {
    setBorderStyle(BorderStyle::None);
    setDesignSize(kWidth, kHeight);
    // A page covers the pages shown before it in the shell.
    setAutoFillBackground(true);
}

}  // namespace vldocumentgui
