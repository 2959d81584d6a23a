#pragma once

#include "linkstoragecontract.h"
#include "toollinkstorage.h"

#include <QHash>
#include <QString>

#include <vector>

namespace plexorlinkstorage {

// The requirement side of the link storage: a link is an entry of the link list, the text of
// the requirement's link attribute. Repository objects are views that a re-read replaces, so a
// link operation does not rely on its attribute value object surviving until Commit: each
// touched requirement keeps the IDs this storage added and removed, in order, and Save applies
// them to the list as read at that moment, then saves; a save refused as stale (another
// session saved the requirement meanwhile) is retried from a fresh read a few times.
class YLLinkStorageImpl final : public LinkStorageContract {
public:
    static constexpr int kSaveAttempts = 5;

    YLLinkStorageImpl();
    ~YLLinkStorageImpl() override;

    // The repository project (Veltra40.Project) the requirements are in.
    void setVeltraProject(com::Ptr<com::Dispatchable> project) { m_project = std::move(project); }

    // The change-request record `record` linked to the requirement with GUID `requirementGuid`
    // in the link attribute with GUID `attrGuid`; `proxyKeys` gains the requirement proxy's key.
    bool createLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& attrGuid,
                    QString& proxyKeys);
    bool removeLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& attrGuid);
    bool testLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& attrGuid);
    // UpdateLink: the proxy of the requirement rewritten (the older generation); False when the
    // requirement is not found.
    bool updateLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& attrGuid,
                    QString& proxyKeys);
    // RemoveLinkAtSource: each ID of `idsToRemove` (split at blanks), followed by a blank and
    // `projectGuid`, deleted from the record's list the setup names; the record is validated,
    // neither committed nor touched.
    void removeLinkAtSource(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& setup,
                            const QString& idsToRemove, const QString& projectGuid);
    // Both leave nothing touched, whatever their outcome.
    bool commit(const com::Ptr<com::Dispatchable>& record);
    bool rollback(const com::Ptr<com::Dispatchable>& record);
    // RemoveBadReferences: every requirement that refers to `record` and is not in
    // `stillLinked` (all of them when it is Empty) loses the link; no project: 5109.
    bool removeBadReferences(const com::Ptr<com::Dispatchable>& record, const com::Variant& stillLinked,
                             const com::Ptr<com::Dispatchable>& setup);
    void unload() { m_bookkeeping.unload(); }
    const ToolLinkStorage& bookkeeping() const { return m_bookkeeping; }

    // The contract: the link attribute value (type = the attribute's GUID, id = the
    // requirement's GUID), freshly read.
    bool recordExist(com::Ptr<com::Dispatchable>& value, const QString& attrGuid, const QString& requirementGuid) override;
    bool save(const com::Ptr<com::Dispatchable>& value, const com::Ptr<com::Dispatchable>& record,
              const QString& requirementGuid, const QString& attrGuid, QString& proxyKeys) override;
    bool revert(const com::Ptr<com::Dispatchable>& value) override;
    // The GUIDs of the requirements of the setup's entries for this project whose link list
    // holds the record's ID as a whole entry (an array or Empty); an ID that is not this
    // database's name followed by digits finds none.
    bool getTableRecordIDs(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& setup,
                           com::Variant& table) override;
    // RemoveLink through the setup's entry that serves the requirement with GUID `id`: False
    // when there is no such requirement or entry.
    bool removeLink2(const com::Ptr<com::Dispatchable>& record, const QString& id, const com::Ptr<com::Dispatchable>& setup,
                     QString& proxyKeys) override;

private:
    struct Change {
        bool add;
        QString id;
    };
    struct Touched {
        QString databaseName;
        std::vector<Change> changes;
    };
    static QString keyOf(const QString& requirementGuid, const QString& attrGuid);
    void requireProject(const char* member) const;
    // The list text after this storage's changes of the entry.
    static QString applied(const QString& text, const Touched& touched);
    // Applies the link change to the value in memory and keeps it for Save.
    void change(const com::Ptr<com::Dispatchable>& value, const com::Ptr<com::Dispatchable>& record,
                const QString& requirementGuid, const QString& attrGuid, bool add);

    ToolLinkStorage m_bookkeeping;
    com::Ptr<com::Dispatchable> m_project;
    QHash<QString, Touched> m_touched;
};

}  // namespace plexorlinkstorage
