#pragma once

#include "iwizardstep.h"

#include "ui/form.h"

namespace vldocumentgui {

// The base of the wizard's pages: a borderless window that answers the page
// interface from its own geometry, shows the shell's default picture and
// never refuses to be shown or left.
class WizardPage : public ui::Form, public IWizardStep {
    Q_OBJECT
public:
    WizardPage(const QString& name, int number);

    void beforeHide(bool& cancel) override { cancel = false; }
    void beforeShow(bool& cancel) override { cancel = false; }
    double height() const override { return heightTwips(); }
    qint32 hwnd() override { return Form::hwnd(); }
    QPixmap image() const override { return QPixmap(); }
    int number() const override { return m_number; }
    bool visible() const override { return isVisible(); }
    void setVisible(bool visible) override { Form::setVisible(visible); }
    double width() const override { return widthTwips(); }
    ui::Form& window() override { return *this; }

    // The page size of every page of the conversion wizard.
    static constexpr double kWidth = 6390;
    static constexpr double kHeight = 3045;

private:
    int m_number;
};

}  // namespace vldocumentgui
