#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class DocType;
class Application;
class Project;

// Veltra40.DocTypes: the document types of a project.
class DocTypes final : public ModelObject<DocTypes, IDocTypes> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.DocTypes";
    static constexpr int32_t kClassId = 16;

    explicit DocTypes(com::Ptr<Project> project);

    int32_t count() const;
    // Item(x, k): k 1 key, 2 name, 3 position from 1, 5 GUID; Nothing when absent.
    com::Ptr<DocType> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();

    // The members the bridges reach (doctypesedits.cpp). Add(name, description, default
    // requirement type key, extension, template name, template description, template file,
    // template help file) stores a new type at once (0x80040492 for a name the project has);
    // Delete(x, k) the type Item(x, k) names (0x800403F4 when none; 0x800403E8 while documents
    // are of it). Nothing is held unsaved: IsModified is False, Revert has nothing to drop.
    // Permissions are the project's.
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<DocType> add(const QString& name, const QString& description, int32_t defReqTypeKey, const QString& extension,
                          const QString& templateName, const QString& templateDesc, const QString& templateFile,
                          const QString& templateHelpFile);
    void remove(const com::Variant& value, int32_t kind);
    void revert() {}
    com::Variant enumerator();
    bool isModified() const { return false; }
    int32_t permissions() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
};

}  // namespace repository
