/*
 * Holds what needs the complete frmResolveName type: the destructor, which frees the window, and
 * resolveNameForm, which makes it once and reuses it.
 */
#include "addineventcontroller.h"

#include "addincontext.h"
#include "frmresolvename.h"

namespace calderaddin {

AddinEventController::AddinEventController(AddinContext& context) : m_context(context) {}

AddinEventController::~AddinEventController() = default;

frmResolveName& AddinEventController::resolveNameForm() {
    if (!m_resolveName)
        m_resolveName = std::make_unique<frmResolveName>(m_context);
    return *m_resolveName;
}

}  // namespace calderaddin
