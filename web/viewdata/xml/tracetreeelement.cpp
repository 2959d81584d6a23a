// The trace tree's element writer and its sub-requirement filter.
#include "builder/projelemdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "xml/cleantext.h"
#include "xml/derivedrelationships.h"
#include "xml/enumtexts.h"
#include "xml/stream.h"
#include "xml/tracetree_p.h"

#include "com/error.h"

namespace vlipos {

namespace {
// The deepest level still written: an element at depth 25 goes out, one at depth 26 raises the
// depth-limit message.
constexpr int32_t kMaxDepth = 25;
const QString kElementSource = QStringLiteral("VlIPOS.modIPOSXML.TraceTreeXMLReqElemData_");

// The suspect text of a base requirement: its parent relationship's mark ("n/a" without one).
QString baseSuspectText(ViewBuilderData& data, ReqElemData& record) {
    // Three sources in rising order of precedence: "n/a", then in an external project view the
    // requirement's own first parent, then the record's first parent relationship, which overrides
    // both.
    QString suspect = QStringLiteral("n/a");
    com::Ptr<RelElemData> parent;
    const RelationList& parents = record.getRelsByType(eReqRelDir_Parent);
    if (!parents.empty())
        parent = parents.items().front();
    const Outside& requirement = record.getRequirement();
    if (isExtProjView(data) && requirement) {
        com::Variant count(int32_t(0));
        if (requirement.call("HasParent", com::Variant::byRef(count)).toBool() &&
            requirement.object("Parent", int32_t(0)).get("Suspect").toBool())
            suspect = QStringLiteral("1");
    }
    if (parent)
        suspect = QString::number(parent->getSuspect());
    return suspect;
}

// True when the project's discussion list holds the requirement's key. A project without a list,
// or a com::Error during the lookup, counts as no discussions, so the element is still written
// without its hasdiscs pair.
bool hasDiscussions(ViewBuilderData& data, ReqElemData& record) {
    try {
        const com::Ptr<ProjElemData> project = projElemDataOf(data.getReqsByProjectList()->item(QString::number(record.getExtProjKey())));
        const com::Ptr<scripting::Dictionary> discussions = project ? project->getHasDiscussionsList() : nullptr;
        return discussions && discussions->exists(QString::number(record.getKey()));
    } catch (const com::Error&) {
        return false;
    }
}

// The depth is kept both in the relationship record and in the parked entry. Entries are appended,
// so pendingRels holds them in the order the walk met them.
void park(TraceTreeState& state, const com::Ptr<RelElemData>& relation, int32_t depth) {
    relation->setDepthLevelBeingTraversed(int16_t(depth));
    state.pendingRels.push_back({relation, depth});
}
}  // namespace

// The element is built detached and joins its parent only after its sub-tree is done, so a failure
// leaves no half-written element there. Callers must go by the return value and not by lastError,
// which is also filled when the depth limit merely cuts an element.
bool TraceTreeXMLReqElemData_(udtTraceTreeContext& context, const QString& derivedKey, int32_t depth, int32_t& rootTagLevel,
                              const com::Ptr<RelElemData>& relation, const com::Ptr<xml::Node>& parent, const xml::Document& document) {
    TraceTreeState& state = TraceTreeState::current();
    ViewBuilderData& data = *context.builderData;
    try {
        com::Ptr<ReqElemData> record;
        QString suspect;
        // A related requirement inherits the level handed down, while a base requirement replaces
        // it with its own. The rtl pair therefore carries the base's tag level through the whole
        // sub-tree.
        int32_t tagLevel = rootTagLevel;
        if (!relation) {
            record = data.getReqElemData(derivedKey, true);
            suspect = baseSuspectText(data, *record);
            tagLevel = toLongOrZero(record->getTagLevel());
        } else {
            record = relation->getReqElemData(true);
            // For a related requirement that is not available the suspect pair is written with an
            // empty value.
            if (record->getAvail() == 1)
                suspect = QString::number(relation->getSuspect());
        }
        // Tested before counting, so a part takes threshold + 1 elements: with threshold 2 the
        // third is still written and the fourth is parked. A base requirement has no relation to
        // park and passes even when the part is full; the base loop has to hold it back.
        if (state.reqElemsWritten > state.threshold && relation) {
            state.parkedRootTagLevel = tagLevel;
            park(state, relation, depth);
            if (state.firstParkedDepth < 0)
                state.firstParkedDepth = depth;
            return true;
        }
        // Counted before the depth check, so an element cut by the limit also uses up a place in
        // the part.
        ++state.reqElemsWritten;
        // The raised error lands in this call's own catch, which turns it into success. With SR1
        // and SR2 tracing to each other, depths 0 to 25 give 26 elements and the SR2 at depth 25
        // gets no child.
        if (depth > kMaxDepth)
            raiseMessage(data.getIPOS(), kElementSource, eMsg_MaxDepthExceeded,
                         {kMaxDepth, data.getBaseProject().get("Name"), record->getDisplayTag()});

        const com::Ptr<xml::Node> object = document.createElement(QStringLiteral("obj"));
        object->setAttribute(QStringLiteral("type"), QStringLiteral("3"));
        object->setAttribute(QStringLiteral("key"), QString::number(record->getKey()));
        object->setAttribute(QStringLiteral("guid"), record->getGUID());
        object->setAttribute(QStringLiteral("disp"), record->getDisplayTag());
        appendPair(object, document, QStringLiteral("requirements"), record->getDisplayTag());
        const int32_t viewProject = data.getDerivedExtProjectKey();
        // The project pairs are left out only when both project keys are equal and not positive: 0
        // and 0 write none, while 5 and 5 or 0 and 5 write both.
        if (record->getExtProjKey() != viewProject || (record->getExtProjKey() > 0 && viewProject > 0)) {
            appendPair(object, document, QStringLiteral("projprefix"), record->getProjPrefix());
            appendPair(object, document, QStringLiteral("projGUID"), record->getProjGUID());
        }
        appendPair(object, document, QStringLiteral("tglvl"), record->getTagLevel());
        // Name and text are read only when the record has its requirement object; the avail pair
        // below reports the record's own value instead.
        const bool available = bool(record->getRequirement());
        if (data.getShowName() != 0 && available)
            appendPair(object, document, QStringLiteral("name"), cleanText(record->getName()));
        if (data.getShowText() != 0 && available)
            appendPair(object, document, QStringLiteral("text"), cleanText(record->getText()));
        if (data.getDiscInd() != 0 && hasDiscussions(data, *record))
            appendPair(object, document, QStringLiteral("hasdiscs"), QStringLiteral("1"));
        appendPair(object, document, QStringLiteral("avail"), QString::number(record->getAvail()));
        appendPair(object, document, QStringLiteral("suspect"), suspect);
        appendPair(object, document, QStringLiteral("type"), getNameOfReqLocation(record->getLocation(), true));
        appendPair(object, document, QStringLiteral("depth"), QString::number(depth));
        appendPair(object, document, QStringLiteral("rtl"), QString::number(tagLevel));
        appendPair(object, document, QStringLiteral("hasRichText"), getBooleanText(record->getHasRichText()));

        // A copy, because the filter narrows it. The same requirement can be met again under
        // another parent, so the record's own list must stay whole.
        std::vector<com::Ptr<RelElemData>> below = record->getRelsByType(context.direction).items();
        if (data.getQueryHasRelTypedComplexExpression() == -1)
            filterSubReqsWithCachedResultSet(context, below);
        // Only an element with nothing below it gets this pair. The filter cannot cause that by
        // itself, as it keeps the full list when nothing matches.
        if (below.empty()) {
            bool more = false;
            if (available) {
                // The answer already held by the record is preferred; the requirement is asked
                // only when there is none.
                if (const std::optional<bool> known = record->getHasTraces(context.direction)) {
                    more = *known;
                } else {
                    com::Variant count(int32_t(0));
                    more = record->getRequirement()
                               .call(context.direction == eReqRelDir_TraceFrom ? "HasTracesFrom" : "HasTracesTo", com::Variant::byRef(count))
                               .toBool();
                }
            }
            appendPair(object, document, QStringLiteral("hasMoreTraces"), more ? QStringLiteral("True") : QStringLiteral("False"));
        }
        // This element filled the part: it is still written, but its sub-requirements are parked
        // one level deeper without being visited. In the worked example with threshold 2, SR4 at
        // depth 2 is the third element, so SR6 is parked at depth 3.
        if (state.reqElemsWritten > state.threshold) {
            state.depthLevelBeingTraversed = depth;
            state.parkedRootTagLevel = tagLevel;
            for (const com::Ptr<RelElemData>& sub : below)
                park(state, sub, depth + 1);
        } else {
            // Depth first. If the part fills inside one sub-tree, the remaining siblings are still
            // called and park themselves at the check above, as SR3 does at depth 1 after SR6,
            // which gives the order SR6, SR3 for the next part.
            for (const com::Ptr<RelElemData>& sub : below) {
                // A failure below returns before the append, so the whole branch up to the base
                // requirement is dropped.
                if (!TraceTreeXMLReqElemData_(context, QString(), depth + 1, tagLevel, sub, object, document))
                    return false;
            }
        }
        parent->appendChild(object);
        return true;
    } catch (...) {
        context.lastError = captureError(QString());
        // The depth limit cuts the element it meets; the tree goes on.
        return context.lastError.number == com::objectError(eMsg_MaxDepthExceeded);
    }
}

// Matches follow the order of the results first and of the sub-requirements second, and repeats
// are kept. With sub-requirements 12, 13, 11, one result holding 11 and 12 gives 12, 11; two
// results holding 11 and then 12 give 11, 12; two results both holding 11 give 11, 11.
void filterSubReqsWithCachedResultSet(udtTraceTreeContext& context, std::vector<com::Ptr<RelElemData>>& subRequirements) {
    try {
        const com::Ptr<scripting::Dictionary> results = dictionaryOf(context.builderData->getRelFilterQuerryResults().variant());
        if (!results)
            return;
        std::vector<com::Ptr<RelElemData>> kept;
        const com::SafeArray items = results->items();
        for (const com::Variant& item : items.elements()) {
            const com::SafeArray& keys = item.toArray();
            // Only the first row of each result is compared; its columns hold the keys.
            const int32_t row = keys.lowerBound(1);
            for (const com::Ptr<RelElemData>& sub : subRequirements) {
                for (int32_t j = keys.lowerBound(2); j <= keys.upperBound(2); ++j) {
                    if (keys.get(row, j).toLong() == sub->getKey())
                        kept.push_back(sub);
                }
            }
        }
        // The list is replaced only here, after every result was read, so an error on the way
        // leaves it complete.
        if (!kept.empty())
            subRequirements = std::move(kept);
    } catch (...) {
        // The error ends here: a filter that fails shows all sub-requirements instead of failing
        // the tree.
        captureError(QStringLiteral("VlIPOS.modIPOSXML.filterSubReqsWithCachedResultSet"));
    }
}

}  // namespace vlipos
