/*
 * Keeps a sorted snapshot of the template files in one folder. Only refresh reads the disk; count,
 * item and enumeration work on what it last stored, so a new list is empty until the first
 * refresh.
 */
#include "repository/smallcomponents/templatelist.h"

#include "com/error.h"

#include <QDir>

#include <algorithm>

namespace repository {

void TemplateList::refresh() {
    m_templates.clear();
    const QDir folder(m_folder);
    // A folder that does not exist gives no entries, which leaves the list empty without an error.
    for (const QString& file : folder.entryList({QStringLiteral("*.vlt")}, QDir::Files | QDir::Readable)) {
        if (com::Ptr<ProjectTemplate> entry = ProjectTemplate::read(folder.filePath(file)))
            m_templates.push_back(std::move(entry));
    }
    // Ordered by the Name inside the file, which may differ from the file's own name.
    std::sort(m_templates.begin(), m_templates.end(), [](const auto& a, const auto& b) {
        return a->name().compare(b->name(), Qt::CaseInsensitive) < 0;
    });
}

com::Ptr<ProjectTemplate> TemplateList::item(int32_t position) const {
    if (position < 1 || position > count())
        throw com::Error(9);
    // Positions start at 1, so position 3 reads index 2.
    return m_templates[size_t(position - 1)];
}

com::SafeArray TemplateList::newEnum() const {
    std::vector<com::Variant> items;
    for (const auto& entry : m_templates)
        items.emplace_back(com::Ptr<com::Dispatchable>(entry));
    return com::SafeArray::fromVector(std::move(items));
}

const com::DispatchTable& TemplateList::dispatchTable() {
    static const auto table = com::DispatchTable::of<TemplateList>(QStringLiteral("TemplateList"))
        .get("Item", &TemplateList::item, com::kDispIdValue)
        .get("Count", &TemplateList::count)
        .method("Refresh", &TemplateList::refresh)
        .method("_NewEnum", &TemplateList::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
