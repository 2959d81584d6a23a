#pragma once

#include "addincontext.h"

#include "modelling/shared/selectucdiagform.h"

namespace calderaddin {

// The shared single-choice dialog with the add-in's font and texts.
class SelectUCDiagForm final : public modelling::SelectUCDiagForm {
public:
    explicit SelectUCDiagForm(AddinContext& context) : modelling::SelectUCDiagForm(context.utilities) {}
};

}  // namespace calderaddin
