#pragma once

#include "repository/query/querytext.h"

#include <QString>

namespace repository {

struct QuerySchema;

// Reads a requirement query text of any form against a project's schema (README.md gives the
// grammar). Names of forms 1 and 3 become keys; attributes are read by their data type (list
// attributes take entry keys). A text that does not parse raises 0x800403F4 from `source`
// naming the position, never a partial result; a well-formed text naming an attribute, entry,
// project or (with `checkTypes`) a requirement type the project lacks raises QueryElementMissing.
QueryText parseQueryText(const QString& text, QueryForm form, const QuerySchema& schema, const QString& source,
                         bool checkTypes = false);

}  // namespace repository
