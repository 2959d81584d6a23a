#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

class Project;

// Veltra40.DocType: a document type of a project.
class DocType final : public ModelObject<DocType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.DocType";
    static constexpr int32_t kClassId = 16;

    DocType(com::Ptr<Project> project, DocTypeDef def) : m_project(std::move(project)), m_def(std::move(def)) {}

    int32_t key() const { return m_def.key; }
    QString name() const { return m_def.name; }
    QString guid() const { return m_def.guid; }
    QString extension() const { return m_def.extension; }
    QString description() const { return m_def.description; }
    int32_t defReqTypeKey() const { return m_def.defaultReqTypeKey; }
    QString templateFileName() const { return m_def.templateFileName; }
    com::Ptr<Project> project() const { return m_project; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    DocTypeDef m_def;
};

}  // namespace repository
