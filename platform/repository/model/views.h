#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/view.h"

#include <vector>

namespace repository {

class Project;

// Veltra40.Views: the saved views the session's user sees, in key order (two statements: the
// views with their queries, the related projects they may run on).
class Views final : public ModelObject<Views> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Views";
    static constexpr int32_t kClassId = 18;

    explicit Views(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key (number or text), 2 position from 1, 3 name, 7 GUID; Nothing when
    // absent. A view whose query runs on a related project that is not open raises 0x80040488.
    com::Ptr<View> item(const com::Variant& value, int32_t kind);
    bool isInKeyset(int32_t viewKey) const;
    // The views whose queries can run: one on a related project that is not open is left out.
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    bool needsClosedProject(const ViewRow& row) const;

    com::Ptr<Project> m_project;
    std::vector<ViewRow> m_rows;
    std::vector<RelatedContextRow> m_contexts;
};

}  // namespace repository
