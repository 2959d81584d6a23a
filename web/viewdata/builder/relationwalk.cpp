// The view builder's recursive relation walk.
#include "builder/relelemdata.h"
#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"

namespace vlipos {

namespace {
constexpr int32_t kDefaultDepthLevel = 10;
constexpr int32_t kTraceRelation = 0;
}  // namespace

// Blank text means 10, and a fraction is cut off, so "3.7" gives 3. Text that is no number raises
// a type mismatch, which traverseReqRels_ catches and reports as a failed walk.
int32_t ViewBuilder::depthLevelNumber() const {
    if (m_depthLevel.trimmed().isEmpty())
        return kDefaultDepthLevel;
    bool ok = false;
    const double level = m_depthLevel.trimmed().toDouble(&ok);
    if (!ok)
        throw com::Error(com::kErrTypeMismatch, QString(), QStringLiteral("Type mismatch"));
    return int32_t(level);
}

// Reads a row from the side of the visited requirement. For a non-trace row from 7 to 9 in one
// project, a visit to 7 yields 9 as the child, and a visit to 9 yields 7 as the parent. A row that
// does not start at the visited requirement is taken to end there.
void ViewBuilder::otherEndOf(const RelationRow& row, const RequirementId& visited, RequirementId& other, int32_t& direction) {
    const bool start = row.fid == visited.key && row.pfid == visited.projectKey;
    if (start)
        other = {row.tid, row.ptid};
    else
        other = {row.fid, row.pfid};
    if (row.typ == kTraceRelation)
        direction = start ? eReqRelDir_TraceTo : eReqRelDir_TraceFrom;
    else
        direction = start ? eReqRelDir_Child : eReqRelDir_Parent;
}

// Walks depth first: enters the requirement in the row or column list, then follows its
// relationship rows by calling itself. Exceptions do not leave it; the result is false and
// record.lastError holds the error.
bool ViewBuilder::traverseReqRels_(udtReqTraversal& record, int32_t depth, bool leaf, int32_t queryLocation) {
    try {
        ViewBuilderData& data = *record.builderData;
        ++m_visitCount;
        // The record walked: a new one, or one the list holds that is walked again.
        com::Ptr<ReqElemData> visited;
        const bool row = queryLocation == eQueryLoc_Row;
        const com::Ptr<scripting::Dictionary> list = row ? data.getReqsList() : data.getColReqsList();
        const QString key = derivedKeyOf(row ? record.extProjKey : record.colExtProjKey, record.key);
        const int32_t viewType = data.getViewType();

        // Matrices enter a requirement afresh when it is walked again.
        if ((viewType == eViewType_ReqAttrMatrix || (viewType == eViewType_ReqTraceMatrix && data.getReqRelDepth(eReqRelDir_TraceTo) == 1)) &&
            !leaf && list->exists(key))
            list->remove(key);
        // The list is not changed before the record held is read.
        const com::Variant* held = list->find(key);
        const bool exists = held != nullptr;
        bool changed = false;
        if (viewType == eViewType_ReqTraceTree && exists) {
            // A trace tree walks a requirement again when it reaches it nearer its base.
            const com::Ptr<ReqElemData> earlier = reqElemDataOf(*held);
            // The depth must be strictly smaller, so a walk that comes back round a cycle does not
            // start again. A record held at depth 4 is taken up again at depth 2, but not at 4 or
            // 5.
            if (earlier && depth < depthLevelNumber() && depth < earlier->getDesTraTreeDepth()) {
                earlier->setDesTraTreeDepth(int16_t(depth));
                visited = earlier;
                changed = true;
            }
        }
        bool leafWalked = false;
        if (exists && !changed && !leaf && data.getReqRelDirections() != 0) {
            // A requirement entered as a leaf is walked when a walk reaches it as a non-leaf.
            const com::Ptr<ReqElemData> earlier = reqElemDataOf(*held);
            if (earlier && !earlier->getRelsRead()) {
                visited = earlier;
                changed = leafWalked = true;
            }
        }
        // For a held record that neither case above took up, visited stays null; changed is then
        // false, which keeps the code below from using it.
        if (exists) {
            if (visited)
                visited->setBuilderData(&data);
        } else {
            visited = com::makeObject<ReqElemData>();
            visited->setKey(record.key);
            visited->setExtProjKey(record.extProjKey);
            visited->setColExtProjKey(record.colExtProjKey);
            visited->setDesTraTreeDepth(int16_t(depth));
            list->add(key, com::Variant(visited));
            // Steps made through a relation carry submitted as 0, so a requirement first reached
            // that way is marked as related.
            visited->setLocation(visited->getLocation() | (record.inBaseProject == 1 ? eReqLocs_Base : 0) |
                                 (record.submitted == 1 ? eReqLocsModifier_Submitted : eReqLocsModifier_Related));
            visited->setBuilderData(&data);
            changed = true;
        }

        if (changed && !leaf && data.getReqRelDirections() != 0) {
            // Set before the rows are followed, so that a relation leading back here does not take
            // this record for an unread leaf.
            visited->setRelsRead(true);
            const RequirementId self{record.key, record.extProjKey};
            // A copy: a deeper step may read more rows into the cache.
            const std::vector<RelationRow> rows = m_rows ? m_rows->rowsOf(self) : std::vector<RelationRow>();
            for (const RelationRow& relationRow : rows) {
                const com::Ptr<RelElemData> relation = com::makeObject<RelElemData>();
                relation->setBuilderData(&data);
                relation->setSuspect(uint8_t(relationRow.stat));
                RequirementId other;
                int32_t direction = 0;
                otherEndOf(relationRow, self, other, direction);
                // A rejected row leaves no relation on the record and is not followed.
                if (!getLocationDecision_(record, other.projectKey, other.key))
                    continue;
                int32_t allowed = data.getReqRelDepth(direction);
                // A depth of 0 counts as 1: the direct neighbours are still entered, as leaves. A
                // negative depth stays negative and sets no limit.
                if (allowed == 0)
                    allowed = 1;
                // The key has to be set before addRel, which compares derived keys as it adds.
                relation->setKey(other.key);
                if (queryLocation == eQueryLoc_Row)
                    relation->setExtProjKey(other.projectKey);
                else
                    relation->setColExtProjKey(other.projectKey);
                relation->setDirection(direction);
                visited->addRel(direction, relation);

                // A copy, so that the next row starts again from the values of this requirement.
                // The submitted and base project marks belong to the requirement the walk began
                // with and are reset for its neighbours.
                udtReqTraversal deeper = record;
                deeper.key = other.key;
                deeper.extProjKey = other.projectKey;
                deeper.submitted = 0;
                deeper.inBaseProject = 0;
                // With 3 allowed, a step from depth 1 to 2 is walked further, and a step from 2 to
                // 3 enters a leaf.
                const bool deeperLeaf = depth + 1 >= allowed && allowed >= 0;
                // One failure ends the whole walk, each level handing the error up to its caller.
                // Records entered before it stay in the list.
                if (!traverseReqRels_(deeper, depth + 1, deeperLeaf, queryLocation)) {
                    record.lastError = deeper.lastError;
                    return false;
                }
            }
            if (!rows.empty())
                visited->setComplete(1);
        }

        // A requirement reached earlier through a relation may turn up later as submitted or in
        // the base project. Its location is then replaced, not extended, which removes the related
        // mark. leafWalked is tested because that case also sets changed.
        if ((!changed || leafWalked) && (record.submitted == 1 || record.inBaseProject == 1)) {
            if (const com::Variant* found = list->find(key)) {
                if (const com::Ptr<ReqElemData> earlier = reqElemDataOf(*found))
                    earlier->setLocation((record.inBaseProject == 1 ? eReqLocs_Base : 0) +
                                         (record.submitted == 1 ? eReqLocsModifier_Submitted : 0));
            }
        }
        return true;
    } catch (...) {
        record.lastError = captureError(QStringLiteral("VlIPOS.Builder.traverseReqRels_"));
        return false;
    }
}

}  // namespace vlipos
