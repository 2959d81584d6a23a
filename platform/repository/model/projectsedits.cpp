/*
 * Copies the application's open projects into variants at the time of the call and hands that list
 * to an enumerator object.
 */
#include "repository/model/projects.h"

#include "com/enumerator.h"

namespace repository {

std::vector<com::Variant> Projects::entries() const {
    std::vector<com::Variant> entries;
    for (const auto& p : m_application->openProjects())
        entries.emplace_back(p);
    return entries;
}

com::Variant Projects::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

}  // namespace repository
