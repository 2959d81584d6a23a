#pragma once

#include "commitbatches.h"
#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/document.h"
#include "xml/node.h"

#include "com/dispatch.h"

#include <QHash>
#include <QUuid>

#include <optional>

namespace createprojfrombl {

// The traces of the baseline's requirements: rows of VlToRelationships inside the new project,
// cross-project rows where the external project is open in this run, the others parked in
// "UnResExtTraces.xml" beside the new project for the day that project is created; first the
// traces the open external projects parked for this baseline are written into their databases.
class InsPkgReqTraceInfo {
public:
    explicit InsPkgReqTraceInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLPkgTraceInfo(repository::DataServices& data, com::Dispatchable& project);
    bool CopyXMLPkgReqTraceInfo(xml::Node* package, repository::DataServices& data, com::Dispatchable& project);
    // The traces of one Req element, as the package walk reads them one by one.
    bool CopyXMLReqTraces(xml::Node& req, repository::DataServices& data, com::Dispatchable& project);

    // The INSERT of one cross-project trace row; `fromExternal` for a trace from the external
    // requirement to the local one.
    static QString GetCPTInsertSQL(int32_t localReqId, int32_t externalReqId, int32_t externalProjectId, int32_t state,
                                   const QString& version, bool fromExternal);
    // The INSERT of a trace row inside the project.
    static QString GetTraceInsertSQL(int32_t reqId, int32_t toId, int32_t state, const QString& version);
    // Whether the traced tag is a child of the tracing requirement's prefix (the text before the
    // tag's last ".", or the empty text).
    static bool IsParentChild(const QString& tracedTag, const QString& prefix);

private:
    bool processUnResExtTracesOfExtProjects(repository::DataServices& data, com::Dispatchable& project);
    // The parked entries of one external project; false after a failure.
    bool resolveParkedTraces(const OpenExtProject& external, repository::DataServices& data, com::Dispatchable& project);
    bool AddXMLPackageTraces(const QString& packageGuid, repository::DataServices& data, com::Dispatchable& project,
                             CommitBatches& batches);
    bool CopyReqTraceInfo(xml::Node& tracesTo, int32_t reqId, const QString& prefix, repository::DataServices& data,
                          com::Dispatchable& project);
    bool ProcessTFromsForCPTs(xml::Node& req, repository::DataServices& data, com::Dispatchable& project);
    bool CopyCPTInfo(xml::Node& trace, int32_t reqId, repository::DataServices& data, com::Dispatchable& project,
                     bool fromExternal);
    // The row id of the project of that GUID in the searched project's external-project table.
    static std::optional<int32_t> GetExtProjectID(const QString& projectGuid, repository::DataServices& searched);
    // The id of an external requirement through the GUID map its project's creation run saved
    // beside it and that project's database; for an end the project parked nothing for.
    std::optional<int32_t> FindExtReqIDInSavedMap(const QString& projectGuid, const QString& reqGuid);
    // The ids of the new project's requirements by their GUIDs, read at once (one statement).
    void readRequirementIds(repository::DataServices& data, com::Dispatchable& project);
    // GetNewReqID through the ids read at once; a GUID they lack is looked up (and reported) as
    // GetNewReqID does.
    int32_t requirementId(const QString& oldGuid, repository::DataServices& data);
    void openParkingDocument(const QString& path);
    int32_t GetPackageID(const QString& packageGuid, repository::DataServices& data, com::Dispatchable& project);

    // An open external project's saved requirement map and its data services, read on first use.
    struct SavedReqMap {
        std::optional<GuidMap> map;
        com::Ptr<repository::DataServices> data;
    };

    ImportContext& m_context;
    QHash<QString, SavedReqMap> m_savedReqMaps;
    // By GUID in its 16 bytes: only GUIDs in the upper-case form the import writes.
    QHash<QUuid, int32_t> m_requirementIds;
    com::Ptr<xml::Document> m_parked;
    com::Ptr<xml::Node> m_parkedRoot;
    com::Ptr<xml::Node> m_currentReq;
    bool m_parkedTo = false;
    bool m_parkedFrom = false;
    bool m_failed = false;
};

}  // namespace createprojfrombl
