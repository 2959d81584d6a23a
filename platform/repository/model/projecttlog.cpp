/*
 * Each call makes a new TLog object and returns it as a Dispatchable; the map is built on the
 * caller's own GUID string.
 */
#include "repository/model/project.h"
#include "repository/model/tlogcollection.h"
#include "repository/model/tlogmap.h"
#include "repository/model/tlogtransaction.h"

namespace repository {

com::Ptr<com::Dispatchable> Project::tLogMap(QString& objectGuid) const {
    return com::Ptr<com::Dispatchable>(com::makeObject<TLogMap>(objectGuid));
}

com::Ptr<com::Dispatchable> Project::tLogTransactions(int32_t) const {
    return com::Ptr<com::Dispatchable>(com::makeObject<TLogTransactions>());
}

}  // namespace repository
