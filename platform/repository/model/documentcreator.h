#pragma once

#include <QString>

#include <cstdint>

namespace repository {

class Project;

// Stores a new document of a project at once, in one transaction: the row with version
// "1.0000", its history row, the project link and the root package's element. Needs the
// create right of the document type; an unknown type or an empty name or path raises
// 0x800403F4, a name another document of the project has (compared without case) 0x80040492.
class DocumentCreator {
public:
    explicit DocumentCreator(Project& project) : m_project(project) {}

    struct NewDocument {
        QString name;
        QString filePath;  // folder, file name and extension, either separator
        QString docTypeGuid;
        QString description;
    };
    int32_t create(const NewDocument& document);

private:
    Project& m_project;
};

}  // namespace repository
