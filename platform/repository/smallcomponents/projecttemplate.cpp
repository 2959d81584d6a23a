/*
 * Loads the Template section of a profile file into an object whose fields stay as read, and
 * offers them to automation callers as read-only properties. A failed load yields a null pointer
 * rather than an error, so a caller can skip the file.
 */
#include "repository/smallcomponents/projecttemplate.h"

#include "win/path.h"
#include "win/profilefile.h"

namespace repository {

com::Ptr<ProjectTemplate> ProjectTemplate::read(const QString& path) {
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::ProfileFile file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS)
        return {};
    const QString section = QStringLiteral("Template");
    auto result = com::makeObject<ProjectTemplate>();
    result->m_path = path;
    // A file without a Name entry falls back on a name taken from its path; the other two fall
    // back on empty text.
    result->m_name = file.value(section, QStringLiteral("Name"), win::Path::baseName(path));
    result->m_description = file.value(section, QStringLiteral("Description"), QString());
    result->m_source = file.value(section, QStringLiteral("Source"), QString());
    return result;
}

const com::DispatchTable& ProjectTemplate::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectTemplate>(QStringLiteral("Template"))
        .get("Name", &ProjectTemplate::name, com::kDispIdValue)
        .get("Description", &ProjectTemplate::description)
        .get("Source", &ProjectTemplate::source)
        .get("Path", &ProjectTemplate::path);
    return table;
}

}  // namespace repository
