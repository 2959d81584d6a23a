#include "repository/model/doctype.h"

#include "repository/model/project.h"

namespace repository {

const com::DispatchTable& DocType::dispatchTable() {
    static const auto table = modelTable<DocType>()
        .get("Key", &DocType::key)
        .get("Name", &DocType::name, com::kDispIdValue)
        .get("GUID", &DocType::guid)
        .get("Extension", &DocType::extension)
        .get("Description", &DocType::description)
        .get("DefReqTypeKey", &DocType::defReqTypeKey)
        .get("TemplateFileName", &DocType::templateFileName)
        .get("Project", &DocType::project)
        // the members the bridges reach
        .method("Revert", &DocType::revert)
        .get("Application", &DocType::application)
        .let("TemplateHelpFile", &DocType::setTemplateHelpFile)
        .let("TemplateFileName", &DocType::setTemplateFileName)
        .let("TemplateDesc", &DocType::setTemplateDesc)
        .let("TemplateName", &DocType::setTemplateName)
        .let("DefReqTypeKey", &DocType::setDefReqTypeKey)
        .let("Extension", &DocType::setExtension)
        .let("Description", &DocType::setDescription)
        .let("Name", &DocType::setName)
        .get("Permissions", &DocType::permissions)
        .method("IsModified", &DocType::isModified)
        .get("TemplateHelpFile", &DocType::templateHelpFile)
        .get("TemplateDesc", &DocType::templateDesc)
        .get("TemplateName", &DocType::templateName);
    return table;
}

}  // namespace repository
