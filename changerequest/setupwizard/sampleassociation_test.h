#pragma once

#include "dviaction.h"

#include <memory>

namespace setupwizard::testing {

// The sample project's "FEAT" and its "Defect" attribute with the tracker's Defect record
// type: an association without problems.
inline std::unique_ptr<DVIAction> defectAssociation(const SeftonAdmInterface& admin) {
    auto action = std::make_unique<DVIAction>(admin);
    action->resetReqTypeToPrefix(QStringLiteral("FEAT"));
    action->resetAttrToLabel(QStringLiteral("Defect"));
    action->resetEDToName(QStringLiteral("Defect"));
    action->setDVReqListField(QStringLiteral("Requirements_List"));
    action->setDVBackReqListField(QStringLiteral("Defects_List"));
    action->setDVAction(QStringLiteral("Modify"));
    return action;
}

}  // namespace setupwizard::testing
