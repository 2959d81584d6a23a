#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/document.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The project structure of "ProjectStructure.XML": attributes with their list items and value
// views, requirement types, their attribute links and document types. Attributes, list items
// and requirement types are also listed in "ResRTGUIDs.xml" beside the new project file.
class InsProjStruInfo {
public:
    explicit InsProjStruInfo(ImportContext& context) : m_context(context) {}

    // Starts the requirement-type GUID document.
    bool CopyXMLAttrInfo(repository::DataServices& data, com::Dispatchable& project);
    // Saves "ResRTGUIDs.xml" after its last requirement type.
    bool CopyXMLReqTypeInfo(repository::DataServices& data, com::Dispatchable& project);
    bool ConnectXMLReqTypeAttrs(repository::DataServices& data, com::Dispatchable& project);
    bool CopyXMLDocTypeInfo(repository::DataServices& data, com::Dispatchable& project);

private:
    bool CopyXMLListItemInfo(xml::Node& attribute, int32_t attributeKey, repository::DataServices& data, int32_t& defaultItemKey);
    com::Ptr<xml::Node> opening();
    void appendGuid(const QString& oldGuid, const QString& newGuid);
    void saveGuidDocument(com::Dispatchable& project);

    ImportContext& m_context;
    com::Ptr<xml::Document> m_guidDocument;
    com::Ptr<xml::Node> m_guidRoot;
};

}  // namespace createprojfrombl
