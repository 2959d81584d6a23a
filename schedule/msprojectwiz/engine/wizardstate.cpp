#include "wizardstate.h"

#include "wizardwindow.h"

#include "resourcemodule.h"

#include "com/dispatch.h"
#include "win/process.h"

#include <stdexcept>

namespace msprojectwiz {

WizardWindow& ScheduleWizardState::wizard() const {
    if (!window)
        throw std::logic_error("the wizard window is not set");
    return *window;
}

ScheduleWizardState& wizardState() {
    static ScheduleWizardState state;
    return state;
}

QString resourceText(int32_t id) {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("VlMSProjectRes.dll"),
                                         QStringLiteral("VlMSProjectWiz"));
    return com::callMethod(*module.get(), "ResourceString", id).toString();
}

}  // namespace msprojectwiz
