#pragma once

#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryobject.h"

#include "com/variant.h"

#include <memory>

namespace repository {

// VlQueryEngine.QueryDef: a parsed requirement query. QueryString(n) gives it in form n (1
// prefixed, 2 stored, 3 portable); reading that text back in form n gives the same query.
// Members in the order of the engine's interface.
class QueryDef final : public QueryObject<QueryDef, IQueryDef> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.QueryDef";

    explicit QueryDef(std::shared_ptr<const QueryDefinitionData> data) : m_data(std::move(data)) {}

    const QueryDefinitionData& data() const { return *m_data; }
    // Raises 5 for a form other than 1, 2 or 3; n is left as it is.
    QString queryString(int32_t& form) const;
    QString keyedQuery() const;
    com::Variant projStructSpec() const;
    com::Variant complexExpressions() const;
    com::Variant sortExpressions() const;
    com::Variant relExpressions() const;
    QString structSpecifier() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const QueryDefinitionData> m_data;
};

}  // namespace repository
