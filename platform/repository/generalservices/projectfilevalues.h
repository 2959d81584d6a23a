#pragma once

#include "com/safearray.h"
#include "repository/generalservices/projectfileentry.h"

#include <vector>

namespace repository {

// VlGeneralServices.ProjectFileValues: the entries of a section, or the sections of a file, in
// file order, as they were when it was made.
class ProjectFileValues final : public ServiceObject<ProjectFileValues> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.ProjectFileValues";

    explicit ProjectFileValues(std::vector<com::Ptr<ProjectFileEntry>> entries) : m_entries(std::move(entries)) {}

    int32_t count() const { return int32_t(m_entries.size()); }
    // By position from 1, or by name without regard to case; a position outside the range or
    // an unknown name raises 9 (subscript out of range).
    com::Ptr<ProjectFileEntry> item(const com::Variant& index) const;
    bool exists(const QString& name) const;
    com::SafeArray newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    const com::Ptr<ProjectFileEntry>* find(const QString& name) const;

    std::vector<com::Ptr<ProjectFileEntry>> m_entries;
};

}  // namespace repository
