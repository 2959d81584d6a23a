/*
 * Receives the converter's progress events by name and passes them on to the wizard's controller,
 * leaving out the arguments it does not use.
 */
#include "converterevents.h"

#include "nontextwizardcontroller.h"

namespace vldocumentgui {

// The controller gets cancel by reference, so its answer goes straight back to the converter.
// After detach() the event is dropped and cancel keeps the value it came with.
void ConverterEvents::preProcess(const QString& name, const QString&, int32_t, int32_t, int32_t, bool& cancel) {
    if (m_controller)
        m_controller->onPreProcess(name, cancel);
}

void ConverterEvents::passed(const QString& name, const QString&, int32_t, int32_t, int32_t, bool& cancel) {
    if (m_controller)
        m_controller->onPassed(name, cancel);
}

void ConverterEvents::failed(const QString& name, const QString&, int32_t, const QString& message, int32_t, int32_t,
                             bool& cancel) {
    if (m_controller)
        m_controller->onFailed(name, message, cancel);
}

const com::DispatchTable& ConverterEvents::dispatchTable() {
    static const auto table = com::DispatchTable::of<ConverterEvents>(QStringLiteral("ConverterEvents"))
        .method("PreProcess", &ConverterEvents::preProcess)
        .method("Passed", &ConverterEvents::passed)
        .method("Failed", &ConverterEvents::failed);
    return table;
}

}  // namespace vldocumentgui
