#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

class ProjectFileValues;

// VlGeneralServices.ProjectFileEntry: a key and its value text, or a section and the
// ProjectFileValues of its entries.
class ProjectFileEntry final : public ServiceObject<ProjectFileEntry> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.ProjectFileEntry";

    ProjectFileEntry(QString name, com::Variant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString& name() const { return m_name; }
    // The value text, or for a section its ProjectFileValues.
    const com::Variant& value() const { return m_value; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    com::Variant m_value;
};

}  // namespace repository
