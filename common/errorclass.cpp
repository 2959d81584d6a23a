#include "errorclass.h"

namespace common {

QString tracedSource(const QString& source, const QString& procName, TraceSwitches switches) {
    if (switches.topDown)
        return switches.on ? procName + QStringLiteral("\r\n (to) ") + source : procName;
    return switches.on ? source + QStringLiteral("\r\n (from) ") + procName : source;
}

QString resourceText(const com::Ptr<com::Dispatchable>& resource, int32_t id) {
    if (!resource)
        throw com::Error(com::kErrObjectNotSet);
    return com::callMethod(*resource, u"ResourceString", id, int32_t(0)).toString();
}

}  // namespace common
