#pragma once

// The two routes the move tests run: SQLite to PostgreSQL and back, with their test names.

#include "repository/database/connectionsettings.h"
#include "repository/testing/testdatabases.h"

#include <string>

namespace datatransport::testing {

struct Route {
    repository::Engine from;
    repository::Engine to;
};

inline const Route kRoutes[] = {{repository::Engine::SQLite, repository::Engine::PostgreSQL},
                                {repository::Engine::PostgreSQL, repository::Engine::SQLite}};

inline std::string routeName(const Route& route) {
    return repository::testing::engineLabel(route.from) + "To" + repository::testing::engineLabel(route.to);
}

}  // namespace datatransport::testing
