#include "refresh/processor/processortexts.h"

#include "notification/shared/resourcetexts.h"
#include "resourcemodule.h"

#include "win/process.h"

namespace refresh::processor {

QString text(int32_t id, const QStringList& values) {
    static notification::ResourceTexts texts(QStringLiteral("VlReqRefreshProcessorRes.dll"),
                                             QStringLiteral("VlReqRefreshProcessor"));
    return texts.message(id, values);
}

com::Ptr<com::Dispatchable> ProcessorModule::resource() {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("VlReqRefreshReaderRes.dll"),
                                         QStringLiteral("VlReqRefreshProcessor"));
    return module.get();
}

}  // namespace refresh::processor
