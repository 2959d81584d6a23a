#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The documents of one package: a vlDocuments row each with its project and package links, the
// document file copied from the baseline folder into the project's folder (unless documents
// are skipped), and its history.
class InsDocInfo {
public:
    explicit InsDocInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLPkgDocInfo(xml::Node* package, int32_t packageId, repository::DataServices& data, com::Dispatchable& project);

private:
    struct Document;
    // Copies the document's file into the project folder; False, copying nothing, when its
    // names do not stay inside the baseline and the project folder.
    bool copyFile(const Document& doc);

    ImportContext& m_context;
};

}  // namespace createprojfrombl
