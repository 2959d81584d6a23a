#include "addinmenucontroller.h"

#include "addincontext.h"
#include "caldermediator.h"
#include "toolproperties.h"
#include "veltramediator.h"

namespace calderaddin {

int16_t AddinMenuController::ProcessOpenDocument(const CalderObject&, const CalderObject& oUseCase) {
    CalderMediator& model = *m_context.calderMediator;
    const auto read = [&](const char* name) {
        QString value;
        model.getUseCasePropValue(oUseCase, QString::fromLatin1(name), value);
        return value;
    };
    return m_context.veltraMediator->openDocument(read(toolproperty::kProjectPath), read(toolproperty::kDocumentGuid),
                                                  read(toolproperty::kRequirementId), true, true, oUseCase);
}

}  // namespace calderaddin

namespace calderaddin {

int16_t AddinMenuController::NewDocument() { return kNothingDone; }
int16_t AddinMenuController::AssociateDocument() { return kNothingDone; }
int16_t AddinMenuController::disassociateDoc() { return kNothingDone; }
int16_t AddinMenuController::OpenRequirement() { return kNothingDone; }
int16_t AddinMenuController::NewRequirement(bool, const CalderObject&) { return kNothingDone; }
int16_t AddinMenuController::AssociateRequirement() { return kNothingDone; }
int16_t AddinMenuController::DisassociateReq() { return kNothingDone; }

}  // namespace calderaddin
