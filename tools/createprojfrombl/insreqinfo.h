#pragma once

#include "commitbatches.h"
#include "importcontext.h"
#include "insgenhistoryinfo.h"
#include "insoverflowinfo.h"
#include "lookupcache.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The requirements of one package file: the requirement rows with their project and package
// links, resources, list and field values, history, overflow texts and hierarchy rows.
class InsReqInfo {
public:
    explicit InsReqInfo(ImportContext& context) : m_context(context), m_history(context), m_overflow(context) {}

    bool CopyXMLPkgReqInfo(xml::Node& package, int32_t packageId, repository::DataServices& data, com::Dispatchable& project);
    // One Req element of the package `packageId`, as the package walk reads them one by one.
    bool CopyXMLReq(xml::Node& req, int32_t packageId, repository::DataServices& data, com::Dispatchable& project);
    // The walk's batches the key draws go to from now on (their blocks, see CommitBatches); by
    // default the `data` of each call, a key a draw.
    void drawKeysFrom(CommitBatches& batches) { m_batches = &batches; }

private:
    struct DocumentPosition {
        QString bookmark;
        int32_t documentId = 0;
        int32_t position = 0;
        int32_t lastDocText = 0;
    };
    bool CopyReqLVInfo(xml::Node& req, int32_t reqId, repository::DataServices& data);
    bool GetReqDocInfo(xml::Node& req, repository::DataServices& data, DocumentPosition& out);
    bool CopyReqFVInfo(xml::Node& req, int32_t reqId, repository::DataServices& data, com::Dispatchable& project,
                       InsOverflowInfo& overflow);
    // The attribute's id in the new project (GetNewAttrID), read once per walk.
    int32_t attributeId(const QString& oldGuid, repository::DataServices& data);
    bool CopyHierarchyInfo(int32_t parentId, int32_t childId, repository::DataServices& data);
    // The key of the requirement with that tag in the new project; 0 when there is none.
    int32_t getReqID(const QString& parentTag, repository::DataServices& data, com::Dispatchable& project);
    int32_t nextKey(repository::DataServices& data, const QString& keyClass);
    bool copyResource(xml::Node& resource, int32_t reqId, repository::DataServices& data);

    ImportContext& m_context;
    InsGenHistoryInfo m_history;
    InsOverflowInfo m_overflow;
    LookupCache m_lookups;
    CommitBatches* m_batches = nullptr;
};

}  // namespace createprojfrombl
