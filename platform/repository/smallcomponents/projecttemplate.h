#pragma once

#include "com/dispatch.h"

namespace repository {

// A project template of the template folder: a file "<name>.vlt" of profile format,
//   [Template] Name, Description, Source (the project file it was made from), Author, Category
class ProjectTemplate final : public com::AutomationObject<ProjectTemplate> {
public:
    // Nothing when the file cannot be read.
    static com::Ptr<ProjectTemplate> read(const QString& path);

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }
    QString path() const { return m_path; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_path, m_name, m_description, m_source;
};

}  // namespace repository
