/*
 * Keeps a table with one replaceable constructor per tool kind, which install writes and create
 * calls, so a kind has to be installed before create can make a tool of it.
 */
#include "toolfactory.h"

#include "com/error.h"

#include <array>

namespace plexorintegration::toolfactory {

namespace {

// A function-local static is built on first use, so install can run while other globals are still
// being initialised.
std::array<Constructor, 3>& constructors() {
    static std::array<Constructor, 3> table;
    return table;
}

}  // namespace

void install(ToolKind kind, Constructor constructor) { constructors()[size_t(kind)] = std::move(constructor); }

bool installed(ToolKind kind) { return bool(constructors()[size_t(kind)]); }

com::Ptr<com::Dispatchable> create(ToolKind kind) {
    const Constructor& constructor = constructors()[size_t(kind)];
    if (!constructor)
        throw com::Error(com::kErrCantCreateObject);
    return constructor();
}

}  // namespace plexorintegration::toolfactory
