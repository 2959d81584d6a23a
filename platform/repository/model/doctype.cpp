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
        .get("Project", &DocType::project);
    return table;
}

}  // namespace repository
