/*
 * Turns a mapping into one line of text and decides whether it applies to a requirement.
 */
#include "clsattrmapping.h"

#include "modreqmsprj.h"

namespace msprojectwiz {

namespace {
constexpr int kArrowColumn = 18;
constexpr int kMinimumGap = 2;
}  // namespace

QString clsAttrMapping::PrettyPrint() const {
    // A two-character field gets 16 blanks, so the arrow follows column 18; a field of 18
    // characters or more gets 2.
    const int gap = m_FieldID.size() >= kArrowColumn ? kMinimumGap : kArrowColumn - int(m_FieldID.size());
    return m_FieldID + QString(gap, QLatin1Char(' ')) + QStringLiteral("<---->  ") + m_reqName;
}

bool clsAttrMapping::IsActive(const com::LateBound& requirement) const {
    if (m_activeTypes.contains(kAllTypes))
        return true;
    bool active = true;
    modReqMSPrj::checkStep([&] { active = m_activeTypes.contains(requirement.get("ReqType").toString()); });
    return active;
}

}  // namespace msprojectwiz
