#pragma once

#include <QPixmap>

namespace ui {
class Form;
}

namespace vldocumentgui {

// A page of the step wizard: a borderless window the shell shows in its page
// area. Sizes are in twips.
class IWizardStep {
public:
    virtual ~IWizardStep() = default;

    // Whether the page may be left or shown; the shell does not ask.
    virtual void beforeHide(bool& cancel) = 0;
    virtual void beforeShow(bool& cancel) = 0;
    virtual double height() const = 0;
    virtual qint32 hwnd() = 0;
    // The picture of the left panel; a null picture selects the shell's default.
    virtual QPixmap image() const = 0;
    virtual int number() const = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual double width() const = 0;
    // The page's window.
    virtual ui::Form& window() = 0;
};

}  // namespace vldocumentgui
