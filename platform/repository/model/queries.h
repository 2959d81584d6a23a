#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/query.h"

#include <vector>

namespace repository {

class Project;

// Veltra40.Queries: the saved queries of a project in key order, read with one statement.
class Queries final : public ModelObject<Queries> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Queries";
    static constexpr int32_t kClassId = 19;

    explicit Queries(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key (number or text), 2 position from 1, 3 name, 7 GUID; Nothing when absent.
    com::Ptr<Query> item(const com::Variant& value, int32_t kind);
    // The saved query whose stored-form text is this one (blanks around it ignored); Nothing when none.
    com::Ptr<Query> withText(const QString& storedText);
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    std::vector<QueryRow> m_rows;
};

}  // namespace repository
