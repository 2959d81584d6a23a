// VeltraMediator: new requirements and requirements by name.
#include "veltramediator.h"

#include "addincontext.h"

#include "modelling/shared/requirementcriteria.h"

#include "com/error.h"

namespace morvaneaddin {

namespace {

constexpr int32_t kByCriteria = 4;
constexpr int32_t kByPosition = 3;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kNameAttribute = -20;
constexpr qint32 kNoTextText = 976;

// Creates the requirement without saving it, which leaves that choice to the caller:
// createVeltraRequirementForNewDoc saves at once, createVeltraRequirement hands the object back
// unsaved. The type is passed by its name.
com::LateBound newRequirement(const QString& name, const QString& text, const QString& type, const com::LateBound& project) {
    return project.object("CreateRequirement", name, text, type, kTypeByName, QString(), QString(), int16_t(0), 0);
}

}  // namespace

bool VeltraMediator::createVeltraRequirementForNewDoc(const QString& sReqName, const QString& sReqText,
                                                      const QString& sReqtype, const com::LateBound& oVeltraPrj,
                                                      com::LateBound& oReq) {
    if (!oVeltraPrj)
        return false;
    // Text made of blanks counts as missing: two spaces trim to nothing and are replaced by text
    // 976. Other text goes on as given, untrimmed.
    const QString text = sReqText.trimmed().isEmpty() ? m_context.text(kNoTextText) : sReqText;
    oReq = newRequirement(sReqName, text, sReqtype, oVeltraPrj);
    // No try block stands around the creation and this call, so a com::Error from either reaches
    // the caller. The other two methods turn it into kFailed.
    oReq.call("Save");
    return true;
}

int16_t VeltraMediator::createVeltraRequirement(const QString& sReqName, const QString& sReqText, const QString& sReqtype,
                                                const com::LateBound& oVeltraPrj, com::LateBound& oReq) {
    if (!oVeltraPrj || !initCom())
        return kFailed;
    try {
        oReq = newRequirement(sReqName, sReqText, sReqtype, oVeltraPrj);
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

int16_t VeltraMediator::getVeltraRequirementByName(const QString& sReqName, const com::LateBound& oVeltraProj,
                                                   com::LateBound& oVeltraReq, const com::LateBound& oReqType) {
    // Emptied before the checks, so a caller that reuses its variable finds no earlier requirement
    // in it after kFailed.
    oVeltraReq = {};
    if (!oVeltraProj || sReqName.isEmpty() || (!m_veltraApp && !initCom()))
        return kFailed;
    try {
        const QString criteria =
            modelling::requirementsByAttributeCriteria(oReqType.get("Key").toLong(), kNameAttribute, sReqName);
        const com::LateBound found =
            oVeltraProj.object("GetRequirements", criteria, kByCriteria, kLookupWeight, 0, kPageSize, kResultMode);
        // An empty result is told apart here, since there is then no first item to fetch. When
        // several requirements carry the name, the first of the result is taken.
        if (found.get("Count").toLong() <= 0)
            return kFailed;
        oVeltraReq = found.object("Item", 1, kByPosition);
        return kDone;
    } catch (const com::Error&) {
        oVeltraReq = {};
        return kFailed;
    }
}

}  // namespace morvaneaddin
