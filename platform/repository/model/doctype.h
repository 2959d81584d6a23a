#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

#include <optional>

namespace repository {

class Application;
class Project;

// Veltra40.DocType: a document type of a project.
class DocType final : public ModelObject<DocType, IDocType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.DocType";
    static constexpr int32_t kClassId = 16;

    DocType(com::Ptr<Project> project, DocTypeDef def) : m_project(std::move(project)), m_def(std::move(def)), m_stored(m_def) {}

    int32_t key() const { return m_def.key; }
    QString name() const { return m_def.name; }
    QString guid() const { return m_def.guid; }
    QString extension() const { return m_def.extension; }
    QString description() const { return m_def.description; }
    int32_t defReqTypeKey() const { return m_def.defaultReqTypeKey; }
    QString templateFileName() const { return m_def.templateFileName; }
    com::Ptr<Project> project() const { return m_project; }

    // The members the bridges reach (doctypeedits.cpp). The interface has no Save: the lets
    // change the object only, IsModified reports them and Revert drops them. The template
    // name, description and help file are read from the type's row when first asked for.
    // Permissions are the session's rights on documents of the type.
    com::Ptr<Application> application() const;
    int32_t permissions() const;
    void setName(const QString& name) { m_def.name = name; }
    void setDescription(const QString& description) { m_def.description = description; }
    void setExtension(const QString& extension) { m_def.extension = extension; }
    void setDefReqTypeKey(int32_t key) { m_def.defaultReqTypeKey = key; }
    void setTemplateFileName(const QString& file) { m_def.templateFileName = file; }
    QString templateName();
    void setTemplateName(const QString& name);
    QString templateDesc();
    void setTemplateDesc(const QString& description);
    QString templateHelpFile();
    void setTemplateHelpFile(const QString& file);
    bool isModified() const;
    void revert();

    static const com::DispatchTable& dispatchTable();

private:
    struct Templates {
        QString name;
        QString description;
        QString helpFile;
        bool operator==(const Templates&) const = default;
    };
    Templates& templates();

    com::Ptr<Project> m_project;
    DocTypeDef m_def;
    DocTypeDef m_stored;
    std::optional<Templates> m_templates;
    std::optional<Templates> m_storedTemplates;
};

}  // namespace repository
