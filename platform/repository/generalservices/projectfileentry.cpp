/*
 * Publishes an entry's name and value to late-bound callers through one table, built on first use,
 * with Value as default member.
 */
#include "repository/generalservices/projectfileentry.h"

namespace repository {

const com::DispatchTable& ProjectFileEntry::dispatchTable() {
    static const auto table = serviceTable<ProjectFileEntry>()
        .get("Value", &ProjectFileEntry::value, com::kDispIdValue)
        .get("Name", &ProjectFileEntry::name);
    return table;
}

}  // namespace repository
