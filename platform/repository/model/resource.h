#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace repository {

class Project;

// One row of VLRESOURCES.
struct ResourceRow {
    int32_t key = 0;  // 0 until the first Save
    QString guid;
    QString name;
    QString type;
    int32_t requirementKey = 0;
    QByteArray content;
    int32_t flags = 0;
};

// Veltra40.Resource: a stored binary resource of a requirement (a picture of its HTML text).
// Made empty by Application::CreateResource, filled by Initialize, stored by Save.
class Resource final : public ModelObject<Resource, IResource> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Resource";
    static constexpr int32_t kClassId = 24;

    // Flags bit: publishing keeps the resource.
    static constexpr int32_t kFlagKeep = 1;

    Resource() = default;
    Resource(com::Ptr<Project> project, ResourceRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    // The resource of that key whose requirement belongs to the project; null when none.
    static com::Ptr<Resource> load(Project& project, int32_t key);

    int32_t key() const { return m_row.key; }
    QString guid() const { return m_row.guid; }
    QString name() const { return m_row.name; }
    QString resourceType() const { return m_row.type; }
    int32_t requirementKey() const { return m_row.requirementKey; }
    int32_t flags() const { return m_row.flags; }
    void setFlags(int32_t value) { m_row.flags = value; }
    // The bytes, as a 1-D array of Byte from 0.
    com::Variant content() const;
    const QByteArray& bytes() const { return m_row.content; }
    com::Ptr<Project> project() const { return m_project; }

    // Initialize(name, resourceType, requirementKey, content (an array of Byte), project, flags).
    void initialize(const QString& name, const QString& resourceType, const com::Variant& requirementKey,
                    const com::Variant& content, const com::Variant& project, std::optional<int32_t> flags);
    // Stores the resource in one statement (a new one gets its key and GUID). Refusals:
    // 0x800403E8 read-only project or no right to change the requirement, 0x800403F4 no
    // project given or the requirement not of it.
    void save();
    // Removes the stored resource; an unsaved one is only emptied.
    void remove();

    // The members the bridges reach (resourceedits.cpp); Save stores what the puts change.
    // Id is Key, RequirementId the requirement's key as a Long. Project takes a project
    // object, Content an array of bytes (Empty or Null: no bytes), as Initialize does.
    int32_t id() const { return m_row.key; }
    com::Variant requirementId() const { return com::Variant(m_row.requirementKey); }
    void setProject(const com::Variant& project);
    void setName(const QString& name) { m_row.name = name; }
    void setResourceType(const QString& type) { m_row.type = type; }
    void setRequirementId(const com::Variant& requirementKey) { m_row.requirementKey = requirementKey.toLong(); }
    void setContent(const com::Variant& content);

    static const com::DispatchTable& dispatchTable();

private:
    void requireChangeable(const char* member) const;
    static QByteArray bytesOf(const com::Variant& content, const char* member);
    static com::Ptr<Project> projectOf(const com::Variant& project, const char* member);

    com::Ptr<Project> m_project;
    ResourceRow m_row;
};

}  // namespace repository
