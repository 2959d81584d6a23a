/*
 * Finds the requirement record at the other end of a relation by looking up its derived key in the
 * build's row list on each call, so the relation itself keeps no reference to that record.
 */
#include "builder/relelemdata.h"

#include "builder/modmain.h"
#include "builder/reqelemdata.h"
#include "builder/viewbuilderdata.h"

#include "vlipos/vlipos.h"

namespace vlipos {

com::Ptr<ReqElemData> RelElemData::getReqElemData(bool raiseError) const {
    const QString key = getDerivedKey();
    com::Ptr<ReqElemData> found;
    try {
        // A com::Error here and an item that is no requirement record both leave found empty, so
        // raiseError alone decides between a null result and the message.
        if (m_builderData)
            found = reqElemDataOf(m_builderData->getReqsList()->item(key));
    } catch (const com::Error&) {
    }
    if (!found && raiseError)
        raiseMessage(m_builderData ? m_builderData->getIPOS() : nullptr, QStringLiteral("VlIPOS.RelElemData.getReqElemData"),
                     eMsg_CannotResolveRequirement, {key});
    return found;
}

const com::DispatchTable& RelElemData::dispatchTable() {
    static const auto table = com::DispatchTable::of<RelElemData>(QStringLiteral("RelElemData"))
        .get("Key", &RelElemData::getKey)
        .get("DerivedKey", &RelElemData::getDerivedKey);
    return table;
}

}  // namespace vlipos
