/*
 * Writes the trace tree of a set of base requirements as a vlipos_stream document, in parts, with
 * the unfinished rest kept in a thread-local TraceTreeState. buildTraceTreeXML and
 * resumeTraceTreeXML both run TraceTreeXMLReqElemData; a resumed part first replays the parked
 * relations and then goes on after the last base requirement counted. If relations are parked or a
 * base requirement is pending at the end, the part adds a marker object and keeps the builder data
 * and settings for the next call; otherwise it releases them. A resume therefore has to come from
 * the thread that built the first part.
 */
#include "xml/tracetree.h"

#include "builder/projelemdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "xml/enumtexts.h"
#include "xml/tracetree_p.h"

#include "com/error.h"

namespace vlipos {

namespace {
const QString kPartSource = QStringLiteral("VlIPOS.modIPOSXML.TraceTreeXMLReqElemData");

com::Ptr<xml::Node> appendObject(const com::Ptr<xml::Node>& parent, const xml::Document& document, const QString& type) {
    const com::Ptr<xml::Node> object = document.createElement(QStringLiteral("obj"));
    object->setAttribute(QStringLiteral("type"), type);
    parent->appendChild(object);
    return object;
}

// n nested dummy objects under the parent; the innermost (the parent when n is below 1).
com::Ptr<xml::Node> appendDummyObjs_(const com::Ptr<xml::Node>& parent, const xml::Document& document, int32_t count) {
    com::Ptr<xml::Node> current = parent;
    for (int32_t i = 0; i < count; ++i)
        current = appendObject(current, document, QStringLiteral("dummyObj"));
    return current;
}

// Writes the records the previous part parked; false after a failure (the error in lastError).
bool TraceTreeXMLPendingRels_(udtTraceTreeContext& context, const com::Ptr<xml::Node>& root, const xml::Document& document,
                              const std::vector<ParkedRelation>& previous) {
    TraceTreeState& state = TraceTreeState::current();
    try {
        // A depth of zero or less counts as none: saved is then -1 and each record goes straight
        // under the root. The field is reset so that the old depth does not carry over into a
        // later resume.
        const int32_t saved = state.firstParkedDepth > 0 ? state.firstParkedDepth : -1;
        state.firstParkedDepth = -1;
        com::Ptr<xml::Node> parent = root;
        bool dummies = false;
        for (const ParkedRelation& parked : previous) {
            const int32_t depth = parked.depth;
            // With saved at 2, parked depths 2, 4 and 4 put the first record under the root and
            // the other two under one shared chain of 4 - 2 = 2 dummy objects.
            if (depth > saved && saved > 0) {
                // The first record deeper than the first parked one goes under empty levels; later ones follow it.
                if (!dummies)
                    parent = appendDummyObjs_(root, document, depth - saved);
                dummies = true;
            } else {
                parent = root;
            }
            if (!TraceTreeXMLReqElemData_(context, QString(), depth, state.parkedRootTagLevel, parked.relation, parent, document))
                return false;
        }
        return true;
    } catch (...) {
        // The exception becomes a stored error here; TraceTreeXMLReqElemData raises it again when
        // it sees false.
        context.lastError = captureError(QString());
        return false;
    }
}

QString directionText(int32_t direction) {
    // One trailing comma is cut, so a name "X," gives "tracetree_X".
    QString text = getNameOfReqRelDirection(direction);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return QStringLiteral("tracetree_") + text;
}

// One part of the tree (Algorithms of the trace-tree part): header, replay, base loop, messages, markers.
QString TraceTreeXMLReqElemData(ViewBuilderData& data, const Outside& settings, bool resume) {
    TraceTreeState& state = TraceTreeState::current();
    try {
        const int32_t directions = data.getReqRelDirections();
        int32_t direction = 0;
        // A tree has a single direction; when both bits are set, TraceTo wins by the order of the
        // tests.
        if (directions & eReqRelDir_TraceTo)
            direction = eReqRelDir_TraceTo;
        else if (directions & eReqRelDir_TraceFrom)
            direction = eReqRelDir_TraceFrom;
        else
            raiseMessage(data.getIPOS(), kPartSource, eMsg_InvalidTraceTreeDirection);

        const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
        document->appendChild(document->createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
        const com::Ptr<xml::Node> root = document->createElement(QStringLiteral("vlipos_stream"));
        const com::Ptr<scripting::Dictionary> baseKeysList = data.getBaseKeysList();
        const Outside& extProject = data.getExtProject();
        appendPair(root, *document, QStringLiteral("viewtype"), directionText(direction));
        appendPair(root, *document, QStringLiteral("basecount"), QString::number(baseKeysList->count()));
        appendPair(root, *document, QStringLiteral("projcontview"), data.getBaseProject().get("Prefix").toString());
        appendPair(root, *document, QStringLiteral("projcontreqs"), (extProject ? extProject : data.getBaseProject()).get("Prefix").toString());

        udtTraceTreeContext context;
        context.builderData = &data;
        context.direction = direction;
        state.reqElemsWritten = 0;
        state.basePending = false;
        // The list is taken out and emptied before the replay, so from here on a filled
        // pendingRels means that this very part has parked something. A first part drops the old
        // records unread.
        std::vector<ParkedRelation> previous = std::move(state.pendingRels);
        state.pendingRels.clear();
        if (resume && !TraceTreeXMLPendingRels_(context, root, *document, previous))
            raiseCapturedError(context.lastError);

        const com::SafeArray baseKeys = baseKeysList->items();
        const int32_t count = int32_t(baseKeys.elements().size());
        const int32_t lastTraversed = lastIndexOfBaseReqRelTraversed();
        // When the replay parks relations again, the base loop is left out and the saved index
        // stays as it was, so the next resume replays first and continues from there.
        if (count > 0 && !(resume && !state.pendingRels.empty())) {
            // With 10 keys and lastTraversed at 6, indexes 0 to 6 belong to the tree and 7 to 9
            // are listed under reqsNeedToBeTraversed below.
            const int32_t limit = std::min(count - 1, lastTraversed);
            int32_t i = 0;
            while (i <= limit && state.pendingRels.empty()) {
                // The saved index counts the base requirements already begun: a saved 3 skips
                // indexes 0, 1 and 2 and writes index 3 next.
                const bool written = resume && i + 1 <= state.indexOfBaseReqBeingConvertedToXML;
                // A full part leaves the next base requirement to the next part.
                if (!written && state.reqElemsWritten > state.threshold) {
                    // No relation is parked in this case, so this flag alone tells the end of the
                    // method that the tree is unfinished.
                    state.basePending = true;
                    break;
                }
                const QString item = baseKeys.elements()[size_t(i)].toString();
                const com::Ptr<ReqElemData> record = data.getReqElemData(item, false);
                const QString derivedKey = record ? record->getDerivedKey() : item;
                // Advanced before the write, so that after the loop i also counts a base
                // requirement whose relations were parked half way.
                ++i;
                state.parkedRootTagLevel = 0;
                state.depthLevelBeingTraversed = 0;
                if (written)
                    continue;
                int32_t rootTagLevel = 0;
                if (!TraceTreeXMLReqElemData_(context, derivedKey, 0, rootTagLevel, nullptr, root, *document))
                    raiseCapturedError(context.lastError);
            }
            state.indexOfBaseReqBeingConvertedToXML = i;
        }

        // A com::Error while reading the project messages ends this loop and keeps the pairs
        // already written; another exception goes to the outer handler and fails the part.
        try {
            const com::SafeArray projects = data.getReqsByProjectList()->items();
            for (const com::Variant& item : projects.elements()) {
                const com::Ptr<ProjElemData> project = projElemDataOf(item);
                if (project && !project->getMessage().isEmpty())
                    appendPair(root, *document, QStringLiteral("msgs"), project->getMessage());
            }
        } catch (const com::Error&) {
        }
        if (lastTraversed < count - 1) {
            const com::Ptr<xml::Node> remaining = appendObject(root, *document, QStringLiteral("reqsNeedToBeTraversed"));
            for (int32_t i = std::max(lastTraversed + 1, 0); i < count; ++i)
                appendPair(remaining, *document, QStringLiteral("key"), baseKeys.elements()[size_t(i)].toString());
        }
        if (state.pendingRels.empty() && !state.basePending) {
            // On a resume this is the data just written, which resumeTraceTreeXML still holds; on
            // a first part it can be that of an earlier tree still waiting.
            if (state.savedBuilderData)
                state.savedBuilderData->clear();
            state.savedBuilderData = nullptr;
            state.savedSettings = Outside();
        } else {
            const com::Ptr<xml::Node> marker = appendObject(root, *document, QStringLiteral("thresholdReachedBeforeConvertingAllReqsToXML"));
            appendPair(marker, *document, QStringLiteral("IndexOfBaseReqBeingConvertedToXML"),
                       QString::number(state.indexOfBaseReqBeingConvertedToXML));
            appendPair(marker, *document, QStringLiteral("DepthLevelBeingTraversed"), QString::number(state.depthLevelBeingTraversed));
            appendPair(marker, *document, QStringLiteral("LastIndexOfBaseReqRelTraversed"), QString::number(lastTraversed));
            state.savedBuilderData = com::Ptr<ViewBuilderData>(&data);
            state.savedSettings = settings;
        }
        document->appendChild(root);
        return document->xml();
    } catch (...) {
        // The half-built part is lost, so what it parked must not be replayed by a later one.
        state.pendingRels.clear();
        state.basePending = false;
        reportCaught(data.getIPOS(), QString());
    }
}
}  // namespace

TraceTreeState& TraceTreeState::current() {
    // Each thread gets its own state on first use, so trees built on different threads do not mix
    // and the state needs no lock.
    thread_local TraceTreeState state;
    return state;
}

com::Ptr<xml::Node> appendPair(const com::Ptr<xml::Node>& parent, const xml::Document& document, const QString& name,
                               const QString& value) {
    // The name becomes the attribute itself: basecount with 3 gives an nvp element whose attribute
    // basecount holds 3.
    const com::Ptr<xml::Node> pair = document.createElement(QStringLiteral("nvp"));
    pair->setAttribute(name, value);
    parent->appendChild(pair);
    return pair;
}

void setTraceTreeWriterThreshold(int32_t threshold) {
    TraceTreeState::current().threshold = threshold;
}

QString buildTraceTreeXML(ViewBuilderData& data, const Outside& settings) {
    TraceTreeState& state = TraceTreeState::current();
    try {
        // Otherwise a depth left by a dropped tree could carry over into the resumes of this one.
        state.firstParkedDepth = -1;
        return TraceTreeXMLReqElemData(data, settings, false);
    } catch (...) {
        state.pendingRels.clear();
        reportCaught(data.getIPOS(), QString());
    }
}

QString resumeTraceTreeXML() {
    TraceTreeState& state = TraceTreeState::current();
    if (!state.savedBuilderData)
        throw com::Error(com::kErrObjectNotSet, QStringLiteral("VlIPOS.modIPOSXML.resumeTraceTreeXML"),
                         QStringLiteral("No trace tree waits to be resumed on this thread."));
    // The part may release the saved state; hold it while it runs.
    const com::Ptr<ViewBuilderData> data = state.savedBuilderData;
    const Outside settings = state.savedSettings;
    return TraceTreeXMLReqElemData(*data, settings, true);
}

bool traceTreeKeeps(const ViewBuilderData* data) {
    const TraceTreeState& state = TraceTreeState::current();
    // Compares addresses only; a null pointer gives false even when nothing waits.
    return data && state.savedBuilderData.get() == data;
}

bool traceTreeWaiting() {
    return bool(TraceTreeState::current().savedBuilderData);
}

}  // namespace vlipos
