#pragma once

#include "repository/database/database.h"

#include "com/variant.h"

#include <memory>

namespace data {

// The database behind an ActiveConnection value: the data services'
// Connection object. 3001 for anything else, 3709 when its database is closed.
std::shared_ptr<repository::Database> databaseOf(const com::Variant& activeConnection, const QString& source);
// Checks that the value can serve as an ActiveConnection (as databaseOf) and returns it dereferenced.
com::Variant checkedConnection(const com::Variant& activeConnection, const QString& source);

}  // namespace data
