/*
 * Builds the table through which calls by name reach the members of a document type. It is made on
 * the first call and then shared by the objects of the class.
 */
#include "repository/model/doctype.h"

#include "repository/model/project.h"

namespace repository {

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& DocType::dispatchTable() {
    // A property that can be read and assigned has two entries, a get and a let; Key, GUID,
    // Project, Application and Permissions have no let. Name's get carries the id of the default
    // member, so the object used as a plain value gives its name.
    static const auto table = modelTable<DocType>()
        .get("Name", &DocType::name, com::kDispIdValue)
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
        .get("Project", &DocType::project)
        .method("IsModified", &DocType::isModified)
        .get("TemplateHelpFile", &DocType::templateHelpFile)
        .get("TemplateFileName", &DocType::templateFileName)
        .get("TemplateDesc", &DocType::templateDesc)
        .get("TemplateName", &DocType::templateName)
        .get("DefReqTypeKey", &DocType::defReqTypeKey)
        .get("Extension", &DocType::extension)
        .get("Description", &DocType::description)
        .get("GUID", &DocType::guid)
        .get("Key", &DocType::key);
    return table;
}

}  // namespace repository
