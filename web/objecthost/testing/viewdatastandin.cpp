#include "viewdatastandin.h"

#include "com/module.h"

#include <QThread>

#include <unistd.h>

namespace vlproxytest {

const com::DispatchTable& ViewDataStandIn::dispatchTable() {
    static const auto table = com::DispatchTable::of<ViewDataStandIn>(QStringLiteral("IPOS"))
                                  .method("getYLX", &ViewDataStandIn::getYLX)
                                  .method("setYLX", &ViewDataStandIn::setYLX)
                                  .get("ProcessId", &ViewDataStandIn::processId)
                                  .method("Busy", &ViewDataStandIn::busy)
                                  .method("CallBack", &ViewDataStandIn::callBack);
    return table;
}

int32_t ViewDataStandIn::processId() const { return int32_t(::getpid()); }

void ViewDataStandIn::busy(int32_t milliseconds) const { QThread::msleep(uint32_t(milliseconds)); }

com::Variant ViewDataStandIn::callBack(const com::Ptr<com::Dispatchable>& target, const QString& member) const {
    return com::callMethod(*target, com::MemberName(member));
}

}  // namespace vlproxytest

COM_MODULE(VlProxyTestViewData, COM_CLASS("VlIPOS.IPOS", vlproxytest::ViewDataStandIn, vlproxytest::kClsidViewDataStandIn))
