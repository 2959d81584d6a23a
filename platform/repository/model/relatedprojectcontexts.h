#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"

#include <QString>

#include <vector>

namespace repository {

class Project;

// Veltra40.RelatedProjectContexts: the projects this project may trace to, in stored order.
class RelatedProjectContexts final : public ModelObject<RelatedProjectContexts, IRelatedProjectContexts> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.RelatedProjectContexts";
    static constexpr int32_t kClassId = 23;

    // One statement.
    static std::vector<RelatedContextRow> loadRows(Project& project);

    explicit RelatedProjectContexts(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 = ExternalKey, 2 = position, 3 = GUID; Nothing when absent.
    com::Ptr<RelatedProjectContext> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    // The members the bridges reach (relatedprojectcontextsedits.cpp). Add and Delete change
    // this list only; Revert reads it again.
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    // The context given, or Empty when the list does not hold it.
    com::Variant remove(const com::Ptr<com::Dispatchable>& context);
    // A context of the project file at path.
    com::Ptr<RelatedProjectContext> add(const QString& path, bool connectAtOpen);
    void revert();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    std::vector<RelatedContextRow> m_rows;
};

}  // namespace repository
