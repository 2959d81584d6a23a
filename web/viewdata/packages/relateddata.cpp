// The related-data request: the form by the request text, and its one error path.
#include "packages/packagebuilder.h"

#include "packages/packagebuilderdata.h"
#include "packages/relatedprojectwide.h"
#include "service/ipos.h"

namespace vlipos {

QString PackageBuilder::getTolmexRelatedData(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, const QString& typeAndKey,
                                             int32_t elementType) {
    com::Ptr<PackageBuilderData> data;
    try {
        data = com::makeObject<PackageBuilderData>();
        data->setIPOS(ipos);
        data->setBaseProjectGUID(baseProjGUID);
        const QChar form = typeAndKey.isEmpty() ? QChar() : typeAndKey.front();
        const QString key = typeAndKey.mid(1);
        QString text;
        if (form == u'R')
            text = getReqRelatedData(*data, baseProjGUID, key, elementType);
        else if (form == u'V')
            text = getViewRelatedData(ipos, *data, baseProjGUID, key, elementType);
        else
            text = projectWideRelatedData(*data, elementType);
        data->clear();
        return text;
    } catch (...) {
        const CapturedError error = captureError(QStringLiteral("VlIPOS.PackageBuilder.getTolmexRelatedData"));
        if (data) {
            try {
                data->clear();
            } catch (const com::Error&) {
            }
        }
        if (ipos)
            ipos->reportError(error);
        raiseCapturedError(error);
    }
}

}  // namespace vlipos
