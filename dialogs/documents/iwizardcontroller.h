#pragma once

namespace ui {
class Form;
}

namespace vldocumentgui {

class IWizardStep;

// What the wizard shell asks its controller. `cancel` is the shell's cancel
// flag itself: the controller reads it and may set it; a Cancel click that
// arrives meanwhile sets it too.
class IWizardController {
public:
    virtual ~IWizardController() = default;

    // After Finish has moved on; `step` is the page now current.
    virtual void onAfterFinish(IWizardStep* step, bool& cancel) = 0;
    // On Finish, before any move; `step` is the current page.
    virtual void onBeforeFinish(IWizardStep* step, bool& cancel) = 0;
    // Not called by the shell.
    virtual void onAfterStep(IWizardStep* step, bool& cancel) = 0;
    // On Back or Next, after the pages have moved; `step` is the page moved to
    // (nullptr when there was none). Setting `cancel` keeps the shell from
    // showing it.
    virtual void onBeforeStep(IWizardStep* step, bool& cancel) = 0;
    virtual void onCancel() = 0;
    virtual void onExit() = 0;
    // Help clicked or F1; `source` is the shell window.
    virtual void onHelp(ui::Form& source) = 0;
};

}  // namespace vldocumentgui
