#pragma once

#include "com/object.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace repository {
class Application;
class Project;
}

namespace reqnameconv {

// A project opened through the model for one task and closed (by its GUID, through its
// application) whenever this goes, on an error as well.
class ProjectSession {
public:
    // Raises the model's error when the project does not open.
    ProjectSession(const QString& projectFilePath, const QString& user, const QString& password);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    repository::Project& project() const { return *m_project; }

    // The model's error when the login is refused.
    static constexpr int32_t kLoginRefused = int32_t(0x80042CFC);

private:
    com::Ptr<repository::Application> m_application;
    com::Ptr<repository::Project> m_project;
};

// One text attribute of a requirement type.
struct TextAttribute {
    int32_t key = 0;
    QString label;
};

// A requirement type with its text attributes in the type's order.
struct AttributeRow {
    int32_t typeKey = 0;
    QString typeName;
    std::vector<TextAttribute> attributes;
};

// The requirement types of the project that have at least one text attribute, in the
// project's order.
std::vector<AttributeRow> readAttributeRows(repository::Project& project);

}  // namespace reqnameconv
