#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>

namespace repository {

// 0x800403F4: a query text that does not parse, or names an element the project lacks.
inline constexpr int32_t kQueryTextInvalid = com::objectError(1012);

// "The query text is not valid at position <n>: <what>" from `source`.
[[noreturn]] void raiseQueryTextError(const QString& source, int position, const QString& what);

// A well-formed query text naming a requirement type, attribute, list entry or project that the
// project does not hold. Raised as the query-text error; the query engine tells it apart.
class QueryElementMissing : public com::Error {
public:
    using com::Error::Error;
};

[[noreturn]] void raiseQueryElementMissing(const QString& source, int position, const QString& what);

}  // namespace repository
