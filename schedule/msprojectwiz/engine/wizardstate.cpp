/*
 * Keeps the one process-wide wizard state and reads resource texts and the font name through a
 * late-bound resource module. State and module are function-local statics, built on first use and
 * then reused; wizard() throws std::logic_error until a window pointer has been set.
 */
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

namespace {

common::ResourceModule& resources() {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("VlMSProjectRes.dll"),
                                         QStringLiteral("VlMSProjectWiz"));
    return module;
}

}  // namespace

QString resourceText(int32_t id) { return com::callMethod(*resources().get(), "ResourceString", id).toString(); }

QString resourceFontName() { return com::callMethod(*resources().get(), "GetFontName").toString(); }

}  // namespace msprojectwiz
