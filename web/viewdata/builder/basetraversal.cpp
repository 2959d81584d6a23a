// The view builder's walk over the base keys, the location decision and the requirement fetch.
#include "builder/projelemdata.h"
#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "sql/requirementfetch.h"
#include "xml/enumtexts.h"

#include "com/safearray.h"

#include <QSet>

namespace vlipos {

namespace {
// Used when no threshold of at least 1 has been set.
constexpr int32_t kDefaultThreshold = 2000;
// fetchRequirements_ clears this bit for projects other than the derived one when its caller asks
// for a limit.
constexpr int32_t kLimitedWeightBit = 4;
}  // namespace

// Walks the row or column base keys in array order, having read the relation rows they need in
// advance. For a trace tree the visits are summed, and no further key is begun once the sum
// reaches the threshold. With 2000, and keys that visit 1500, 600 and 10 requirements, the sum is
// 2100 after the second key and the third is left out.
void ViewBuilder::traverseBaseReqs_(ViewBuilderData& data, int32_t queryLocation) {
    udtReqTraversal record;
    try {
        const com::Variant keys = queryLocation == eQueryLoc_Row ? data.getBaseKeys() : data.getBaseColKeys();
        record.builderData = &data;
        record.extProjKey = data.getDerivedExtProjectKey();
        record.colExtProjKey = data.getColDerivedExtProjectKey();
        record.inBaseProject = record.extProjKey == 0 ? 1 : 0;
        record.submitted = 1;
        if (m_traceTreeThreshold < 1)
            m_traceTreeThreshold = kDefaultThreshold;
        if (keys.isArray()) {
            const com::SafeArray& array = keys.toArray();
            std::vector<RequirementId> base;
            // Kept in the order of the array, because the walk below finds its key by position.
            for (const com::Variant& key : array.values())
                base.push_back({toLongOrZero(key), record.extProjKey});
            // The rows are read ahead for the walk: a failure is the walk's.
            try {
                readRelationRows_(data, base);
            } catch (...) {
                // Recorded under the name of the walk and raised again, so the outer handler
                // treats it like a failure inside traverseReqRels_.
                record.lastError = captureError(QStringLiteral("VlIPOS.Builder.traverseReqRels_"));
                raiseCapturedError(record.lastError);
            }
            // The threshold bounds the parts of a trace tree; a matrix walks every row.
            const bool bounded = data.getViewType() == eViewType_ReqTraceTree;
            int64_t total = 0;
            int32_t index = array.lowerBound(1);
            for (; index <= array.upperBound(1) && (!bounded || total < m_traceTreeThreshold); ++index) {
                // The array may start at any bound: with lower bound 1, index 1 reads base[0].
                record.key = base[size_t(index - array.lowerBound(1))].key;
                // Counts the visits of this key alone; they are added to the total after its walk.
                m_visitCount = 0;
                if (!traverseReqRels_(record, 0, false, queryLocation))
                    raiseCapturedError(record.lastError);
                total += m_visitCount;
            }
            // The loop leaves index one past the last key walked. If none was walked, this is the
            // lower bound minus 1.
            m_lastBaseKeyIndex = index - 1;
            if (bounded)
                noteTraces_(data);
        }
        clearTraversalRecord(record);
    } catch (...) {
        clearTraversalRecord(record);
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.Builder.traverseBaseReqs_"));
    }
}

// Loads relation rows one level at a time, so that a whole level goes into one load call instead
// of one per requirement. At depth 0 the level holds the base keys, at depth 1 the requirements
// one relation away, and so on. Nothing is read when no relation direction is asked for.
void ViewBuilder::readRelationRows_(ViewBuilderData& data, const std::vector<RequirementId>& baseKeys) {
    if (data.getReqRelDirections() == 0 || !m_rows)
        return;
    // Breadth first: every requirement a walk may read the rows of is read with its level,
    // the first time a level reaches it as a requirement whose rows the walk reads.
    // A trace tree also reads the rows of the base project's leaves, with the next level, so that
    // the element writer knows whether they have more traces.
    udtReqTraversal probe;
    // getLocationDecision_ reads only builderData from the record, so the other fields can stay
    // unset.
    probe.builderData = &data;
    const bool readLeaves = data.getViewType() == eViewType_ReqTraceTree;
    // Holds the requirements already put on a level. Without it a cycle such as A to B to A would
    // keep the loop going when the depth has no limit.
    QSet<quint64> walked;
    for (const RequirementId& base : baseKeys)
        walked.insert(RelationRows::idOf(base));
    std::vector<RequirementId> level = baseKeys;
    std::vector<RequirementId> leaves;
    // Leaves alone keep the loop running for one more pass, which loads their rows and finds no
    // new level.
    for (int32_t depth = 0; !level.empty() || !leaves.empty(); ++depth) {
        std::vector<RequirementId> read = level;
        read.insert(read.end(), leaves.begin(), leaves.end());
        m_rows->load(read);
        std::vector<RequirementId> next;
        leaves.clear();
        for (const RequirementId& visited : level) {
            for (const RelationRow& row : m_rows->rowsOf(visited)) {
                RequirementId other;
                int32_t direction = 0;
                otherEndOf(row, visited, other, direction);
                // The depth belongs to the direction of the row, so two rows of one requirement
                // can have different limits. Zero is treated as 1.
                int32_t allowed = data.getReqRelDepth(direction);
                if (allowed == 0)
                    allowed = 1;
                // The other end lies depth + 1 relations from its base key. With a limit of 2, one
                // at distance 1 is walked on and one at distance 2 is not. A negative limit never
                // stops the walk.
                if (depth + 1 >= allowed && allowed >= 0) {
                    // A leaf is not entered in walked, so another row whose direction allows more
                    // depth can still put it on the next level.
                    if (readLeaves && other.projectKey == 0 && !m_rows->isLoaded(other) &&
                        getLocationDecision_(probe, other.projectKey, other.key))
                        leaves.push_back(other);
                    continue;
                }
                // A requirement refused for its location is not marked as walked, and nothing
                // behind it is read through this row.
                if (walked.contains(RelationRows::idOf(other)) || !getLocationDecision_(probe, other.projectKey, other.key))
                    continue;
                walked.insert(RelationRows::idOf(other));
                next.push_back(other);
            }
        }
        level = std::move(next);
    }
}

void ViewBuilder::noteTraces_(ViewBuilderData& data) {
    const com::SafeArray records = data.getReqsList()->items();
    for (const com::Variant& item : records.elements()) {
        const com::Ptr<ReqElemData> record = reqElemDataOf(item);
        // Records of other projects are passed over, because leaves are read ahead for project key
        // 0 only. Empty entries of the list give no record.
        if (!record || record->getExtProjKey() != 0)
            continue;
        const RequirementId id{record->getKey(), 0};
        record->setHasTraces(m_rows->hasTraces(id, eReqRelDir_TraceTo), m_rows->hasTraces(id, eReqRelDir_TraceFrom));
    }
}

// Decides whether the view may show a requirement, from the location bits of the view. For another
// project the internal or the external bit decides, depending on the list of internal related
// projects. For project key 0 the internal bit admits all; without it only the base keys
// themselves pass, looked up as "0.42" for key 42.
bool ViewBuilder::getLocationDecision_(udtReqTraversal& record, int32_t projectKey, int32_t key) {
    ViewBuilderData& data = *record.builderData;
    try {
        const int32_t locations = data.getReqLocations();
        if (projectKey != 0) {
            // The whole mask has to be set. If only part of it is, the project list decides which
            // bit counts.
            if ((locations & eReqLocs_AllXProj) == eReqLocs_AllXProj)
                return true;
            const bool internal = data.getInternalRelatedProjectsList()->exists(QString::number(projectKey));
            return locations & (internal ? eReqLocs_XProjIntern : eReqLocs_XProjExtern);
        }
        if (locations & eReqLocs_Intern)
            return true;
        return data.getBaseKeysList()->exists(QString::number(projectKey) + QLatin1Char('.') + QString::number(key));
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.Builder.getLocationDecision_"));
    }
}

namespace {
// The requirements of a fetched collection into the list's records under "<project key>.<key>".
void readFetched(const Outside& requirements, const QString& prefix, scripting::Dictionary& list, int32_t viewType) {
    // Leaves before MoveFirst, so an empty collection is never positioned.
    if (requirements.get(u"Count").toLong() <= 0)
        return;
    requirements.call(u"MoveFirst");
    while (!requirements.get(u"IsEOF").toBool()) {
        const Outside requirement = requirements.object(u"ItemCurrent");
        const QString key = prefix + QString::number(requirement.get(u"Key").toLong());
        // Only requirements already entered in the list are filled in. An absent key is not added,
        // and an entry without a record stays as it is.
        if (const com::Variant* found = list.find(key)) {
            if (const com::Ptr<ReqElemData> record = reqElemDataOf(*found))
                record->setRequirement(requirement, viewType);
        }
        // Stands outside the lookup, so the loop also advances past requirements that are not in
        // the list.
        requirements.call(u"MoveNext");
    }
}

// The column keys whose requirement a row record of the same project holds already: those
// records take its values; the others are returned, joined by ",", for a fetch of their own.
QString takeFromRows(ViewBuilderData& data, const ProjElemData& column, const ProjElemData& row) {
    const com::Ptr<scripting::Dictionary> rows = data.getReqsList();
    const com::Ptr<scripting::Dictionary> columns = data.getColReqsList();
    // The two sides can know the same project by different keys, so "0.7" in the rows may be "3.7"
    // in the columns.
    const QString rowPrefix = QString::number(row.getExtProjKey()) + QLatin1Char('.');
    const QString columnPrefix = QString::number(column.getExtProjKey()) + QLatin1Char('.');
    QStringList left;
    for (const QString& key : column.getColKeys().toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const com::Variant* rowItem = rows->find(rowPrefix + key);
        const com::Ptr<ReqElemData> fetched = rowItem ? reqElemDataOf(*rowItem) : nullptr;
        const com::Variant* columnItem = columns->find(columnPrefix + key);
        const com::Ptr<ReqElemData> record = columnItem ? reqElemDataOf(*columnItem) : nullptr;
        // Copies only from a row record that was really filled and only into an existing column
        // record. With column keys "5,7,9" and only 7 available in the rows, 7 is copied and "5,9"
        // is returned.
        if (fetched && fetched->getAvail() == 1 && record)
            record->copyRequirement(*fetched);
        else
            left.append(key);
    }
    return left.join(QLatin1Char(','));
}
}  // namespace

// Fetches the requirements project by project and fills the row or column records with them.
// Columns reuse what the rows of the same project have fetched, so the rows have to be fetched
// first for this to save anything.
void ViewBuilder::fetchRequirements_(ViewBuilderData& data, int32_t& weight, int32_t queryLocation, bool limit) {
    try {
        // The weight is a reference, so the caller also sees 0 replaced by 2.
        if (weight == 0)
            weight = 2;
        const bool row = queryLocation == eQueryLoc_Row;
        const auto fetchWeightOf = [&](const ProjElemData& project) {
            // Under a limit, a project other than the derived one loses bit 4: weight 6 becomes 2,
            // while 2 stays 2.
            return limit && project.getExtProjKey() != data.getDerivedExtProjectKey() ? weight & ~kLimitedWeightBit : weight;
        };
        // The row projects by GUID: a column project among them reads what its rows fetched.
        QHash<QString, com::Ptr<ProjElemData>> rowProjects;
        if (!row) {
            const com::SafeArray fetched = data.getReqsByProjectList()->items();
            // Only available projects that hold a requirements object count, as the others have
            // nothing to share.
            for (const com::Variant& item : fetched.elements())
                if (const com::Ptr<ProjElemData> project = projElemDataOf(item); project && project->getAvail() != 0 && project->getYLXRequirementsObj())
                    rowProjects.insert(project->getGUID().toUpper(), project);
        }
        const com::SafeArray projects = (row ? data.getReqsByProjectList() : data.getColReqsByProjectList())->items();
        const com::Ptr<scripting::Dictionary> list = row ? data.getReqsList() : data.getColReqsList();
        for (const com::Variant& item : projects.elements()) {
            const com::Ptr<ProjElemData> project = projElemDataOf(item);
            if (!project || project->getAvail() == 0)
                continue;
            const int32_t fetchWeight = fetchWeightOf(*project);
            com::Variant keys = row ? project->getKeys() : project->getColKeys();
            // Without a GUID a column project cannot be matched and is fetched on its own.
            const com::Ptr<ProjElemData> rowProject = row || project->getGUID().isEmpty() ? nullptr : rowProjects.value(project->getGUID().toUpper());
            // With different weights the row records could lack values the column needs, so they
            // are shared only when both weights are equal.
            if (rowProject && fetchWeightOf(*rowProject) == fetchWeight) {
                keys = takeFromRows(data, *project, *rowProject);
                if (keys.toString().isEmpty()) {
                    // All keys were served from the rows, so the column project takes over their
                    // requirements object and no fetch is made.
                    project->setYLXColRequirementsObj(rowProject->getYLXRequirementsObj());
                    continue;
                }
            }
            const Outside requirements = getYLXRequirements(project->getProject(), keys, fetchWeight, data, false);
            if (row)
                project->setYLXRequirementsObj(requirements);
            else
                project->setYLXColRequirementsObj(requirements);
            readFetched(requirements, QString::number(project->getExtProjKey()) + QLatin1Char('.'), *list, data.getViewType());
        }
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.Builder.fetchRequirements_"));
    }
}

}  // namespace vlipos
