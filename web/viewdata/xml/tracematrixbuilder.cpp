#include "xml/tracematrixbuilder.h"

#include "builder/projelemdata.h"
#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "xml/derivedrelationships.h"
#include "xml/stream.h"
#include "xml/tracematrixwriter.h"
#include "xml/viewoptions.h"

#include "com/error.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace vlipos {

namespace {
constexpr int32_t kMaxDepth = 25;

// A record's relationship records of one direction, each with the column it meets (-1 for none)
// and, once followed, the record it leads to: resolved once per build, not at every step.
struct Link {
    com::Ptr<RelElemData> relation;
    int32_t column = -1;
    com::Ptr<ReqElemData> target;
};

class MatrixLinks {
public:
    explicit MatrixLinks(const QHash<QString, int32_t>& columns) : m_columns(columns) {}

    std::vector<Link>& of(ReqElemData& record, int32_t direction) {
        std::optional<std::vector<Link>>& links = m_links[&record][slotOf(direction)];
        if (!links) {
            links.emplace();
            const com::SafeArray relations = record.getRelsByType(direction)->items();
            for (const com::Variant& item : relations.elements()) {
                if (com::Ptr<RelElemData> relation = com::objectAs<RelElemData>(item))
                    links->push_back({relation, m_columns.value(relation->getDerivedKey(), -1), nullptr});
            }
        }
        return *links;
    }
    // The record gets relationship records of its own (derived ones): read them again.
    void forget(const ReqElemData& record) { m_links.erase(&record); }

private:
    static size_t slotOf(int32_t direction) { return direction == eReqRelDir_Parent ? 0 : direction == eReqRelDir_Child ? 1 : direction == eReqRelDir_TraceTo ? 2 : 3; }

    const QHash<QString, int32_t>& m_columns;
    std::unordered_map<const ReqElemData*, std::array<std::optional<std::vector<Link>>, 4>> m_links;
};

// One row's cells while its relations are collected.
struct udtTraceMatrixContext {
    ViewBuilderData* builderData = nullptr;
    MatrixLinks* links = nullptr;
    QHash<int32_t, com::Ptr<RelElemData>> relsByColumn;
    CapturedError lastError;
};

bool marked(const RelElemData& relation) {
    return relation.getSuspect() != 0 || relation.getIndirectSuspect() != 0;
}

QString typeText(const RelElemData& relation) {
    const bool direct = relation.getDirect() != 0;
    switch (relation.getDirection()) {
    case eReqRelDir_Parent:
        return QStringLiteral("Parent");
    case eReqRelDir_Child:
        return QStringLiteral("Child");
    case eReqRelDir_TraceTo:
        return direct ? QStringLiteral("TraceTo") : QStringLiteral("TraceToIndirect");
    default:
        return direct ? QStringLiteral("TraceFrom") : QStringLiteral("TraceFromIndirect");
    }
}

// Whether the requirement's key is in its project record's discussion list.
bool discussionMark(const com::Ptr<scripting::Dictionary>& projects, int32_t projectKey, const ReqElemData& record, bool column) {
    const com::Ptr<ProjElemData> project = projElemDataOf(projects->item(QString::number(projectKey)));
    const com::Ptr<scripting::Dictionary> discussions =
        project ? (column ? project->getColHasDiscussionsList() : project->getHasDiscussionsList()) : nullptr;
    if (!discussions)
        throw com::Error(com::kErrObjectNotSet);
    return discussions->exists(QString::number(record.getKey()));
}

// One level of one direction: the relations of the row (direct) or of a requirement a relation leads to.
bool buildTraceMatrixXML_(udtTraceMatrixContext& context, int32_t direction, bool follow, uint8_t inheritedSuspect, ReqElemData& record,
                          int32_t depth, bool direct) {
    ViewBuilderData& data = *context.builderData;
    try {
        if (depth > kMaxDepth)
            raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.modIPOSXML.buildTraceMatrixXML_"), eMsg_MaxDepthExceeded,
                         {kMaxDepth, data.getBaseProject().get("Name"), record.getDisplayTag()});
        for (Link& link : context.links->of(record, direction)) {
            RelElemData& relation = *link.relation;
            if (link.column >= 0) {
                relation.setDirect(direct ? -1 : 0);
                if (depth == 0 || inheritedSuspect != 0)
                    relation.setIndirectSuspect(inheritedSuspect);
                const auto held = context.relsByColumn.find(link.column);
                if (held == context.relsByColumn.end()) {
                    context.relsByColumn.insert(link.column, link.relation);
                } else {
                    const RelElemData& before = **held;
                    const bool heldDirect = before.getDirect() != 0;
                    if ((!heldDirect && direct) || (!heldDirect && !direct && marked(relation) && !marked(before)))
                        *held = link.relation;
                }
            }
            if (!follow)
                continue;
            if (!link.target)
                link.target = relation.getReqElemData(true);
            if (!buildTraceMatrixXML_(context, direction, true, uint8_t(relation.getSuspect() | inheritedSuspect), *link.target, depth + 1,
                                      false))
                return false;
        }
        return true;
    } catch (...) {
        context.lastError = captureError(QString());
        // The depth limit cuts the chain it meets; the row goes on.
        return context.lastError.number == com::objectError(eMsg_MaxDepthExceeded);
    }
}

QString itemText(const com::Variant& item) {
    return item.toString();
}
}  // namespace

QString buildTraceMatrixXML(ViewBuilderData& data, const Outside& settings) {
    Outside buffer;
    try {
        const com::Ptr<scripting::Dictionary> rowKeys = data.getBaseKeysList();
        const com::Ptr<scripting::Dictionary> colKeys = data.getBaseColKeysList();
        buffer = createBuffer();
        sizeBuffer(rowKeys->count(), buffer);
        const bool hierarchy = getDisplayHierarchy(settings, eQueryLoc_Row);
        const int32_t directions = getDisplayDirections(settings);
        const bool indirect = getShowIndirect(settings);
        writeTraceMatrixOpen(buffer, rowKeys->count(), colKeys->count(), data.getShowName() != 0, data.getShowText() != 0, hierarchy,
                             data.getDiscInd() != 0);

        const Outside& colProject = data.getColReqsProject();
        writeColReqsOpen(buffer, colProject.get("Prefix").toString(), colProject.get("GUID").toString());
        const com::SafeArray columns = colKeys->items();
        const com::Ptr<scripting::Dictionary> colRecords = data.getColReqsList();
        QHash<QString, int32_t> columnIndex;
        std::vector<com::Ptr<ReqElemData>> columnRecords;
        for (const com::Variant& item : columns.elements()) {
            const QString key = itemText(item);
            const com::Ptr<ReqElemData> record = reqElemDataOf(colRecords->item(key));
            if (!record)
                raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.modIPOSXML.buildTraceMatrixXML"), eMsg_CannotResolveRequirement, {key});
            const bool discs = discussionMark(data.getColReqsByProjectList(), record->getColExtProjKey(), *record, true);
            writeColReq(buffer, record->getKey(), record->getTag(), record->getTagLevel(), record->getName(), record->getText(),
                        com::Variant(discs), com::Variant(record->getHasRichText()));
            columnIndex.insert(key, int32_t(columnRecords.size()));
            columnRecords.push_back(record);
        }
        writeColReqsClose(buffer);

        const Outside& rowProject = data.getReqsProject();
        writeRowReqsOpen(buffer, rowProject.get("Prefix").toString(), rowProject.get("GUID").toString());
        const bool derived = isExtProjView(data);
        MatrixLinks links(columnIndex);
        const com::SafeArray rows = rowKeys->items();
        for (const com::Variant& item : rows.elements()) {
            const QString key = itemText(item);
            const com::Ptr<ReqElemData> record = data.getReqElemData(key, true);
            if (derived) {
                addDerivedRelElems(data, *record);
                links.forget(*record);
            }
            const bool discs = discussionMark(data.getReqsByProjectList(), record->getExtProjKey(), *record, false);
            writeRowReqOpen(buffer, record->getKey(), record->getTag(), record->getTagLevel(), record->getName(), record->getText(),
                            com::Variant(discs), com::Variant(record->getHasRichText()));
            udtTraceMatrixContext context;
            context.builderData = &data;
            context.links = &links;
            const std::pair<int32_t, bool> steps[] = {{eReqRelDir_TraceTo, indirect}, {eReqRelDir_TraceFrom, indirect},
                                                      {eReqRelDir_Child, false}, {eReqRelDir_Parent, false}};
            for (const auto& [direction, follow] : steps) {
                if ((direction & (eReqRelDir_TraceTo | eReqRelDir_TraceFrom)) && !(directions & direction))
                    continue;
                if (!buildTraceMatrixXML_(context, direction, follow, 0, *record, 0, true))
                    raiseCapturedError(context.lastError);
            }
            const QList<int32_t> keys = context.relsByColumn.keys();
            std::vector<int32_t> found(keys.begin(), keys.end());
            std::sort(found.begin(), found.end());
            QString cells;
            for (const int32_t column : found) {
                const RelElemData& relation = *context.relsByColumn.value(column);
                appendRelText(cells, typeText(relation), relation.getKey(), marked(relation));
            }
            if (!cells.isEmpty())
                buffer.call("Append", cells);
            writeReqClose(buffer);
        }
        writeRowReqsClose(buffer);
        writeTraceMatrixClose(buffer);
        const QString text = escapeXML(bufferText(buffer));
        buffer = Outside();
        return text;
    } catch (...) {
        buffer = Outside();
        reportCaught(data.getIPOS(), QString());
    }
}

}  // namespace vlipos
