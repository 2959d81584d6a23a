/*
 * Publishes the stored outcome of a load to late-bound callers, errorCode being the default
 * member; the table is built once, on first use.
 */
#include "xml/parseerror.h"

namespace xml {

const com::DispatchTable& ParseError::dispatchTable() {
    static const auto table = com::DispatchTable::of<ParseError>(QStringLiteral("IXMLDOMParseError"))
        .get("errorCode", &ParseError::errorCode, com::kDispIdValue)
        .get("reason", &ParseError::reason)
        .get("line", &ParseError::line)
        .get("linepos", &ParseError::linePosition)
        .get("url", &ParseError::url);
    return table;
}

}  // namespace xml
