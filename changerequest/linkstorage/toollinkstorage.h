#pragma once

#include "linkstoragecontract.h"

#include <QString>

#include <vector>

namespace plexorlinkstorage {

// One touched record: its id and type (the key, compared exactly) and, on the change-request
// side, the record object.
struct RecordInfo {
    QString recordId;
    QString recordType;
    com::Ptr<com::Dispatchable> record;
};

// The record bookkeeping of one side: the records a link operation changed, in the order they
// were touched, and the generic Commit, Rollback and RemoveBadReferences that work through
// them with the side's own members. Every touched record ends saved or reverted: after a
// failure in Commit the failed record and the ones after it are reverted, then the failure is
// raised; Rollback reverts all of them and raises the first failure afterwards.
class ToolLinkStorage {
public:
    // The side the bookkeeping calls back into (the "ToolLinkStorage" property): none is kept
    // at first; the same one again changes nothing; another one raises 5108.
    void bind(LinkStorageContract* implementation);
    LinkStorageContract* implementation() const { return m_implementation; }
    // Drops the side (Unload).
    void unload() { m_implementation = nullptr; }

    void addRecordInfo(const QString& recordId, const QString& recordType);
    // As addRecordInfo, keeping `record` with a new entry; an existing entry is not changed.
    void addRecordInfoWithRecord(const QString& recordId, const QString& recordType, com::Ptr<com::Dispatchable> record);
    const std::vector<RecordInfo>& recordInfos() const { return m_records; }

    // Saves every touched record that still exists; False when a save answered False. The list
    // is empty afterwards, also after a failure.
    bool commit(const com::Ptr<com::Dispatchable>& value);
    // Reverts every touched record that still exists; the list is empty afterwards.
    bool rollback(const com::Ptr<com::Dispatchable>& value);
    // Removes the link from every record of this side that refers to `record` and is not in
    // `stillLinked` (all of them when it is Empty).
    bool removeBadReferences(const com::Ptr<com::Dispatchable>& record, const com::Variant& stillLinked,
                             const com::Ptr<com::Dispatchable>& setup);

private:
    RecordInfo* find(const QString& recordId, const QString& recordType);
    // The record of `info` as the side fetches it; none when it no longer exists. Exists
    // without an object: 5111 under `member`.
    com::Ptr<com::Dispatchable> fetch(const RecordInfo& info, const char* member);
    // Reverts the records from `first` on; their failures are not reported.
    void revertQuietly(const std::vector<RecordInfo>& records, size_t first);

    LinkStorageContract* m_implementation = nullptr;  // not owned: the side owns its bookkeeping
    std::vector<RecordInfo> m_records;
};

}  // namespace plexorlinkstorage
