#pragma once

#include "typelib.h"

#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

class Setup;

// What each tool implementation provides to the link engine: the members that know one side's
// objects. The value is the object the user works on (a link attribute value or a change-request
// record); record IDs are the other side's. Arguments the engine reads back are references.
class ToolContract {
public:
    virtual ~ToolContract() = default;

    // The record ID made from the prefix and a number part.
    virtual QString idFormat(const QString& prefix, const QString& value) = 0;
    // Whether the other side's record already refers back to the value.
    virtual bool testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                          const QString& recordId) = 0;
    // Whether the other side's record exists; `record` receives it.
    virtual bool recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                             QString& projectGuid) = 0;
    virtual bool removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                                     const com::Variant& table) = 0;
    // The prefix of the other side's record IDs.
    virtual QString getPrefix() = 0;
    // The other side's record now refers back to the value.
    virtual bool createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                            QString& repoName, QString& repoPath, QString& projectGuid) = 0;
    // The other side's record no longer refers to the value.
    virtual bool removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                            QString& projectGuid) = 0;
    virtual void logoff() = 0;
    // Takes the IDs (joined by the separator) off the value's own list.
    virtual void removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup,
                                    const QString& idsToRemove, QString& projectGuid) = 0;
    // OK with `returnValue` the chosen IDs, Cancel, Error, or Empty when no dialog could be shown;
    // may add IDs to `error` that are to be taken off the value's own list.
    virtual Returns dialogAssociate(const com::Variant& value, const com::Ptr<Setup>& setup,
                                    const com::Variant& tableBefore, int32_t hwnd, int32_t top, int32_t left,
                                    QString& returnValue, QString& error) = 0;
    virtual void commit(const com::Variant& value) = 0;
    virtual void rollback(const com::Variant& value) = 0;
    // Logged on to both sides with the setup loaded; may fill the project name and path.
    virtual bool logon(const com::Variant& value, const QString& attributeName, const com::Ptr<Setup>& setup,
                       QString& projectName, QString& path, QString& userName, QString& password) = 0;
    virtual PropertiesResult dialogProperties(const com::Variant& value, const com::Ptr<Setup>& setup,
                                              const QString& recordId, QString& projectGuid, QString& error) = 0;
    virtual bool doRefresh(const com::Variant& value, const QString& listDbIds, const QString& listId,
                           const com::Ptr<Setup>& setup, QString& listDbIdsToRemove, QString& error) = 0;
};

}  // namespace plexorintegration
