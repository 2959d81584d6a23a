#include "repository/model/errors.h"

namespace repository {

const com::DispatchTable& Errors::dispatchTable() {
    static const auto table = modelTable<Errors>()
        .get("ShowCallStack", &Errors::showCallStack)
        .let("ShowCallStack", &Errors::setShowCallStack);
    return table;
}

}  // namespace repository
