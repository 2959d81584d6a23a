/*
 * Collects the records touched while links are edited and later saves or reverts them through one
 * bound LinkStorageContract. An implementation has to be bound before queued records can be
 * processed. Commit and rollback both take the whole queue and leave it empty, so a record is
 * handled by whichever comes first. Removing bad references works directly on the given record and
 * does not use the queue.
 */
#include "toollinkstorage.h"

#include "linkstoragemodule.h"

#include "vb/errobject.h"

#include <optional>

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "LinkStorage";

// Turns a missing binding into an object-not-set error instead of a null dereference. With an
// empty queue, commit and rollback do not get here and succeed unbound.
LinkStorageContract& required(LinkStorageContract* implementation) {
    if (!implementation)
        throw com::Error(com::kErrObjectNotSet);
    return *implementation;
}

}  // namespace

// The binding is made once. Binding the same implementation again does nothing; a different one,
// or null after a real one, raises 5108.
void ToolLinkStorage::bind(LinkStorageContract* implementation) {
    guarded(kUnit, "Let Integration", [&] {
        if (!m_implementation) {
            m_implementation = implementation;
            return;
        }
        if (m_implementation == implementation)
            return;
        raiseOwn(kUnit, "Let Integration", 5108);
    });
}

// The pointer refers into the queue and holds only until the queue changes.
RecordInfo* ToolLinkStorage::find(const QString& recordId, const QString& recordType) {
    for (RecordInfo& info : m_records) {
        if (info.recordId == recordId && info.recordType == recordType)
            return &info;
    }
    return nullptr;
}

void ToolLinkStorage::addRecordInfo(const QString& recordId, const QString& recordType) {
    addRecordInfoWithRecord(recordId, recordType, {});
}

// A record is queued once per id and type. On a repeat the first entry stays and the newly passed
// object is dropped.
void ToolLinkStorage::addRecordInfoWithRecord(const QString& recordId, const QString& recordType,
                                              com::Ptr<com::Dispatchable> record) {
    if (!find(recordId, recordType))
        m_records.push_back({recordId, recordType, std::move(record)});
}

// Null means the record does not exist, and callers skip it. A record reported as existing but not
// delivered raises 5111 under the calling member's name.
com::Ptr<com::Dispatchable> ToolLinkStorage::fetch(const RecordInfo& info, const char* member) {
    com::Ptr<com::Dispatchable> record;
    if (!required(m_implementation).recordExist(record, info.recordType, info.recordId))
        return {};
    if (!record) {
        Error error;
        error.assemble(LinkStorageModule::resource(), qualifiedName(kUnit, member), 2, 5111, QString(), QString(),
                       QString(), true);
        error.raise();
    }
    return record;
}

// Errors are swallowed for each record, so one failing revert does not stop the others or replace
// the error that commit rethrows.
void ToolLinkStorage::revertQuietly(const std::vector<RecordInfo>& records, size_t first) {
    for (size_t i = first; i < records.size(); ++i) {
        vb::ErrorGuard keep;
        try {
            if (const com::Ptr<com::Dispatchable> record = fetch(records[i], "Rollback"))
                m_implementation->revert(record);
        } catch (const com::Error&) {
        }
    }
}

bool ToolLinkStorage::commit(const com::Ptr<com::Dispatchable>& value) {
    return guarded(kUnit, "Commit", [&] {
        const std::vector<RecordInfo> records = std::exchange(m_records, {});
        bool result = true;
        for (size_t i = 0; i < records.size(); ++i) {
            try {
                const com::Ptr<com::Dispatchable> record = fetch(records[i], "Commit");
                if (!record)
                    continue;
                QString projectGuid;
                // A false result is remembered, but the remaining records are still saved.
                if (!m_implementation->save(record, value, records[i].recordId, records[i].recordType, projectGuid))
                    result = false;
            } catch (const com::Error&) {
                // Starts at the failing record: if the second of three throws, the second and
                // third are reverted and the first stays saved.
                revertQuietly(records, i);
                throw;
            }
        }
        return result;
    });
}

bool ToolLinkStorage::rollback(const com::Ptr<com::Dispatchable>&) {
    return guarded(kUnit, "Rollback", [&] {
        const std::vector<RecordInfo> records = std::exchange(m_records, {});
        std::optional<com::Error> first;
        for (const RecordInfo& info : records) {
            try {
                if (const com::Ptr<com::Dispatchable> record = fetch(info, "Rollback"))
                    m_implementation->revert(record);
            } catch (const com::Error& error) {
                // Only the first error is kept and thrown after the loop, so every record gets its
                // revert attempt.
                if (!first)
                    first = error;
            }
        }
        if (first)
            throw *first;
        return true;
    });
}

bool ToolLinkStorage::removeBadReferences(const com::Ptr<com::Dispatchable>& record, const com::Variant& stillLinked,
                                          const com::Ptr<com::Dispatchable>& setup) {
    return guarded(kUnit, "RemoveBadReferences", [&] {
        LinkStorageContract& side = required(m_implementation);
        com::Variant found;
        if (!side.getTableRecordIDs(record, setup, found))
            return false;
        if (found.isEmpty())
            return true;
        const com::SafeArray& ids = found.toArray();
        for (int32_t i = ids.lowerBound(); i <= ids.upperBound(); ++i) {
            bool listed = false;
            // An empty list means nothing is still linked, so every id found is removed. With ids
            // 1, 2, 3 found and 1, 3 still linked, only 2 is removed.
            if (!stillLinked.isEmpty()) {
                const com::SafeArray& valid = stillLinked.toArray();
                for (int32_t j = valid.lowerBound(); j <= valid.upperBound() && !listed; ++j)
                    listed = valid.get(j) == ids.get(i);
            }
            if (!listed) {
                QString projectGuid;
                side.removeLink2(record, ids.get(i).toString(), setup, projectGuid);
            }
        }
        return true;
    });
}

}  // namespace plexorlinkstorage
