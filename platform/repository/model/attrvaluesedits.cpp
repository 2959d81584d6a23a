/*
 * Serves the collection's enumeration and its revert. Pending changes stay with the requirement,
 * so the collection only asks about them key by key.
 */
#include "repository/model/application.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

com::Variant AttrValues::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

bool AttrValues::isModified() const {
    return std::any_of(m_attrKeys.begin(), m_attrKeys.end(), [this](int32_t k) { return m_requirement->valueModified(k); });
}

void AttrValues::revert(bool) {
    // Each changed value is dropped through a temporary AttrValue, so its own revert does the
    // work; unchanged values are skipped.
    for (int32_t k : m_attrKeys)
        if (m_requirement->valueModified(k))
            com::makeObject<AttrValue>(m_requirement, k)->revert();
}

com::Ptr<Application> AttrValues::application() const { return project()->application(); }

com::Ptr<Project> AttrValues::project() const { return m_requirement->project(); }

}  // namespace repository
