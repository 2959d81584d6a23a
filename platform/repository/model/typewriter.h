#pragma once

#include <QString>

#include <cstdint>

namespace repository {

class Project;

// Stores new requirement types and attributes of a project, each in one transaction, and then
// tells the project its structure changed (the catalogue is read again, Action 8 is raised).
// Needs the project's write right; a name, prefix or label the project (type) already has,
// compared without case, raises 0x80040492 and stores nothing.
class TypeWriter {
public:
    explicit TypeWriter(Project& project) : m_project(project) {}

    struct NewReqType {
        QString name;
        QString prefix;
        int32_t color = 2;
        int32_t style = 1;
        int32_t initialNumber = 1;
        QString description;
        QString mustContain;
        bool allowExternalReferences = false;
    };
    int32_t addReqType(const NewReqType& type);

    struct NewAttr {
        QString label;
        int32_t rank = -1;  // -1: after the type's last attribute
        bool autoSuspect = false;
        int32_t dataType = 1;
        QString defaultText;
        bool required = false;
    };
    int32_t addAttr(int32_t reqTypeKey, const NewAttr& attr);

private:
    void requireStructureRight(const char* className, const char* member) const;

    Project& m_project;
};

}  // namespace repository
