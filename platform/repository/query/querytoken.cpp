/*
 * Builds once, on first use, the table that exposes a token's properties by name, with Token as
 * the default member.
 */
#include "repository/query/querytoken.h"

namespace repository {

const com::DispatchTable& QueryToken::dispatchTable() {
    static const auto t = table()
        .get("TokenType", &QueryToken::tokenType)
        .get("Token", &QueryToken::token, com::kDispIdValue)
        .get("ClassName", &QueryToken::className)
        .get("ClassVersion", &QueryToken::classVersion);
    return t;
}

}  // namespace repository
