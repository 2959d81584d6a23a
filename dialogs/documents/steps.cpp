#include "steps.h"

#include "iwizardstep.h"

#include "com/error.h"
#include "ui/form.h"

namespace vldocumentgui {

void Steps::add(IWizardStep* step) {
    if (step)
        m_steps.push_back(Entry{step, &step->window()});
}

IWizardStep* Steps::at(int index) const {
    const Entry& entry = m_steps[size_t(index - 1)];
    return entry.window ? entry.step : nullptr;
}

IWizardStep* Steps::currentStep() const {
    return m_current >= 1 && m_current <= count() ? at(m_current) : nullptr;
}

IWizardStep* Steps::gotoStep(int index) {
    if (index < 1 || index > count())
        return nullptr;
    m_current = index;
    return at(index);
}

IWizardStep* Steps::item(int index) const {
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return at(index);
}

void Steps::release() noexcept {
    if (m_steps.empty())
        return;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        try {
            if (ui::Form* window = it->window.data()) {
                window->unload();
                window->deleteLater();  // a page may be inside one of its own calls
            }
        } catch (...) {
        }
    }
    m_steps.clear();
    m_current = 0;
}

}  // namespace vldocumentgui
