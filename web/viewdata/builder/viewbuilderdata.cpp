/*
 * Keeps the inputs of one view build and derives projects, a query command and keyed lists from
 * them on demand. The GUID setters resolve projects through the service object, so that must be
 * set first, and the base project must be in place before an external one is validated against it.
 * The list getters pass this object to builder functions and keep the result in a member. A kept
 * list is not rebuilt when an option changes later; only clear drops it. The destructor runs clear
 * as well.
 */
#include "builder/viewbuilderdata.h"

#include "builder/modmain.h"
#include "builder/projelemdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "sql/relatedprojects.h"
#include "sql/relationshipquery.h"
#include "sql/reqsbyproject.h"
#include "xml/depthstring.h"

namespace vlipos {

namespace {
// A null list is one that was never asked for. The others are emptied in place, so whoever else
// holds the same dictionary sees it empty too.
void emptyList(const com::Ptr<scripting::Dictionary>& list) {
    if (list)
        list->removeAll();
}

// Empties every project record the lists hold (over a snapshot: a project's clear reads the build state).
void clearProjects(std::initializer_list<com::Ptr<scripting::Dictionary>> lists) {
    for (const auto& list : lists) {
        if (!list)
            continue;
        const com::SafeArray records = list->items();
        for (const com::Variant& item : records.elements()) {
            // An item that is not a project record converts to null and is passed over.
            if (const auto record = com::objectAs<ProjElemData>(item))
                record->clear();
        }
    }
}

// Empties every requirement record the lists hold; a record's clear leaves the lists as they are.
void clearRequirements(std::initializer_list<com::Ptr<scripting::Dictionary>> lists) {
    for (const auto& list : lists) {
        if (list)
            list->forEachItem([](const com::Variant& item) {
                // Entries without a record can occur, since getReqElemData leaves an empty one
                // behind when its key is missing.
                if (const com::Ptr<ReqElemData> record = reqElemDataOf(item))
                    record->clear();
            });
    }
}

}  // namespace

ViewBuilderData::~ViewBuilderData() {
    // An exception that leaves a destructor ends the process, so a com::Error from the records'
    // clean-up is dropped here.
    try {
        clear();
    } catch (const com::Error&) {
    }
}

void ViewBuilderData::setIPOS(const com::Ptr<IPOS>& ipos) {
    m_ipos = ipos;
}

// An empty GUID leaves the current project as it is. Without a service object, or before its
// application has been started, the lookup gives Nothing.
void ViewBuilderData::setBaseProjectGUID(const QString& guid) {
    if (guid.isEmpty())
        return;
    m_baseProject = m_ipos ? m_ipos->getProjectByGUID__(guid) : Outside();
    if (m_baseProject)
        m_baseProjectDataServices = dataServicesOf(m_baseProject);
}

// Call this after setBaseProjectGUID, because the check reads the base project from this object
// and gives Nothing without one. If the check raises, the assignment never happens and the earlier
// project and key stay.
void ViewBuilderData::setExtProjectGUID(const QString& guid) {
    if (guid.isEmpty())
        return;
    // The check writes the key only on success, so it starts at 0 here.
    int32_t key = 0;
    m_extProject = m_ipos ? m_ipos->validateExtProj__(*this, guid, key) : Outside();
    m_extProjectExtKey = m_extProject ? key : 0;
}

// The column counterpart of setExtProjectGUID, with its own project and key, so rows and columns
// can come from different external projects.
void ViewBuilderData::setColExtProjectGUID(const QString& guid) {
    if (guid.isEmpty())
        return;
    int32_t key = 0;
    m_colExtProject = m_ipos ? m_ipos->validateExtProj__(*this, guid, key) : Outside();
    m_colExtProjectExtKey = m_colExtProject ? key : 0;
}

// Only a real command is kept. A Nothing result is asked for again on the next call, so directions
// set in between still count, while a command already built stays until clear.
Outside ViewBuilderData::getADOCmd() {
    if (!m_adoCmd)
        m_adoCmd = createReqRelADOCommand(*this);
    return m_adoCmd;
}

com::Ptr<scripting::Dictionary> ViewBuilderData::getInternalRelatedProjectsList() {
    if (!m_internalRelatedProjectsList)
        m_internalRelatedProjectsList = buildInternalRelatedProjects(this);
    return m_internalRelatedProjectsList;
}

// The row and column lists come from the same builder; the location argument decides which set of
// keys it works on.
com::Ptr<scripting::Dictionary> ViewBuilderData::getBaseKeysList() {
    if (!m_baseKeysList)
        m_baseKeysList = buildBaseKeysList(this, eQueryLoc_Row);
    return m_baseKeysList;
}

com::Ptr<scripting::Dictionary> ViewBuilderData::getBaseColKeysList() {
    if (!m_baseColKeysList)
        m_baseColKeysList = buildBaseKeysList(this, eQueryLoc_Column);
    return m_baseColKeysList;
}

// Starts as an empty dictionary and is not built from the state, so callers get an object they can
// add to.
com::Ptr<scripting::Dictionary> ViewBuilderData::getReqsList() {
    if (!m_reqsList)
        m_reqsList = createDictionary();
    return m_reqsList;
}

com::Ptr<scripting::Dictionary> ViewBuilderData::getColReqsList() {
    if (!m_colReqsList)
        m_colReqsList = createDictionary();
    return m_colReqsList;
}

// Looks only in the row list. An error from the lookup counts as not found, and the message is
// raised outside the try block so that it is not swallowed with it.
com::Ptr<ReqElemData> ViewBuilderData::getReqElemData(const QString& derivedKey, bool raiseError) {
    com::Ptr<ReqElemData> found;
    try {
        found = reqElemDataOf(getReqsList()->item(derivedKey));
    } catch (const com::Error&) {
    }
    if (!found && raiseError)
        raiseMessage(m_ipos.get(), QStringLiteral("VlIPOS.BuilderData.getReqElemData"), eMsg_CannotResolveRequirement, {derivedKey});
    return found;
}

com::Ptr<scripting::Dictionary> ViewBuilderData::getReqsByProjectList() {
    if (!m_reqsByProjectList)
        m_reqsByProjectList = buildReqsByProjectList(*this, eQueryLoc_Row);
    return m_reqsByProjectList;
}

com::Ptr<scripting::Dictionary> ViewBuilderData::getColReqsByProjectList() {
    if (!m_colReqsByProjectList)
        m_colReqsByProjectList = buildReqsByProjectList(*this, eQueryLoc_Column);
    return m_colReqsByProjectList;
}

// Filtering with directions 0 would set every depth to 0. It is therefore skipped while no
// direction is set, and setReqRelDirections filters later, which makes the order of the two
// setters irrelevant.
void ViewBuilderData::setReqRelDepths(const QString& depthString) {
    m_reqRelDepths = translateReqRelDepthsStringToUDT(depthString);
    if (m_reqRelDirections != 0)
        m_reqRelDepths = filterReqRelDepthsUDT(m_reqRelDepths, m_reqRelDirections);
}

// Filters the depths as they stand now. Depths removed by an earlier, narrower set of directions
// do not return when directions are added; setReqRelDepths must then be called again.
void ViewBuilderData::setReqRelDirections(int32_t directions) {
    m_reqRelDirections = directions;
    m_reqRelDepths = filterReqRelDepthsUDT(m_reqRelDepths, directions);
}

// Later tests overwrite earlier ones. With iParent 5 and iTraceTo 3, direction 5 (Parent 1 +
// TraceTo 4) first takes 5 and then 3, so it returns 3. A value with none of the four bits returns
// 0.
int16_t ViewBuilderData::getReqRelDepth(int32_t direction) const {
    int16_t depth = 0;
    if (direction & eReqRelDir_Child)
        depth = m_reqRelDepths.iChild;
    if (direction & eReqRelDir_Parent)
        depth = m_reqRelDepths.iParent;
    if (direction & eReqRelDir_TraceTo)
        depth = m_reqRelDepths.iTraceTo;
    if (direction & eReqRelDir_TraceFrom)
        depth = m_reqRelDepths.iTraceFrom;
    return depth;
}

void ViewBuilderData::setViewType(int32_t viewType) {
    // The range test relies on the view types being consecutive numbers. It comes before the
    // assignment, so a refused value leaves the old type in place.
    if (viewType < eViewType_ReqAttrMatrix || viewType > eViewType_ReqTraceTree)
        raiseMessage(m_ipos.get(), QStringLiteral("VlIPOS.BuilderData.setViewType"), eMsg_ViewTypeNotSupported);
    m_viewType = viewType;
}

// Records are cleared first, then the lists, then the service object and projects, because a
// project record's clear still reads this state. A second call finds null lists and does nothing
// more to them, so the destructor can follow an explicit clear.
void ViewBuilderData::clear() {
    // Project records sweep their collections while the state they read is still whole.
    clearProjects({m_reqsByProjectList, m_colReqsByProjectList});
    clearRequirements({m_reqsList, m_colReqsList});
    // Emptying the dictionary lets go of its records even if someone else still holds the
    // dictionary itself.
    emptyList(m_reqsList);
    emptyList(m_internalRelatedProjectsList);
    emptyList(m_baseKeysList);
    emptyList(m_reqsByProjectList);
    m_ipos = nullptr;
    for (Outside* object : {&m_baseProject, &m_baseProjectDataServices, &m_extProject, &m_colExtProject, &m_adoCmd, &m_queryDef,
                            &m_relFilterResults})
        *object = Outside();
    // A null pointer is what makes the next get build a new list.
    for (auto* list : {&m_reqsList, &m_colReqsList, &m_internalRelatedProjectsList, &m_baseKeysList, &m_baseColKeysList,
                       &m_reqsByProjectList, &m_colReqsByProjectList})
        *list = nullptr;
    m_viewPropertyList.clear();
    m_baseKeys.clear();
    m_baseColKeys.clear();
    m_queryString.clear();
    // This returns the view type to 0, a value that setViewType itself refuses.
    m_extProjectExtKey = m_colExtProjectExtKey = m_flags = m_viewType = m_reqLocations = m_reqRelDirections = 0;
    m_reqRelDepths = udtReqRelDepths();
    m_discInd = m_showName = m_showText = m_showIncludeName = m_showRichText = 0;
    m_queryHasRelTypedComplexExpression = 0;
}

const com::DispatchTable& ViewBuilderData::dispatchTable() {
    // The table is built once, on the first call, and shared by all objects. By name, automation
    // callers can only read these two properties; the rest is for C++ callers.
    static const auto table = com::DispatchTable::of<ViewBuilderData>(QStringLiteral("BuilderData"))
        .get("ViewType", &ViewBuilderData::getViewType)
        .get("Flags", &ViewBuilderData::getFlags);
    return table;
}

}  // namespace vlipos
