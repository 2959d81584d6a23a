/*
 * Builds the attribute matrix in two passes that share the current AttrMatrixState. ReadViewReqs
 * runs the statements and leaves their rows in that state; Write_ then walks the keys and has an
 * object written for each key with a requirement row. getAttrMatrixViewData opens the stream,
 * writes the header, runs both passes in that order and clears the state on success and on
 * failure. The export flag picks the form of the trace statements, so it has to be set before the
 * build starts.
 */
#include "sql/attrmatrixviewdata.h"

#include "builder/modmain.h"
#include "sql/attrmatrixelements.h"
#include "sql/attrmatrixheader.h"
#include "sql/attrmatrixstate.h"
#include "sql/attrmatrixstatements.h"
#include "sql/discussionindicators.h"
#include "sql/requirementobject.h"

#include "com/error.h"
#include "com/safearray.h"

#include <limits>

namespace vlipos {

namespace {

constexpr int32_t kOuterJoinMarkerKind = 3;
// GetRecordsetByKeyList's run size 0: all keys as one bound list in one statement.
constexpr int32_t kOneBoundList = 0;

// The one way every statement here is run: the data services put the keys where the placeholder
// stands, and the rows come back as SqlRows. A failure is raised again under this function's name,
// and the callers do the same with theirs.
SqlRows GetViewReqsRecordset(const QString& statement, const com::Variant& keys, const Outside& dataServices) {
    try {
        return SqlRows::read(dataServices.object("GetRecordsetByKeyList", statement, QString::fromUtf16(kKeyListPlaceholder), keys,
                                                 kOneBoundList, int32_t(0), false, false, int32_t(0)));
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.GetViewReqsRecordset")));
    }
}

// Fills the row sets of the state that Write_ and the value functions read later. Nothing here
// sets traceToWanted or traceFromWanted, so they must be settled before the call; an unwanted
// direction costs no statement and its row set is not assigned.
void ReadViewReqs(const Outside& dataServices, const com::Variant& keys, const std::vector<int32_t>& viewPropertyList, bool isExternal,
                  const QString& baseProjectGUID) {
    try {
        // The number of columns has to fit a signed 16-bit integer: 32767 columns pass, 32768
        // raise the overflow error before any statement runs.
        if (viewPropertyList.size() > size_t(std::numeric_limits<int16_t>::max()))
            throw com::Error(com::kErrOverflow, QStringLiteral("VlIPOS"), QStringLiteral("Overflow"));
        std::vector<com::Variant> ids;
        ids.reserve(viewPropertyList.size());
        // A system column's negative code names no attribute and becomes 0 instead of being
        // dropped, so 12, -3, 14 is sent as 12, 0, 14. A view with system columns only thus still
        // has an entry for the IN list.
        for (const int32_t code : viewPropertyList)
            ids.emplace_back(code < 0 ? int32_t(0) : code);
        const QString attributeIds =
            dataServices.call("ListToText", com::SafeArray::fromVector(std::move(ids), com::VarType::Long), int32_t(0), int32_t(0)).toString();
        // Decided once, so that all statements of one build are in the same dialect.
        const bool marker = dataServices.get("DatabaseKind").toLong() == kOuterJoinMarkerKind;
        AttrMatrixState& state = AttrMatrixState::current();
        const bool exportForm = state.exportToCSV;
        state.reqs = GetViewReqsRecordset(marker ? getViewReqsSQLOracle() : getViewReqsSQL(), keys, dataServices);
        state.listValues = GetViewReqsRecordset(
            marker ? getUserDefListValuesSQLOracle(attributeIds) : getUserDefListValuesSQL(attributeIds), keys, dataServices);
        state.fieldValues = GetViewReqsRecordset(
            marker ? getUserDefFieldValuesSQLOracle(attributeIds) : getUserDefFieldValuesSQL(attributeIds), keys, dataServices);
        if (state.traceToWanted)
            state.traceToRels = GetViewReqsRecordset(marker ? getTraceToRelsSQLOracle(isExternal, baseProjectGUID, exportForm)
                                                            : getTraceToRelsSQL(isExternal, baseProjectGUID, exportForm),
                                                     keys, dataServices);
        if (state.traceFromWanted)
            state.traceFromRels = GetViewReqsRecordset(marker ? getTraceFromRelsSQLOracle(isExternal, baseProjectGUID, exportForm)
                                                              : getTraceFromRelsSQL(isExternal, baseProjectGUID, exportForm),
                                                       keys, dataServices);
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.ReadViewReqs")));
    }
}

// Takes over the root element that the caller has opened and given its header, adds the
// requirement objects, closes it and hands out the finished text.
QString Write_(ElementText& root, ViewBuilderData& data, const com::Variant& keys, const std::vector<int32_t>& viewPropertyList) {
    try {
        AttrMatrixState& state = AttrMatrixState::current();
        // An unset row set means that the requirements were never read, which is different from a
        // read that found no rows: that one still gives a closed stream with its header.
        if (!state.reqs)
            return QString();
        // The prefix and GUID passed to each object are those of the external project that holds
        // the requirements. ReadViewReqs gets the other side, the base project's GUID.
        const Outside& external = data.getExtProject();
        const bool isExternal = bool(external);
        const QString prefix = isExternal ? external.get("Prefix").toString() : QString();
        const QString guid = isExternal ? external.get("GUID").toString() : QString();
        const SqlRows& reqs = *state.reqs;
        // Each requirement's object from its first row (a requirement in two packages has two).
        QHash<QString, int> firstRows;
        if (reqs.rowCount() > 0) {
            const int idColumn = reqs.column(u"id");
            for (int row = 0; row < reqs.rowCount(); ++row) {
                const QString id = plainText(reqs.at(row, idColumn));
                // QHash::insert replaces an existing entry, so without this test the last row of a
                // requirement would win, not the first.
                if (!firstRows.contains(id))
                    firstRows.insert(id, row);
            }
        }
        // In key order; a key listed twice stands at its later place, as a node appended again moves.
        const com::Variant& list = keys.value();
        // Keys that are not an array with bounds add no objects; the stream is still closed and
        // returned below.
        if (!firstRows.isEmpty() && list.isArray() && list.toArray().isDimensioned()) {
            const com::SafeArray& array = list.toArray();
            std::vector<QString> ids;
            QHash<QString, size_t> last;
            for (int32_t i = array.lowerBound(); i <= array.upperBound(); ++i) {
                ids.push_back(array.get(i).value().toString());
                // Each insert overwrites the index of an earlier equal key. For the keys 5, 7, 5
                // this leaves 5 at index 2 and 7 at index 1, so the loop below passes over index 0
                // and writes 7, then 5.
                last.insert(ids.back(), ids.size() - 1);
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                const auto found = firstRows.constFind(ids[i]);
                if (found != firstRows.constEnd() && last.value(ids[i]) == i)
                    createReqObject(root, *found, viewPropertyList, isExternal, prefix, guid, data);
            }
        }
        root.closeElement();
        return root.take();
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.Write_")));
    }
}

// The type of the view's first requirement; 0 when there is none or it cannot be read.
int32_t firstRequirementType(ViewBuilderData& data, const com::Variant& keys) {
    try {
        // Tested before the array is touched, because an empty list has no first element to read.
        if (data.getBaseKeysList()->count() == 0)
            return 0;
        const com::SafeArray& array = keys.value().toArray();
        return data.getReqsProject()
            .object("GetRequirement", array.get(array.lowerBound()).value().toString(), int32_t(1), int32_t(2), int32_t(0))
            .object("ReqType")
            .get("Key")
            .toLong();
    } catch (const com::Error&) {
        // Only com::Error becomes 0, so a first requirement that cannot be read does not stop the
        // whole view. Other exceptions pass on to the caller.
        return 0;
    }
}

// The data services of the project whose requirements the view shows.
Outside reqsDataServices(ViewBuilderData& data) {
    const Outside& external = data.getExtProject();
    if (!external)
        return data.getBaseProjectDataServices();
    // An external project is asked for its data services with the server instance its own
    // application reports, not with the base project's.
    const com::Variant instance = external.object("Application").object("ServerInformation").get("Instance");
    return external.object("DataServices", instance);
}

}  // namespace

void setExportToCSV(bool exportToCSV) {
    AttrMatrixState::current().exportToCSV = exportToCSV;
}

// The state is fetched before the try block because the handler needs it as well. The header comes
// before the requirement objects in the text, and the rows must be read before Write_ runs.
com::Variant getAttrMatrixViewData(ViewBuilderData& data, const com::Variant& keys) {
    AttrMatrixState& state = AttrMatrixState::current();
    try {
        ElementText root;
        root.openElement(QStringLiteral("vlipos_stream"));
        root.nvp(QStringLiteral("viewtype"), QStringLiteral("attrmatrix"));
        // The count is taken from the base keys list, not from the objects written: a key without
        // a requirement row is counted here although no object follows for it.
        root.nvp(QStringLiteral("count"), QString::number(data.getBaseKeysList()->count()));
        root.nvp(QStringLiteral("projcontview"), data.getBaseProject().get("Prefix").toString());
        root.nvp(QStringLiteral("projcontreqs"), data.getReqsProject().get("Prefix").toString());
        writeAttrMatrixHeaderObj_(data, firstRequirementType(data, keys), root);
        const Outside dataServices = reqsDataServices(data);
        const bool isExternal = bool(data.getExtProject());
        // The statements run in the database of the project that owns the requirements. For an
        // external project the other end of a wanted relation is the base project, hence the base
        // project's GUID.
        ReadViewReqs(dataServices, keys, data.getViewPropertyList(), isExternal,
                     isExternal ? data.getBaseProject().get("GUID").toString() : QString());
        if (data.getDiscInd())
            state.discInd = buildDisussionIndicatorList(keys, dataServices);
        const QString text = Write_(root, data, keys, data.getViewPropertyList());
        state.clear();
        return text;
    } catch (...) {
        // The error is captured before the state is cleared and raised last, since raising leaves
        // the function and would skip the clearing. Rows left behind would otherwise still be in
        // the state at the next build.
        const CapturedError error = captureError(QStringLiteral("VlIPOS.modIPOSXML.getAttrMatrixViewData"));
        state.clear();
        raiseCapturedError(error);
    }
}

}  // namespace vlipos
