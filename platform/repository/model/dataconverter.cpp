#include "repository/model/dataconverter.h"

#include "repository/database/database.h"
#include "repository/model/documents.h"
#include "repository/model/document.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

#include <QFileInfo>

#include <vector>

namespace repository {

namespace {

constexpr const char* kClass = "DataConverter";

// Characters that stand for non-text content in a document text: object and picture
// anchors, table cell marks, field delimiters.
bool holdsNonText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0xFFFC || u == 0x0001 || u == 0x0007 || u == 0x0013 || u == 0x0014 || u == 0x0015)
            return true;
    }
    return false;
}

std::vector<DocumentRow> pendingDocuments(Project& project) {
    std::vector<DocumentRow> rows = Documents::loadRows(project);
    const ResultSet done = project.database().run(QStringLiteral(
        "SELECT E.DOCUMENTID FROM VLDOCUMENTENTRIES E JOIN VLPROJECTDOCUMENTS PD ON PD.DOCUMENTID = E.DOCUMENTID "
        "WHERE PD.PROJECTID = ?"), {project.key()});
    std::vector<DocumentRow> pending;
    for (DocumentRow& row : rows) {
        bool processed = false;
        for (qsizetype i = 0; i < done.rowCount() && !processed; ++i)
            processed = toInt32(done.at(i, 0)) == row.key;
        if (!processed)
            pending.push_back(std::move(row));
    }
    return pending;
}

}  // namespace

void DataConverter::setProject(com::Ptr<Project>& project) {
    m_project = project;
}

int32_t DataConverter::countDocuments() {
    if (!m_project)
        raiseModelError(modelerr::Unspecified, kClass, "CountDocuments", QStringLiteral("No project is set."));
    return int32_t(pendingDocuments(*m_project).size());
}

uint32_t DataConverter::advise(com::Ptr<com::Dispatchable> sink) {
    const uint32_t cookie = m_nextCookie++;
    m_sinks.emplace(cookie, std::move(sink));
    return cookie;
}

void DataConverter::unadvise(uint32_t cookie) {
    m_sinks.erase(cookie);
}

bool DataConverter::raise(const char* event, std::initializer_list<com::Variant> arguments) {
    bool cancel = false;
    const std::map<uint32_t, com::Ptr<com::Dispatchable>> sinks = m_sinks;
    for (const auto& [cookie, sink] : sinks) {
        std::vector<com::Variant> args(arguments);
        com::Variant cancelArg(false);
        args.push_back(com::Variant::byRef(cancelArg));
        sink->invoke(com::MemberName(event), com::InvokeKind::Method, args);
        cancel = cancel || cancelArg.toBool();
    }
    return cancel;
}

void DataConverter::processDocuments() {
    if (!m_project)
        raiseModelError(modelerr::Unspecified, kClass, "ProcessDocuments", QStringLiteral("No project is set."));
    m_project->requireWritable(kClass, "ProcessDocuments");
    Project& project = *m_project;
    Database& db = project.database();
    const std::vector<DocumentRow> documents = pendingDocuments(project);
    const int32_t total = int32_t(documents.size());
    int32_t position = 0;
    for (const DocumentRow& row : documents) {
        ++position;
        const Document document(m_project, row);
        const QString path = document.fullPath();
        if (raise("PreProcess", {row.name, path, row.key, position, total}))
            return;
        if (!QFileInfo(path).isFile()) {
            if (raise("Failed", {row.name, path, row.key, QStringLiteral("The document file %1 was not found.").arg(path), position, total}))
                return;
            continue;
        }
        Transaction transaction(db);
        const ResultSet requirements = db.run(QStringLiteral(
            "SELECT R.ID, COALESCE(OT.OVERFLOWTEXT, R.REQUIREMENTTEXT), R.FLAGS FROM VLREQUIREMENTS R "
            "LEFT JOIN VLOVERFLOWTEXT OT ON OT.OVERFLOWID = R.ID WHERE R.BOOKMARKDOCUMENTID = ?"), {row.key});
        for (qsizetype i = 0; i < requirements.rowCount(); ++i) {
            RowReader r(requirements, i);
            const int32_t key = r.integer();
            const QString text = r.text();
            const int32_t flags = r.integer();
            if (holdsNonText(text) && !(flags & 2))
                db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = ? WHERE ID = ?"), {flags | 2, key});
        }
        db.run(QStringLiteral("INSERT INTO VLDOCUMENTENTRIES (DOCUMENTID) VALUES (?)"), {row.key});
        transaction.commit();
        project.noteWrite();
        if (raise("Passed", {row.name, path, row.key, position, total}))
            return;
    }
}

const com::DispatchTable& DataConverter::dispatchTable() {
    static const auto table = modelTable<DataConverter>()
        .method("SetProject", &DataConverter::setProject)
        .method("CountDocuments", &DataConverter::countDocuments)
        .method("ProcessDocuments", &DataConverter::processDocuments);
    return table;
}

}  // namespace repository
