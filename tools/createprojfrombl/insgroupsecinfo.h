#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The groups' rights of "Permissions.XML": each group's project rights, then its rights on
// document types, requirement types, their attributes and the attributes' list items.
class InsGroupSecInfo {
public:
    explicit InsGroupSecInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLGroupSecInfo(repository::DataServices& data, com::Dispatchable& project);

private:
    bool CopyGroupAccessRights(int32_t groupId, repository::DataServices& data, int32_t rights);
    bool CopyGroupDocTypeRights(xml::Node& group, int32_t groupId, repository::DataServices& data);
    bool CopyGroupReqTypeRights(xml::Node& group, int32_t groupId, repository::DataServices& data);
    bool CopyGroupRTAttrRights(xml::Node& typeRight, int32_t groupId, repository::DataServices& data);
    bool CopyGroupAttrLVRights(xml::Node& attributeRight, int32_t groupId, repository::DataServices& data);

    ImportContext& m_context;
    int32_t m_projectId = 0;
};

}  // namespace createprojfrombl
