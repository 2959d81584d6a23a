#include "xml/tracematrixbuilder.h"

#include "builder/ielemdata.h"
#include "builder/projelemdata.h"
#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "xml/derivedrelationships.h"
#include "xml/stream.h"
#include "xml/tracematrixbuilder_p.h"
#include "xml/tracematrixwriter.h"
#include "xml/viewoptions.h"

#include "com/error.h"


#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <optional>
#include <unordered_map>

namespace vlipos {

namespace {
constexpr int32_t kMaxDepth = 25;
// A height of kMaxDepth + 1 or more: a path reaches the depth limit, a cycle or a missing record.
constexpr int16_t kUnbounded = kMaxDepth + 1;
constexpr int16_t kUnknown = -1;
constexpr int16_t kOnPath = -2;
constexpr int32_t kUnresolved = -2;
constexpr int32_t kMissing = -1;

// A record's relationship record of one direction, with the column it meets (-1 for none) and,
// once resolved, the node it leads to.
struct Link {
    com::Ptr<RelElemData> relation;
    int32_t column = -1;
    int32_t target = kUnresolved;
};

size_t slotOf(int32_t direction) {
    return direction == eReqRelDir_Parent ? 0 : direction == eReqRelDir_Child ? 1 : direction == eReqRelDir_TraceTo ? 2 : 3;
}

// The build's records as nodes with their relations per direction, read once per build.
class MatrixGraph {
public:
    // The build's row list is read once: its records by the number of the derived key they are held under.
    MatrixGraph(ViewBuilderData& data, std::unordered_map<uint64_t, int32_t> columns) : m_columns(std::move(columns)) {
        const com::Ptr<scripting::Dictionary> rows = data.getReqsList();
        const com::SafeArray keys = rows->keys();
        const com::SafeArray items = rows->items();
        for (size_t i = 0; i < keys.elements().size(); ++i) {
            const com::Variant& key = keys.elements()[i].value();
            if (key.type() != com::VarType::String)
                continue;
            if (const std::optional<uint64_t> number = derivedKeyNumber(key.toString())) {
                if (com::Ptr<ReqElemData> record = reqElemDataOf(items.elements()[i]))
                    m_rows.emplace(*number, std::move(record));
            }
        }
    }

    int32_t nodeOf(const com::Ptr<ReqElemData>& record) {
        const auto [it, added] = m_index.try_emplace(record.get(), int32_t(m_nodes.size()));
        if (added)
            m_nodes.emplace_back().record = record;
        return it->second;
    }
    ReqElemData& record(int32_t node) { return *m_nodes[size_t(node)].record; }

    std::vector<Link>& links(int32_t node, int32_t direction) {
        std::optional<std::vector<Link>>& links = m_nodes[size_t(node)].links[slotOf(direction)];
        if (!links) {
            links.emplace();
            const bool trace = direction == eReqRelDir_TraceTo || direction == eReqRelDir_TraceFrom;
            const RelationList& held = record(node).getRelsByType(direction);
            links->reserve(held.items().size());
            for (const com::Ptr<RelElemData>& relation : held.items()) {
                const uint64_t key = derivedKeyNumber(relation->getExtProjKey(), relation->getKey());
                const auto column = m_columns.find(key);
                links->push_back({relation, column == m_columns.end() ? -1 : column->second, trace ? quietNodeOf(key) : kUnresolved});
            }
        }
        return *links;
    }
    // The record gets relationship records of its own (derived ones): read them again.
    void forget(int32_t node) {
        Node& n = m_nodes[size_t(node)];
        n.links = {};
        n.height.fill(kUnknown);
    }

    // The node the relation leads to; message 26003 when its record is missing.
    int32_t target(Link& link) {
        if (link.target < 0)
            link.target = nodeOf(link.relation->getReqElemData(true));
        return link.target;
    }

    // Whether every path from the node in the direction ends within the depth limit (no cycle, no
    // missing record): its walk then needs each requirement once per suspect mark.
    bool bounded(int32_t start, int32_t direction) { return height(start, direction) < kUnbounded; }

    // Whether a walk meets the node with the mark for the first time. A requirement met again with
    // the same mark, or without one after it was met with one, changes no cell: its relations
    // have their direct flags and marks already, and each cell they meet holds a direct or
    // marked relation since.
    bool firstVisit(int32_t node, uint8_t suspect, uint32_t walk) {
        std::array<uint32_t, 2>& seen = m_nodes[size_t(node)].seen;
        if (seen[1] == walk || seen[suspect != 0 ? 1 : 0] == walk)
            return false;
        seen[suspect != 0 ? 1 : 0] = walk;
        return true;
    }

private:
    struct Node {
        com::Ptr<ReqElemData> record;
        std::array<std::optional<std::vector<Link>>, 4> links;
        std::array<int16_t, 4> height{kUnknown, kUnknown, kUnknown, kUnknown};
        std::array<uint32_t, 2> seen{0, 0};
    };

    // The record the build's row list holds under a derived key, looked up without adding to it; kMissing when none.
    int32_t quietNodeOf(uint64_t key) {
        const auto found = m_rows.find(key);
        return found == m_rows.end() ? kMissing : nodeOf(found->second);
    }

    // The edges of the longest path from the node, kUnbounded from the limit on; depth first on a stack of its own.
    int16_t height(int32_t start, int32_t direction) {
        const size_t slot = slotOf(direction);
        if (const int16_t known = m_nodes[size_t(start)].height[slot]; known >= 0)
            return known;
        struct Frame {
            int32_t node;
            size_t next;
            int16_t height;
        };
        std::vector<Frame> stack{{start, 0, 0}};
        m_nodes[size_t(start)].height[slot] = kOnPath;
        const auto above = [](int16_t height) { return int16_t(std::min<int>(kUnbounded, height + 1)); };
        while (!stack.empty()) {
            Frame& top = stack.back();
            std::vector<Link>& out = links(top.node, direction);
            if (top.next == out.size() || top.height >= kUnbounded) {
                const int16_t done = top.height;
                m_nodes[size_t(top.node)].height[slot] = done;
                stack.pop_back();
                if (!stack.empty())
                    stack.back().height = std::max(stack.back().height, above(done));
                continue;
            }
            const int32_t next = out[top.next++].target;
            const int16_t known = next < 0 ? kUnbounded : m_nodes[size_t(next)].height[slot];
            if (known == kOnPath)
                top.height = kUnbounded;
            else if (known >= 0)
                top.height = std::max(top.height, above(known));
            else {
                m_nodes[size_t(next)].height[slot] = kOnPath;
                stack.push_back({next, 0, 0});
            }
        }
        return m_nodes[size_t(start)].height[slot];
    }

    const std::unordered_map<uint64_t, int32_t> m_columns;
    std::unordered_map<uint64_t, com::Ptr<ReqElemData>> m_rows;
    std::deque<Node> m_nodes;  // stable: a walk holds links while it adds nodes
    std::unordered_map<const ReqElemData*, int32_t> m_index;
};

// The relation each column holds for the current row.
class RowCells {
public:
    explicit RowCells(size_t columns) : m_held(columns, nullptr), m_row(columns, 0) {}

    void nextRow() {
        ++m_current;
        m_found.clear();
    }
    RelElemData** held(int32_t column) { return m_row[size_t(column)] == m_current ? &m_held[size_t(column)] : nullptr; }
    void hold(int32_t column, RelElemData& relation) {
        m_row[size_t(column)] = m_current;
        m_held[size_t(column)] = &relation;
        m_found.push_back(column);
    }
    // The columns found, in column order.
    const std::vector<int32_t>& found() {
        std::sort(m_found.begin(), m_found.end());
        return m_found;
    }

private:
    std::vector<RelElemData*> m_held;
    std::vector<uint32_t> m_row;
    std::vector<int32_t> m_found;
    uint32_t m_current = 0;
};

// One row's walk.
struct udtTraceMatrixContext {
    ViewBuilderData* builderData = nullptr;
    MatrixGraph* graph = nullptr;
    RowCells* cells = nullptr;
    // The row's requirement: its relations, met again on a cycle, keep the flags of its own level.
    int32_t rowNode = -1;
    // The walk of one direction of one row, when it takes each (requirement, mark) once; else 0.
    uint32_t walk = 0;
    CapturedError lastError;
};

bool marked(const RelElemData& relation) {
    return relation.getSuspect() != 0 || relation.getIndirectSuspect() != 0;
}

// The relation type texts, as indexes into kTypeTexts.
enum RelType : uint8_t { eParent, eChild, eTraceTo, eTraceToIndirect, eTraceFrom, eTraceFromIndirect };
constexpr std::array<const char16_t*, 6> kTypeTexts = {u"Parent", u"Child", u"TraceTo", u"TraceToIndirect", u"TraceFrom", u"TraceFromIndirect"};

RelType typeOf(const RelElemData& relation) {
    const bool direct = relation.getDirect() != 0;
    switch (relation.getDirection()) {
    case eReqRelDir_Parent:
        return eParent;
    case eReqRelDir_Child:
        return eChild;
    case eReqRelDir_TraceTo:
        return direct ? eTraceTo : eTraceToIndirect;
    default:
        return direct ? eTraceFrom : eTraceFromIndirect;
    }
}

// A written cell: the text is chosen once the row's walk is over.
struct Cell {
    int32_t key;
    RelType type;
    bool suspect;
};

// Whether a requirement's key is in its project record's discussion list; each project's list looked up once.
class DiscussionMarks {
public:
    DiscussionMarks(com::Ptr<scripting::Dictionary> projects, bool column) : m_projects(std::move(projects)), m_column(column) {}

    bool operator()(int32_t projectKey, const ReqElemData& record) {
        com::Ptr<scripting::Dictionary>& discussions = m_lists[projectKey];
        if (!discussions) {
            const com::Ptr<ProjElemData> project = projElemDataOf(m_projects->item(QString::number(projectKey)));
            discussions = project ? (m_column ? project->getColHasDiscussionsList() : project->getHasDiscussionsList()) : nullptr;
            if (!discussions)
                throw com::Error(com::kErrObjectNotSet);
        }
        return discussions->exists(QString::number(record.getKey()));
    }

private:
    const com::Ptr<scripting::Dictionary> m_projects;
    const bool m_column;
    std::unordered_map<int32_t, com::Ptr<scripting::Dictionary>> m_lists;
};

// One level of one direction: the relations of the row (direct) or of a requirement a relation leads to.
bool buildTraceMatrixXML_(udtTraceMatrixContext& context, int32_t direction, bool follow, uint8_t inheritedSuspect, int32_t node,
                          int32_t depth, bool direct) {
    ViewBuilderData& data = *context.builderData;
    MatrixGraph& graph = *context.graph;
    try {
        if (depth > kMaxDepth)
            raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.modIPOSXML.buildTraceMatrixXML_"), eMsg_MaxDepthExceeded,
                         {kMaxDepth, data.getBaseProject().get("Name"), graph.record(node).getDisplayTag()});
        for (Link& link : graph.links(node, direction)) {
            RelElemData& relation = *link.relation;
            if (link.column >= 0 && (depth == 0 || node != context.rowNode)) {
                relation.setDirect(direct ? -1 : 0);
                if (depth == 0 || inheritedSuspect != 0)
                    relation.setIndirectSuspect(inheritedSuspect);
                if (RelElemData** held = context.cells->held(link.column)) {
                    const RelElemData& before = **held;
                    const bool heldDirect = before.getDirect() != 0;
                    if ((!heldDirect && direct) || (!heldDirect && !direct && marked(relation) && !marked(before)))
                        *held = &relation;
                } else {
                    context.cells->hold(link.column, relation);
                }
            }
            if (!follow)
                continue;
            const int32_t target = graph.target(link);
            const uint8_t suspect = uint8_t(relation.getSuspect() | inheritedSuspect);
            if (context.walk != 0 && !graph.firstVisit(target, suspect, context.walk))
                continue;
            if (!buildTraceMatrixXML_(context, direction, true, suspect, target, depth + 1, false))
                return false;
        }
        return true;
    } catch (...) {
        context.lastError = captureError(QString());
        // The depth limit cuts the chain it meets; the row goes on.
        return context.lastError.number == com::objectError(eMsg_MaxDepthExceeded);
    }
}

// The fixed texts of the rows: before a relation's key by type, after it by mark, and a row's close.
struct RowTexts {
    std::array<QString, kTypeTexts.size()> before;
    std::array<QString, 2> after;
    QString close;

    // As written into the buffer, or as the final pass gives them.
    static RowTexts make(bool final) {
        const auto form = [final](const QString& text) { return final ? escapeXML(text) : text; };
        RowTexts texts;
        for (size_t i = 0; i < kTypeTexts.size(); ++i)
            texts.before[i] = form(relTextBeforeKey(QStringView(kTypeTexts[i])));
        texts.after = {form(relTextAfterKey(false)), form(relTextAfterKey(true))};
        texts.close = form(reqCloseText());
        return texts;
    }
};

// The rows between a head and a tail, sized ahead and written once. Every part ends where the
// final pass starts afresh (after a whole placeholder, a blank or a digit), so the parts passed
// through it one by one give the text the whole would.
QString documentText(const QString& head, const std::vector<QString>& opens, const std::vector<size_t>& cellEnds,
                     const std::vector<Cell>& cells, const RowTexts& texts, const QString& tail) {
    const auto digits = [](int32_t key, char* to) { return std::to_chars(to, to + 12, key).ptr - to; };
    char key[12];
    qsizetype size = head.size() + tail.size();
    for (const QString& open : opens)
        size += open.size() + texts.close.size();
    for (const Cell& cell : cells)
        size += texts.before[cell.type].size() + digits(cell.key, key) + texts.after[cell.suspect].size();
    QString text(size, Qt::Uninitialized);
    QChar* to = text.data();
    const auto put = [&to](const QString& part) { to = std::copy(part.cbegin(), part.cend(), to); };
    put(head);
    size_t cell = 0;
    for (size_t row = 0; row < opens.size(); ++row) {
        put(opens[row]);
        for (; cell < cellEnds[row]; ++cell) {
            const Cell& c = cells[cell];
            put(texts.before[c.type]);
            const auto count = digits(c.key, key);
            to = std::transform(key, key + count, to, [](char d) { return QLatin1Char(d); });
            put(texts.after[c.suspect]);
        }
        put(texts.close);
    }
    put(tail);
    return text;
}

QString itemText(const com::Variant& item) {
    return item.toString();
}
}  // namespace

TraceMatrixWalk& TraceMatrixWalk::current() {
    thread_local TraceMatrixWalk walk;
    return walk;
}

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
        // Column positions by derived-key number.
        std::unordered_map<uint64_t, int32_t> columnIndex;
        int32_t columnCount = 0;
        DiscussionMarks columnDiscussions(data.getColReqsByProjectList(), true);
        for (const com::Variant& item : columns.elements()) {
            const QString key = itemText(item);
            const com::Ptr<ReqElemData> record = reqElemDataOf(colRecords->item(key));
            if (!record)
                raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.modIPOSXML.buildTraceMatrixXML"), eMsg_CannotResolveRequirement, {key});
            const bool discs = columnDiscussions(record->getColExtProjKey(), *record);
            writeColReq(buffer, record->getKey(), record->getTag(), record->getTagLevel(), record->getName(), record->getText(),
                        com::Variant(discs), com::Variant(record->getHasRichText()));
            if (const std::optional<uint64_t> number = derivedKeyNumber(key))
                columnIndex.insert_or_assign(*number, columnCount);
            ++columnCount;
        }
        writeColReqsClose(buffer);

        const Outside& rowProject = data.getReqsProject();
        writeRowReqsOpen(buffer, rowProject.get("Prefix").toString(), rowProject.get("GUID").toString());
        const bool derived = isExtProjView(data);
        const bool plain = TraceMatrixWalk::current().plain;
        const bool everyPath = derived || plain;
        MatrixGraph graph(data, std::move(columnIndex));
        DiscussionMarks rowDiscussions(data.getReqsByProjectList(), false);
        RowCells rowCells{size_t(columnCount)};
        uint32_t walks = 0;
        std::vector<QString> opens;
        std::vector<size_t> cellEnds;
        std::vector<Cell> cells;
        const com::SafeArray rows = rowKeys->items();
        opens.reserve(size_t(rowKeys->count()));
        cellEnds.reserve(size_t(rowKeys->count()));
        for (const com::Variant& item : rows.elements()) {
            const QString key = itemText(item);
            const com::Ptr<ReqElemData> record = data.getReqElemData(key, true);
            const int32_t node = graph.nodeOf(record);
            if (derived) {
                addDerivedRelElems(data, *record);
                graph.forget(node);
            }
            const bool discs = rowDiscussions(record->getExtProjKey(), *record);
            const QString open = rowReqOpenText(record->getKey(), record->getTag(), record->getTagLevel(), record->getName(),
                                                record->getText(), com::Variant(discs), com::Variant(record->getHasRichText()));
            opens.push_back(plain ? open : escapeXML(open));
            udtTraceMatrixContext context;
            context.builderData = &data;
            context.graph = &graph;
            context.cells = &rowCells;
            context.rowNode = node;
            rowCells.nextRow();
            const std::pair<int32_t, bool> steps[] = {{eReqRelDir_TraceTo, indirect}, {eReqRelDir_TraceFrom, indirect},
                                                      {eReqRelDir_Child, false}, {eReqRelDir_Parent, false}};
            for (const auto& [direction, follow] : steps) {
                if ((direction & (eReqRelDir_TraceTo | eReqRelDir_TraceFrom)) && !(directions & direction))
                    continue;
                context.walk = follow && !everyPath && graph.bounded(node, direction) ? ++walks : 0;
                if (!buildTraceMatrixXML_(context, direction, follow, 0, node, 0, true))
                    raiseCapturedError(context.lastError);
            }
            for (const int32_t column : rowCells.found()) {
                const RelElemData& relation = **rowCells.held(column);
                cells.push_back({relation.getKey(), typeOf(relation), marked(relation)});
            }
            cellEnds.push_back(cells.size());
        }
        QString text;
        if (plain) {
            buffer.call("Append", documentText(QString(), opens, cellEnds, cells, RowTexts::make(false), QString()));
            writeRowReqsClose(buffer);
            writeTraceMatrixClose(buffer);
            text = escapeXML(bufferText(buffer));
        } else {
            text = documentText(escapeXML(bufferText(buffer)), opens, cellEnds, cells, RowTexts::make(true),
                                escapeXML(rowReqsCloseText() + traceMatrixCloseText()));
        }
        buffer = Outside();
        return text;
    } catch (...) {
        buffer = Outside();
        reportCaught(data.getIPOS(), QString());
    }
}

}  // namespace vlipos
