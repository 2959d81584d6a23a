#pragma once

#include "repository/query/queryobject.h"

#include "com/variant.h"

namespace repository {

// VlQueryEngine.Token: one token of a criteria text. TokenType: 1 word, 2 number, 3 quoted
// text, 4 GUID, 5 bracketed name, 6 symbol.
class QueryToken final : public QueryObject<QueryToken, IQueryToken> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.Token";

    QueryToken(int32_t type, QString text) : m_type(type), m_text(std::move(text)) {}

    int32_t tokenType() const { return m_type; }
    com::Variant token() const { return com::Variant(m_text); }

    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_type;
    QString m_text;
};

}  // namespace repository
