#include "addineventcontroller.h"

#include "addincontext.h"
#include "modaddincontroller.h"

namespace calderaddin {

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr qint32 kTextLockedText = 1113;
constexpr qint32 kResolveNameTitle = 970;

}  // namespace

bool AddinEventController::ProcessUseCaseNameConflict(const com::LateBound& oRequirement, const CalderObject&,
                                                      const QString&, bool, QString& sUpdatedText) {
    sUpdatedText.clear();
    try {
        oRequirement.call("Refresh", kRefreshAll);
        if (oRequirement.get("IsDocBased").toBool()) {
            const com::LateBound document = oRequirement.object("Document");
            const bool editable = oRequirement.object("Project").get("DocTextEditEnabled").toBool() &&
                                  !(document && document.get("IsOffline").toBool());
            if (!editable) {
                modAddinController::ShowMessage(m_context.text(kTextLockedText), modAddinController::kExclamation,
                                                m_context.text(kResolveNameTitle));
                return false;
            }
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
