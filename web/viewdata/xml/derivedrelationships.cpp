/*
 * Adds to a requirement record the relationships that the repository's requirement object reports
 * itself. addDerivedRelElems() reads the parent or the children and passes each suspect flag and
 * key to addDerivedRelElem_(), which fills a RelElemData and files it in the record.
 * isExtProjView() stands apart and only reads the view type and the external project keys.
 */
#include "xml/derivedrelationships.h"

#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"

#include "com/error.h"

namespace vlipos {

bool isExtProjView(const ViewBuilderData& data) {
    switch (data.getViewType()) {
    case eViewType_ReqTraceTree:
        return data.getExtProjectExtKey() != 0;
    case eViewType_ReqTraceMatrix:
        return data.getExtProjectExtKey() != 0 && data.getColExtProjectExtKey() != 0;
    default:
        return false;
    }
}

void addDerivedRelElems(ViewBuilderData& data, ReqElemData& record) {
    try {
        const Outside& requirement = record.getRequirement();
        com::Variant count(int32_t(0));
        // A parent takes precedence: when there is one, the children are not read at all.
        if (requirement.call("HasParent", com::Variant::byRef(count)).toBool()) {
            const bool suspect = requirement.object("Parent", int32_t(0)).get("Suspect").toBool();
            addDerivedRelElem_(data, record, suspect, eReqRelDir_Parent,
                               requirement.object("Parent", int32_t(0)).get("SourceKey").toLong());
        } else if (requirement.call("HasChildren", com::Variant::byRef(count)).toBool()) {
            const Outside children = requirement.object("Children");
            const int32_t count = children.get("Count").toLong();
            // Items are counted from 1, so the last index is the count itself.
            for (int32_t i = 1; i <= count; ++i) {
                const Outside child = children.object("Item", i, int32_t(2));  // by position
                addDerivedRelElem_(data, record, child.get("Suspect").toBool(), eReqRelDir_Child, child.get("DestinationKey").toLong());
            }
        }
    } catch (...) {
        // An exception in any call above ends the walk here; relations added before it stay in the
        // record.
        reportCaught(data.getIPOS(), QString());
    }
}

void addDerivedRelElem_(ViewBuilderData& data, ReqElemData& record, bool suspect, int32_t direction, int32_t key) {
    const com::Ptr<RelElemData> relation = com::makeObject<RelElemData>();
    relation->setBuilderData(&data);
    // The flag is set only for a suspect relation; otherwise the new object keeps its initial
    // value.
    if (suspect)
        relation->setSuspect(1);
    relation->setKey(key);
    relation->setExtProjKey(record.getExtProjKey());
    relation->setDirection(direction);
    // Added last, when key, project and direction are already filled in.
    record.addRel(direction, relation);
}

}  // namespace vlipos
