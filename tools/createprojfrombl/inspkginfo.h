#pragma once

#include "commitbatches.h"
#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The package tree of "PackageList.XML": the root package of the new project takes the
// baseline root's name, description and a new GUID, every other package becomes a row under
// its parent, with its documents and rights; a second walk brings the requirements.
class InsPkgInfo {
public:
    explicit InsPkgInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLPkgInfo(repository::DataServices& data, com::Dispatchable& project);

private:
    bool AddXMLPackage(const QString& oldGuid, int32_t parentId, repository::DataServices& data, com::Dispatchable& project);
    bool AddXMLPkgReqs(const QString& oldGuid, repository::DataServices& data, com::Dispatchable& project, CommitBatches& batches);
    void importRights(xml::Node& package, int32_t packageId, const QString& packageName, repository::DataServices& data);

    ImportContext& m_context;
    bool m_rightsFailed = false;
};

}  // namespace createprojfrombl
