#include "packages/packagerequest.h"

#include "builder/modmain.h"
#include "service/ipos.h"
#include "packages/packagebuilderdata.h"

namespace vlipos {

QString runPackageRequest(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, const QString& procedure,
                          const std::function<QString(PackageBuilderData&)>& request) {
    const auto data = com::makeObject<PackageBuilderData>();
    // Tells a failure inside the lookup from a lookup that finished without a project; only after
    // the latter is the missing project noted.
    bool projectAsked = false;
    try {
        data->setIPOS(ipos);
        data->setBaseProjectGUID(baseProjGUID);
        projectAsked = true;
        QString result = request(*data);
        // Inside the try, so a failure while clearing is reported like one from the request itself
        // and the result is dropped.
        data->clear();
        return result;
    } catch (...) {
        CapturedError error = captureError(procedure);
        // Has to be tested before clear(), which resets the base project to Nothing.
        if (projectAsked && !data->getBaseProject())
            noteMissingBaseProject(error, ipos.get(), baseProjGUID);
        try {
            data->clear();
        } catch (...) {
            // The captured error is the one reported.
        }
        if (ipos)
            ipos->reportError(error);
        raiseCapturedError(error);
    }
}

}  // namespace vlipos
