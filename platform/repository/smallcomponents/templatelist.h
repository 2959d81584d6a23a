#pragma once

#include "com/safearray.h"
#include "repository/smallcomponents/projecttemplate.h"

#include <vector>

namespace repository {

// The templates of a folder, by name, as they were at the last Refresh.
class TemplateList final : public com::AutomationObject<TemplateList> {
public:
    explicit TemplateList(QString folder) : m_folder(std::move(folder)) {}

    void refresh();
    int32_t count() const { return int32_t(m_templates.size()); }
    // Position from 1; outside the range error 9.
    com::Ptr<ProjectTemplate> item(int32_t position) const;
    com::SafeArray newEnum() const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_folder;
    std::vector<com::Ptr<ProjectTemplate>> m_templates;
};

}  // namespace repository
