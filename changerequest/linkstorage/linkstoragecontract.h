#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

namespace plexorlinkstorage {

// What the record bookkeeping calls back into: the side's own fetch, save and revert of one
// record, the records of this side that refer to a record of the other side, and the removal
// of one link through a setup. Implemented by the requirement side and the change-request side.
class LinkStorageContract {
public:
    virtual ~LinkStorageContract() = default;

    // Fetches the record named by (type, id) into `record`; True when it exists.
    virtual bool recordExist(com::Ptr<com::Dispatchable>& record, const QString& type, const QString& id) = 0;
    virtual bool save(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& value,
                      const QString& id, const QString& type, QString& projectGuid) = 0;
    virtual bool revert(const com::Ptr<com::Dispatchable>& record) = 0;
    // The identifiers of this side's records that refer to `record`: an array of texts or Empty.
    virtual bool getTableRecordIDs(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& setup,
                                   com::Variant& table) = 0;
    virtual bool removeLink2(const com::Ptr<com::Dispatchable>& record, const QString& id,
                             const com::Ptr<com::Dispatchable>& setup, QString& projectGuid) = 0;
};

}  // namespace plexorlinkstorage
