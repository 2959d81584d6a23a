// The related-data request: the form by the request text, on one request state and error path.
#include "packages/packagebuilder.h"

#include "packages/packagerequest.h"
#include "packages/relatedprojectwide.h"

namespace vlipos {

// The first character of typeAndKey picks the form and the rest is the key: "R42" goes to
// getReqRelatedData with key "42", "V7" to getViewRelatedData with key "7".
QString PackageBuilder::getTolmexRelatedData(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, const QString& typeAndKey,
                                             int32_t elementType) {
    return runPackageRequest(ipos, baseProjGUID, QStringLiteral("VlIPOS.PackageBuilder.getTolmexRelatedData"),
                             [&](PackageBuilderData& data) {
                                 // front() needs a non-empty string. The null QChar matches
                                 // neither letter, so an empty request ends in the project-wide
                                 // form.
                                 const QChar form = typeAndKey.isEmpty() ? QChar() : typeAndKey.front();
                                 const QString key = typeAndKey.mid(1);
                                 if (form == u'R')
                                     return getReqRelatedData(data, baseProjGUID, key, elementType);
                                 if (form == u'V')
                                     return getViewRelatedData(ipos, data, baseProjGUID, key, elementType);
                                 // Here elementType is read as section bits, and the key is
                                 // ignored.
                                 return projectWideRelatedData(data, elementType);
                             });
}

}  // namespace vlipos
