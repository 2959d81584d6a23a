/*
 * Answers the two requests behind a view: the keys its query selects, and the finished text for a
 * set of base keys. Both parse the view property string first and let the settings steer the rest.
 * For a text, the settings and arguments are loaded into one ViewBuilderData, which then passes
 * through the relation walk, the requirement fetch, the sort and the XML writer in that order; the
 * attribute matrix leaves this path early for its own builder. Errors from either request are
 * captured, reported through IPOS and raised again with this level's name in their source.
 */
#include "builder/viewbuilder.h"

#include "builder/relationfilters.h"
#include "builder/relationsorting.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "sql/attrmatrixviewdata.h"
#include "xml/enumtexts.h"
#include "xml/tracematrixbuilder.h"
#include "xml/tracetree.h"
#include "xml/viewoptions.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/safearray.h"

namespace vlipos {

namespace {
const QString kDefaultDepth = QStringLiteral("=10");

// The parsed view property string; Nothing for an empty string, 26005 when it cannot be parsed.
Outside parseViewProperties(IPOS* ipos, const QString& viewPropertyString, const QString& source) {
    if (viewPropertyString.isEmpty())
        return Outside();
    Outside settings;
    // A parse call that throws and one that returns nothing end alike: settings stays empty and
    // the check below raises the message under the caller's source name.
    try {
        settings = Outside::of(ipos->getVeltraTools__().call("ParseSettings", com::Variant(viewPropertyString)));
    } catch (const com::Error&) {
    }
    if (!settings)
        raiseMessage(ipos, source, eMsg_ViewPropertyStringParseError);
    return settings;
}

// Directions and depth string of a view type (the attribute matrix's are extended, the others replaced).
void directionsOf(ViewBuilderData& data, const Outside& settings, const QString& depthLevel, int32_t viewType, int32_t& directions,
                  QString& depths) {
    QString suffix = kDefaultDepth;
    if (viewType == eViewType_ReqAttrMatrix) {
        int32_t systemAttributes = 0;
        // Fills systemAttributes as well as the list, so it has to run before the bits are tested
        // below.
        data.SetViewPropertyList(buildViewPropertyList(data, settings, systemAttributes));
        if (systemAttributes & 2048) {
            directions |= eReqRelDir_TraceFrom;
            depths += QStringLiteral("8=1,");
        }
        if (systemAttributes & 1024) {
            directions |= eReqRelDir_TraceTo;
            depths += QStringLiteral("4=1,");
        }
        // Each entry added above ends in a comma, so the last one is cut off. With both bits set
        // and an empty string passed in, "8=1,4=1," becomes "8=1,4=1".
        if (depths.endsWith(QLatin1Char(',')))
            depths.chop(1);
    } else if (viewType == eViewType_ReqTraceTree) {
        // A blank depth level keeps the default suffix "=10"; a level of "2" makes it "=2".
        if (!depthLevel.trimmed().isEmpty())
            suffix = QLatin1Char('=') + depthLevel;
        bool missing = false;
        const bool forward = getForward(settings, missing) || missing;
        directions = forward ? eReqRelDir_ToDirectionTraceAndHierarchy : (eReqRelDir_TraceFrom | eReqRelDir_Parent);
        // The depth level governs only the trace entry, while 1 stays at one level: forward with
        // level "2" gives "4=2,1=1", and the other direction without a level gives "8=10,1=1".
        depths = (forward ? QStringLiteral("4") : QStringLiteral("8")) + suffix + QStringLiteral(",1=1");
    } else {
        if (!getShowIndirect(settings))
            suffix = QStringLiteral("=1");
        directions = eReqRelDir_All;
        // One suffix serves all three entries: "4=10,8=10,3=10" with indirect relations shown,
        // "4=1,8=1,3=1" without.
        depths = QStringLiteral("4") + suffix + QStringLiteral(",8") + suffix + QStringLiteral(",3") + suffix;
    }
}
}  // namespace

com::Variant copyKeyRowToLongArray(const com::Variant& keys) {
    try {
        const com::Variant value = keys.value();
        if (!value.isArray())
            return com::Variant();
        const com::SafeArray& array = value.toArray();
        if (array.rank() != 2)
            return com::Variant();
        // The first dimension counts fields and the second counts keys. An array with bounds
        // (0..1, 0..4) yields a Long array 0..4 taken from elements (0,0) to (0,4); the lower
        // bound of the key dimension is kept, not reset to zero.
        const int32_t first = array.lowerBound(1);
        com::SafeArray result(com::VarType::Long, {com::Bounds{array.lowerBound(2), array.upperBound(2)}});
        for (int32_t j = array.lowerBound(2); j <= array.upperBound(2); ++j)
            result.put({j}, com::Variant(array.get(first, j).toLong()));
        return com::Variant(std::move(result));
    } catch (const com::Error&) {
        // One element that fails to convert discards the whole result, so a caller gets either
        // every key or Empty, not a partial array.
        return com::Variant();
    }
}

com::Variant ViewBuilder::getViewKeys(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, int32_t viewType,
                                      const QString& queryString, const QString& viewPropertyString, QString& extProjGUID,
                                      int32_t flags, int32_t queryLocation) {
    Outside project;
    bool projectAsked = false;
    try {
        const Outside settings = parseViewProperties(ipos.get(), viewPropertyString, QStringLiteral("VlIPOS.Builder.getViewKeys"));
        const bool hierarchy = getDisplayHierarchy(settings, queryLocation);
        const int32_t fetchOption = hierarchy ? 4 : 1;
        project = ipos->getProjectByGUID__(baseProjGUID);
        // Set only once the lookup has returned, so the handler can tell a GUID that matched no
        // project from a failure before or during the lookup.
        projectAsked = true;
        // The sweep comes before the check for an empty project. With an unknown GUID, a request
        // that sweeps therefore fails with an object-not-set error, while one that does not gets
        // Empty.
        if (viewType != eViewType_ReqAttrMatrix && (flags & (eFlag_SweepYLXBucket | eFlag_SweepQueryResults))) {
            project.call("Sweep", com::Variant(int16_t(0)), int32_t(1));
        }
        com::Variant text(queryString);
        if (viewType == eViewType_ReqTraceTree) {
            const Outside engine(com::createObject(u"VlQueryEngine.QueryEngine"));
            com::Variant flag(hierarchy);
            // The query that is run for a trace tree is the text the engine returns, not the
            // caller's string.
            text = engine.call("AddBaseReqFilter", com::Variant::byRef(text), com::Variant::byRef(flag)).toString();
        }
        if (!project)
            return com::Variant();
        com::Variant queryDef;
        com::Variant keys;
        // The query definition and the keys come back through the by-reference arguments; both are
        // read below.
        project.call("QueryFetch", fetchOption, int32_t(2), com::Variant::byRef(text), com::Variant::byRef(queryDef),
                     com::Variant::byRef(keys));
        const com::Variant result = copyKeyRowToLongArray(keys);
        const QString guid = Outside::of(queryDef).object("ProjStructSpec").get("Guid").toString();
        // Case is ignored because the same GUID may arrive in lower case and would otherwise pass
        // for another project. When the projects match, extProjGUID keeps what the caller put
        // there.
        if (guid.compare(baseProjGUID, Qt::CaseInsensitive) != 0)
            extProjGUID = guid;
        return result;
    } catch (...) {
        CapturedError error = captureError(QStringLiteral("VlIPOS.Builder.getViewKeys"));
        if (projectAsked && !project)
            noteMissingBaseProject(error, ipos.get(), baseProjGUID);
        if (ipos)
            ipos->reportError(error);
        raiseCapturedError(error);
    }
}

QString ViewBuilder::getViewData(const com::Ptr<IPOS>& ipos, const com::Variant& baseKeys, const QString& baseProjGUID,
                                 const QString& viewPropertyString, int32_t viewType, const QString& queryString,
                                 const QString& extProjGUID, int32_t reqLocs, int32_t reqRelDirs, const QString& reqRelDepths,
                                 int32_t flags, const com::Variant& baseColKeys, const QString& colExtProjGUID) {
    QString result;
    const com::Ptr<ViewBuilderData> data = com::makeObject<ViewBuilderData>();
    Outside settings;
    bool projectAsked = false;
    // The build state lives on only while the trace tree keeps it for a resume.
    const auto release = [&] {
        if (!traceTreeKeeps(data.get()))
            data->clear();
        m_relationStatements = m_rows ? m_rows->statementCount() : 0;
        m_rows.reset();
    };
    try {
        settings = parseViewProperties(ipos.get(), viewPropertyString, QStringLiteral("VlIPOS.Builder.getViewData"));
        int32_t directions = reqRelDirs;
        QString depths = reqRelDepths;
        directionsOf(*data, settings, m_depthLevel, viewType, directions, depths);

        data->setIPOS(ipos);
        // An unsupported view type raises its error here, before projectAsked is set, so the error
        // gets no note about a missing project.
        data->setViewType(viewType);
        bool nameMissing = false;
        bool textMissing = false;
        bool missing = false;
        data->setDiscInd(getWebDispDiscInd(settings, missing));
        data->setShowName(getShowName(settings, nameMissing));
        data->setShowText(getShowText(settings, textMissing));
        if (viewType == eViewType_ReqAttrMatrix) {
            data->setShowIncludeName(getShowIncludeName(settings, missing));
            data->setShowRichText(getShowRichText(settings, missing));
        }
        // Applies only when both settings are absent. If the string gives just one of them, say
        // showName as false, both values stay as they were read.
        if (nameMissing && textMissing) {
            data->setShowName(true);
            data->setShowText(true);
        }
        data->setBaseKeys(baseKeys);
        data->setBaseColKeys(baseColKeys);
        data->setQueryString(queryString);
        data->setBaseProjectGUID(baseProjGUID);
        projectAsked = true;
        data->setExtProjectGUID(extProjGUID);
        data->setColExtProjectGUID(colExtProjGUID);
        data->setViewType(viewType);
        data->setReqLocations(reqLocs);
        data->setReqRelDirections(directions);
        data->setReqRelDepths(depths);
        data->setFlags(flags);

        if (viewType == eViewType_ReqAttrMatrix) {
            setExportToCSV(m_isExportToCSV);
            result = getAttrMatrixViewData(*data, baseKeys).toString();
        } else {
            const Outside& project = data->getBaseProject();
            if (viewType == eViewType_ReqTraceTree) {
                // The query definition is optional: if the query cannot be opened, the build goes
                // on without one, and an empty definition counts as having no relation filter.
                try {
                    const Outside query = project.object("Query", com::Variant(queryString), int32_t(7));
                    if (const Outside definition = query.object("QueryDef"))
                        data->setQueryDef(definition);
                } catch (const com::Error&) {
                }
                const bool filtered = hasRelTypedComplexExpression_(project, data->getQueryDef());
                // -1 is the COM form of true.
                data->setQueryHasRelTypedComplexExpression(filtered ? -1 : 0);
                if (filtered)
                    fetchRelFilterQueryResults_(project, *data);
            }
            // Bound to this request's data, so each build needs its own, and it must exist before
            // the first walk.
            m_rows = std::make_unique<RelationRows>(*data);
            // Passed by reference to both fetches, so the column fetch of a trace matrix continues
            // from the weight the rows have reached.
            int32_t weight = 0;
            traverseBaseReqs_(*data, eQueryLoc_Row);
            fetchRequirements_(*data, weight, eQueryLoc_Row, true);
            if (viewType == eViewType_ReqTraceMatrix) {
                // The row walk is finished by now, so clearing the directions affects only the
                // column walk and the steps after it; the column requirements are taken in without
                // following relations of their own.
                data->setReqRelDirections(0);
                traverseBaseReqs_(*data, eQueryLoc_Column);
                fetchRequirements_(*data, weight, eQueryLoc_Column, true);
            }
            sortData_(*data);
            setTraceTreeWriterThreshold(m_traceTreeThreshold);
            if (viewType == eViewType_ReqTraceMatrix) {
                result = buildTraceMatrixXML(*data, settings);
            } else {
                // Must be handed over before the writer runs, since the walk may have stopped
                // early at the threshold. With three base keys and a stop after the second, the
                // index is 1: the tree holds the first two and names the third key as the place to
                // go on from.
                setLastIndexOfBaseReqRelTraversed(m_lastBaseKeyIndex);
                result = buildTraceTreeXML(*data, settings);
            }
        }
    } catch (...) {
        CapturedError error = captureError(QStringLiteral("VlIPOS.Builder.getViewData"));
        // The data is questioned before release(), which may clear it. Testing projectAsked first
        // keeps failures from before the GUID was set out of this check.
        if (projectAsked && !data->getBaseProject())
            noteMissingBaseProject(error, ipos.get(), baseProjGUID);
        release();
        if (ipos)
            ipos->reportError(error);
        raiseCapturedError(error);
    }
    release();
    return result;
}

}  // namespace vlipos
