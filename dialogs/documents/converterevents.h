#pragma once

#include "com/dispatch.h"

#include <cstdint>

namespace vldocumentgui {

class NonTextWizardController;

// The sink of the document data converter's events: PreProcess, Passed and
// Failed, passed on to the controller while it is attached. Only the
// document name, the failure message and the cancel flag are used.
class ConverterEvents final : public com::AutomationObject<ConverterEvents> {
public:
    explicit ConverterEvents(NonTextWizardController* controller) : m_controller(controller) {}
    void detach() { m_controller = nullptr; }

    void preProcess(const QString& name, const QString& path, int32_t key, int32_t position, int32_t total, bool& cancel);
    void passed(const QString& name, const QString& path, int32_t key, int32_t position, int32_t total, bool& cancel);
    void failed(const QString& name, const QString& path, int32_t key, const QString& message, int32_t position,
                int32_t total, bool& cancel);

    static const com::DispatchTable& dispatchTable();

private:
    com::Observer<NonTextWizardController> m_controller;
};

}  // namespace vldocumentgui
