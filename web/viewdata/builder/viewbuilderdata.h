/*
 * Declares the shared state that the functions building a view read and fill. Rows and columns
 * have parallel sets of members, and each side falls back to the base project when it has no
 * external one. Simple options are stored by inline setters, some of which normalize the value,
 * while projects, depths and the view type go through checks in the source file. Lists and the
 * query command are created by their getters, so all options that affect them should be set before
 * the first get.
 */
#pragma once

#include "builder/reqelemdata.h"
#include "outside/outside.h"

#include "vlipos/vlipos.h"

#include "com/dispatch.h"
#include "scripting/dictionary.h"

#include <vector>

namespace vlipos {

class IPOS;

// The state of one view build: the service object that started it, the projects, the
// options, the relation depths and the keyed lists of requirement and project records.
// Lists are built on their first get and kept until clear.
class ViewBuilderData final : public com::AutomationObject<ViewBuilderData> {
public:
    ViewBuilderData() = default;
    ~ViewBuilderData() override;

    // A borrowed pointer: this object keeps the reference, and after clear the result is null.
    IPOS* getIPOS() const { return m_ipos.get(); }
    void setIPOS(const com::Ptr<IPOS>& ipos);

    com::Variant getBaseKeys() const { return m_baseKeys; }
    void setBaseKeys(const com::Variant& keys) { m_baseKeys = keys.value(); }
    com::Variant getBaseColKeys() const { return m_baseColKeys; }
    void setBaseColKeys(const com::Variant& keys) { m_baseColKeys = keys.value(); }

    const Outside& getBaseProject() const { return m_baseProject; }
    void setBaseProjectGUID(const QString& guid);
    const Outside& getBaseProjectDataServices() const { return m_baseProjectDataServices; }
    // Returns a reference to a member, so what it shows changes with the next GUID setter or
    // clear.
    const Outside& getReqsProject() const { return m_extProject ? m_extProject : m_baseProject; }
    const Outside& getColReqsProject() const { return m_colExtProject ? m_colExtProject : m_baseProject; }
    const Outside& getExtProject() const { return m_extProject; }
    const Outside& getColExtProject() const { return m_colExtProject; }
    void setExtProjectGUID(const QString& guid);
    void setColExtProjectGUID(const QString& guid);
    int32_t getExtProjectExtKey() const { return m_extProjectExtKey; }
    int32_t getColExtProjectExtKey() const { return m_colExtProjectExtKey; }
    // Gives 0 whenever getReqsProject falls back to the base project, so project and key always
    // match.
    int32_t getDerivedExtProjectKey() const { return m_extProject ? m_extProjectExtKey : 0; }
    int32_t getColDerivedExtProjectKey() const { return m_colExtProject ? m_colExtProjectExtKey : 0; }

    // The prepared relationship query (Nothing when no direction is walked).
    Outside getADOCmd();
    // The caller shares the kept dictionary, so a change made to it is seen by every later get.
    com::Ptr<scripting::Dictionary> getInternalRelatedProjectsList();
    com::Ptr<scripting::Dictionary> getBaseKeysList();
    com::Ptr<scripting::Dictionary> getBaseColKeysList();
    com::Ptr<scripting::Dictionary> getReqsList();
    com::Ptr<scripting::Dictionary> getColReqsList();
    // The row record of a derived key (reading adds an empty entry for a missing key); 26003 when asked to raise.
    com::Ptr<ReqElemData> getReqElemData(const QString& derivedKey, bool raiseError);
    com::Ptr<scripting::Dictionary> getReqsByProjectList();
    com::Ptr<scripting::Dictionary> getColReqsByProjectList();

    void setReqRelDepths(const QString& depthString);
    udtReqRelDepths getReqRelDepths() const { return m_reqRelDepths; }
    // Meant for one direction at a time; with several bits set, the last one tested decides.
    int16_t getReqRelDepth(int32_t direction) const;

    int32_t getFlags() const { return m_flags; }
    void setFlags(int32_t flags) { m_flags = flags; }
    uint8_t getDiscInd() const { return m_discInd; }
    // This and the show setters below turn any nonzero value into 1, so a stored 7 reads back as
    // 1.
    void setDiscInd(uint8_t value) { m_discInd = value != 0; }
    uint8_t getShowName() const { return m_showName; }
    void setShowName(uint8_t value) { m_showName = value != 0; }
    uint8_t getShowIncludeName() const { return m_showIncludeName; }
    void setShowIncludeName(uint8_t value) { m_showIncludeName = value != 0; }
    uint8_t getShowRichText() const { return m_showRichText; }
    void setShowRichText(uint8_t value) { m_showRichText = value != 0; }
    uint8_t getShowText() const { return m_showText; }
    void setShowText(uint8_t value) { m_showText = value != 0; }
    // Returns a copy, so changing the result does not change the stored list.
    std::vector<int32_t> getViewPropertyList() const { return m_viewPropertyList; }
    void SetViewPropertyList(const std::vector<int32_t>& list) { m_viewPropertyList = list; }
    int32_t getViewType() const { return m_viewType; }
    // 1 to 3; any other value raises 26004 and keeps the type.
    void setViewType(int32_t viewType);
    // The base bit is added on reading and the stored value is left alone: 12 reads as 13, and 0
    // reads as 1.
    int32_t getReqLocations() const { return m_reqLocations | eReqLocs_Base; }
    void setReqLocations(int32_t locations) { m_reqLocations = locations; }
    int32_t getReqRelDirections() const { return m_reqRelDirections; }
    // Also cuts the stored depths down to these directions.
    void setReqRelDirections(int32_t directions);
    const QString& getQueryString() const { return m_queryString; }
    void setQueryString(const QString& query) { m_queryString = query; }
    const Outside& getQueryDef() const { return m_queryDef; }
    void setQueryDef(const Outside& queryDef) { m_queryDef = queryDef; }
    const Outside& getRelFilterQuerryResults() const { return m_relFilterResults; }
    void setRelFilterQuerryResults(const Outside& results) { m_relFilterResults = results; }
    int16_t getQueryHasRelTypedComplexExpression() const { return m_queryHasRelTypedComplexExpression; }
    // Stored exactly as given, unlike the flags above that become 0 or 1.
    void setQueryHasRelTypedComplexExpression(int16_t value) { m_queryHasRelTypedComplexExpression = value; }

    // Returns the object to its initial state and releases what it holds. It can be used again
    // afterwards, starting with setIPOS.
    void clear();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<IPOS> m_ipos;
    Outside m_baseProject;
    // Fetched together with the base project, so that builders need not ask for it again.
    Outside m_baseProjectDataServices;
    // Nothing means that the rows come from the base project.
    Outside m_extProject;
    Outside m_colExtProject;
    // Stays Nothing until getADOCmd gets a real command.
    Outside m_adoCmd;
    // This list and the six below are null until their first get, and null again after clear.
    com::Ptr<scripting::Dictionary> m_reqsList;
    com::Ptr<scripting::Dictionary> m_colReqsList;
    com::Ptr<scripting::Dictionary> m_internalRelatedProjectsList;
    com::Ptr<scripting::Dictionary> m_baseKeysList;
    com::Ptr<scripting::Dictionary> m_baseColKeysList;
    com::Ptr<scripting::Dictionary> m_reqsByProjectList;
    com::Ptr<scripting::Dictionary> m_colReqsByProjectList;
    std::vector<int32_t> m_viewPropertyList;
    com::Variant m_baseKeys;
    com::Variant m_baseColKeys;
    QString m_queryString;
    // 0 whenever m_extProject is Nothing; the setter writes both together.
    int32_t m_extProjectExtKey = 0;
    int32_t m_colExtProjectExtKey = 0;
    int32_t m_flags = 0;
    int32_t m_viewType = 0;
    // Holds the value without the base bit that the getter adds.
    int32_t m_reqLocations = 0;
    int32_t m_reqRelDirections = 0;
    // Already filtered by m_reqRelDirections once directions have been set, so it may hold less
    // than the depth string asked for.
    udtReqRelDepths m_reqRelDepths;
    uint8_t m_discInd = 0;
    uint8_t m_showName = 0;
    uint8_t m_showText = 0;
    int16_t m_queryHasRelTypedComplexExpression = 0;
    Outside m_queryDef;
    Outside m_relFilterResults;
    uint8_t m_showIncludeName = 0;
    uint8_t m_showRichText = 0;
};

}  // namespace vlipos
