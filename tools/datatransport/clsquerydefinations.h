#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace datatransport {

// One query definition in the query engine's prefixed form, with the key of its row in the
// database it was read from.
struct clsQueryDefination {
    QString PrefixedQString;
    int32_t QueryDefinationID = 0;
};

// The query definitions of a project's saved views in prefixed form, in the order read; a query
// definition used by several views is held once per view.
class clsQueryDefinations {
public:
    void Add(const QString& prefixed, int32_t id) { m_items.push_back({prefixed, id}); }
    int32_t Count() const { return int32_t(m_items.size()); }
    // By 1-based position.
    const clsQueryDefination& Item(int32_t index) const { return m_items.at(size_t(index - 1)); }
    const std::vector<clsQueryDefination>& items() const { return m_items; }

private:
    std::vector<clsQueryDefination> m_items;
};

}  // namespace datatransport
