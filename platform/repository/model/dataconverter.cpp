/*
 * Finds a project's documents that have no VLDOCUMENTENTRIES row, sets flag bit 2 on their
 * requirements whose text holds non-text characters, and adds the row so that the next run skips
 * the document. The project and its data services are reached by member name only. The list of
 * documents is built once at the start, and each document is then converted in its own
 * transaction. A cancelled or failed run therefore keeps the documents finished before it, and a
 * later run goes on with the rest. Advised sinks are called around each document and can stop the
 * run there.
 */
#include "repository/model/dataconverter.h"

#include "repository/model/modelerrors.h"

#include "com/safearray.h"

#include <QFileInfo>

#include <vector>

namespace repository {

namespace {

constexpr const char* kClass = "DataConverter";

// Characters that stand for non-text content in a document text: object and picture
// anchors, table cell marks, field delimiters.
bool holdsNonText(const QString& text) {
    // One such character is enough; an empty text holds none.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0xFFFC || u == 0x0001 || u == 0x0007 || u == 0x0013 || u == 0x0014 || u == 0x0015)
            return true;
    }
    return false;
}

// A database value read late-bound; Null reads as 0 or empty text.
int32_t integerOf(const com::Variant& value) {
    return value.isNull() || value.isEmpty() ? 0 : value.toLong();
}

QString textOf(const com::Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// The statements carry integers only (keys and flags, formatted here), never outside text.
QString withKey(const char* sql, int32_t key) {
    return QString::fromLatin1(sql).arg(key);
}

// All rows of a statement run through the project's data services, as (column, row).
com::SafeArray rowsOf(com::Dispatchable& dataServices, const QString& sql) {
    // No recordset and a recordset without rows both give an empty table, so callers check
    // rowCount before they read a cell.
    const com::Ptr<com::Dispatchable> recordset = com::callMethod(dataServices, "QueryRecordset", sql).toObject();
    // GetRows raises on a recordset without rows.
    if (!recordset || com::getProperty(*recordset, "EOF").toBool())
        return com::SafeArray::table(com::VarType::Variant, 0, 0);
    com::Variant rows = com::callMethod(*recordset, "GetRows");
    com::callMethod(*recordset, "Close");
    return rows.value().toArray();
}

struct PendingDocument {
    int32_t key = 0;
    QString name;
    QString path;
};

// Reads the processed keys with one statement, then keeps the project's documents that are not
// among them, in the order of the Documents collection.
std::vector<PendingDocument> pendingDocuments(com::Dispatchable& project, com::Dispatchable& dataServices) {
    const int32_t projectKey = com::getProperty(project, "Key").toLong();
    const com::SafeArray done = rowsOf(dataServices, withKey(
        "SELECT E.DOCUMENTID FROM VLDOCUMENTENTRIES E JOIN VLPROJECTDOCUMENTS PD ON PD.DOCUMENTID = E.DOCUMENTID "
        "WHERE PD.PROJECTID = %1", projectKey));
    // The array is laid out as column, then row. Its lower bounds are asked for and not assumed,
    // since they belong to whoever built the array.
    const auto isDone = [&](int32_t key) {
        for (int32_t row = 0; row < done.rowCount(); ++row)
            if (integerOf(done.cell(done.lowerBound(1), done.lowerBound(2) + row)) == key)
                return true;
        return false;
    };
    const com::Ptr<com::Dispatchable> documents = com::getProperty(project, "Documents").toObject();
    std::vector<PendingDocument> pending;
    if (!documents)
        return pending;
    const int32_t count = com::getProperty(*documents, "Count").toLong();
    // Positions count from 1, and the second argument 2 asks for the item by position. A position
    // that yields no object is left out and so does not count towards the total.
    for (int32_t position = 1; position <= count; ++position) {
        const com::Ptr<com::Dispatchable> document = com::getProperty(*documents, "Item", position, int32_t(2)).toObject();
        if (!document)
            continue;
        const int32_t key = com::getProperty(*document, "Key").toLong();
        if (!isDone(key))
            pending.push_back({key, com::getProperty(*document, "Name").toString(),
                               com::getProperty(*document, "FullPath").toString()});
    }
    return pending;
}

// The member name is passed along so that the error names the automation member the caller used,
// not this helper.
com::Ptr<com::Dispatchable> dataServicesOf(com::Dispatchable& project, const char* member) {
    const com::Ptr<com::Dispatchable> dataServices = com::callMethod(project, "DataServices").toObject();
    if (!dataServices)
        raiseModelError(modelerr::Unspecified, kClass, member, QStringLiteral("The project has no data services."));
    return dataServices;
}

// The closed state is tested first, so a closed project is reported as closed even if it was
// opened read-only.
void requireWritable(com::Dispatchable& project, const char* member) {
    const QString name = com::getProperty(project, "Name").toString();
    if (!com::getProperty(project, "IsProjectOpen").toBool())
        raiseModelError(modelerr::Unspecified, kClass, member, QStringLiteral("The project %1 is closed.").arg(name));
    if (com::getProperty(project, "IsOpenedReadOnly").toBool())
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("The project %1 is open read-only.").arg(name));
}

// Marks the document's requirements and records it as processed, in one transaction.
void convertDocument(com::Dispatchable& dataServices, int32_t documentKey) {
    com::callMethod(dataServices, "BeginTransaction");
    try {
        // A row in VLOVERFLOWTEXT takes precedence over the text in the requirement's own row;
        // without one the join gives Null and COALESCE falls back to REQUIREMENTTEXT.
        const com::SafeArray requirements = rowsOf(dataServices, withKey(
            "SELECT R.ID, COALESCE(OT.OVERFLOWTEXT, R.REQUIREMENTTEXT), R.FLAGS FROM VLREQUIREMENTS R "
            "LEFT JOIN VLOVERFLOWTEXT OT ON OT.OVERFLOWID = R.ID WHERE R.BOOKMARKDOCUMENTID = %1", documentKey));
        // The bound is read only when there are rows, because an empty result may have no usable
        // bounds.
        const int32_t column = requirements.rowCount() > 0 ? requirements.lowerBound(1) : 0;
        for (int32_t row = 0; row < requirements.rowCount(); ++row) {
            const int32_t at = requirements.lowerBound(2) + row;
            const int32_t key = integerOf(requirements.cell(column, at));
            const QString text = textOf(requirements.cell(column + 1, at));
            const int32_t flags = integerOf(requirements.cell(column + 2, at));
            // Only a missing bit is written, and the other flags are kept: 5 becomes 7, while 6
            // already has the bit and causes no update.
            if (holdsNonText(text) && !(flags & 2))
                com::callMethod(dataServices, "Execute",
                                QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = %1 WHERE ID = %2").arg(flags | 2).arg(key));
        }
        // Recorded even when no requirement needed marking. Being in the same transaction as the
        // marks, the row cannot be stored without them.
        com::callMethod(dataServices, "Execute", withKey("INSERT INTO VLDOCUMENTENTRIES (DOCUMENTID) VALUES (%1)", documentKey));
        com::callMethod(dataServices, "EndTransaction");
    } catch (...) {
        // A failing rollback is swallowed so that the caller gets the error that caused it.
        try {
            com::callMethod(dataServices, "RollbackTransaction");
        } catch (...) {
        }
        throw;
    }
}

}  // namespace

void DataConverter::setProject(com::Ptr<com::Dispatchable> project) {
    m_project = std::move(project);
}

com::Dispatchable& DataConverter::requireProject(const char* member) const {
    if (!m_project)
        raiseModelError(modelerr::Unspecified, kClass, member, QStringLiteral("No project is set."));
    return *m_project;
}

int32_t DataConverter::countDocuments() {
    com::Dispatchable& project = requireProject("CountDocuments");
    const com::Ptr<com::Dispatchable> dataServices = dataServicesOf(project, "CountDocuments");
    return int32_t(pendingDocuments(project, *dataServices).size());
}

// Cookies start at 1 and count upwards; removing a sink does not free its number for the next one.
uint32_t DataConverter::advise(com::Ptr<com::Dispatchable> sink) {
    const uint32_t cookie = m_nextCookie++;
    m_sinks.emplace(cookie, std::move(sink));
    return cookie;
}

// An unknown cookie is ignored.
void DataConverter::unadvise(uint32_t cookie) {
    m_sinks.erase(cookie);
}

// Calls each sink with a cancel flag of its own, added as the last argument and starting at False.
// One True is enough to cancel, but the remaining sinks are still called.
bool DataConverter::raise(const char* event, std::initializer_list<com::Variant> arguments) {
    bool cancel = false;
    // Works on a copy, so a sink may advise or unadvise during the event without disturbing the
    // loop, and the copied pointers keep the sinks alive until it ends.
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
    // The project stays alive for the run even when a sink sets another one.
    const com::Ptr<com::Dispatchable> held = m_project;
    com::Dispatchable& project = requireProject("ProcessDocuments");
    requireWritable(project, "ProcessDocuments");
    const com::Ptr<com::Dispatchable> dataServices = dataServicesOf(project, "ProcessDocuments");
    // The list and total are fixed before the first event, so documents added by a sink wait for
    // the next run.
    const std::vector<PendingDocument> documents = pendingDocuments(project, *dataServices);
    const int32_t total = int32_t(documents.size());
    int32_t position = 0;
    for (const PendingDocument& document : documents) {
        ++position;
        // Stopping here leaves the document untouched and still pending.
        if (raise("PreProcess", {document.name, document.path, document.key, position, total}))
            return;
        // A missing file gets no VLDOCUMENTENTRIES row, so the document is tried again in the next
        // run. It still uses up its position: with the second of three missing, Failed reports 2
        // of 3.
        if (!QFileInfo(document.path).isFile()) {
            if (raise("Failed", {document.name, document.path, document.key,
                                 QStringLiteral("The document file %1 was not found.").arg(document.path), position, total}))
                return;
            continue;
        }
        // An error here leaves the loop and ends the run without a Failed event; the documents
        // before it stay converted.
        convertDocument(*dataServices, document.key);
        // Requirement data the project read before these writes is read again.
        com::callMethod(project, "DropObjects", int32_t(1));
        // The document is already committed, so a cancel only keeps the next ones from starting.
        if (raise("Passed", {document.name, document.path, document.key, position, total}))
            return;
    }
}

const com::DispatchTable& DataConverter::dispatchTable() {
    static const auto table = modelTable<DataConverter>()
        .method("SetProject", &DataConverter::setProject)
        .method("CountDocuments", &DataConverter::countDocuments)
        .method("ProcessDocuments", &DataConverter::processDocuments)
        .method("Advise", +[](DataConverter& self, com::Ptr<com::Dispatchable> sink) {
            // The cookie travels as a signed 32-bit integer and Unadvise casts it back, so the
            // number survives the round trip.
            return int32_t(self.advise(std::move(sink)));
        })
        .method("Unadvise", +[](DataConverter& self, int32_t cookie) { self.unadvise(uint32_t(cookie)); });
    return table;
}

}  // namespace repository
