#pragma once

#include "builder/reqtraversal.h"
#include "outside/outside.h"
#include "sql/relationrows.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vlipos {

class IPOS;
class ViewBuilderData;

// The entry of the view data builders, one per request: the keys of a view's query, or the
// text of a view (attribute matrix, trace matrix or trace tree) for its base keys.
class ViewBuilder {
public:
    ViewBuilder() = default;
    ~ViewBuilder() { clear(); }
    ViewBuilder(const ViewBuilder&) = delete;
    ViewBuilder& operator=(const ViewBuilder&) = delete;

    // The keys the query selects (a Long array, or Empty); a query of another project writes its GUID back.
    com::Variant getViewKeys(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t viewType, const QString& queryString,
                             const QString& viewPropertyString, QString& extProjGUID, int32_t flags, int32_t queryLocation);
    QString getViewData(const com::Ptr<IPOS>& ipos, const com::Variant& baseKeys, const QString& baseProjGUID,
                        const QString& viewPropertyString, int32_t viewType, const QString& queryString, const QString& extProjGUID,
                        int32_t reqLocs, int32_t reqRelDirs, const QString& reqRelDepths, int32_t flags,
                        const com::Variant& baseColKeys = com::Variant::missing(), const QString& colExtProjGUID = QString());

    void setDepthLevelForTraceView(const QString& depthLevel) { m_depthLevel = depthLevel; }
    void setTraceTreeThreshold(int32_t threshold) { m_traceTreeThreshold = threshold; }
    void setIsExportToCSV(bool exportToCSV) { m_isExportToCSV = exportToCSV; }
    void clear() {}

    // What the last build walked: the index of the last base key walked, the visits of the
    // last base key, the relationship statements run.
    int32_t lastBaseKeyIndex() const { return m_lastBaseKeyIndex; }
    int32_t traceTreeThreshold() const { return m_traceTreeThreshold; }
    int relationStatements() const { return m_relationStatements; }

private:
    void traverseBaseReqs_(ViewBuilderData& data, int32_t queryLocation);
    bool traverseReqRels_(udtReqTraversal& record, int32_t depth, bool leaf, int32_t queryLocation);
    bool getLocationDecision_(udtReqTraversal& record, int32_t projectKey, int32_t key);
    void fetchRequirements_(ViewBuilderData& data, int32_t& weight, int32_t queryLocation, bool limit);
    // Reads the relationship rows the walk of these base keys will ask for, level by level.
    void readRelationRows_(ViewBuilderData& data, const std::vector<RequirementId>& baseKeys);
    // Notes on each base-project requirement of a trace tree whether it has traces, from the rows read.
    void noteTraces_(ViewBuilderData& data);
    // Other end, project key and direction of a row seen from the visited requirement.
    static void otherEndOf(const RelationRow& row, const RequirementId& visited, RequirementId& other, int32_t& direction);
    int32_t depthLevelNumber() const;

    QString m_depthLevel;
    int32_t m_traceTreeThreshold = 0;
    int64_t m_visitCount = 0;
    int32_t m_lastBaseKeyIndex = 0;
    bool m_isExportToCSV = false;
    int m_relationStatements = 0;
    std::unique_ptr<RelationRows> m_rows;
};

// The keys of the first field of a 2-D key array as a Long array; Empty for anything else.
com::Variant copyKeyRowToLongArray(const com::Variant& keys);

}  // namespace vlipos
