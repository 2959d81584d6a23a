#pragma once

#include "linkstoragecontract.h"
#include "toollinkstorage.h"

#include <QHash>
#include <QString>

#include <vector>

namespace plexorlinkstorage {

// The change-request side of the link storage: a link is the key of the requirement's proxy in
// a reference-list field of the change-request record, which also names its repository
// project. Link operations leave the record open for editing and touched; Commit commits it.
// Each touched record keeps the field changes this storage made, so a commit refused because
// another session committed the record meanwhile (14089) is made again from a fresh read with
// those changes, a few times, before it is given up.
class DVLinkStorageImpl final : public LinkStorageContract {
public:
    static constexpr int kCommitAttempts = 5;

    DVLinkStorageImpl();
    ~DVLinkStorageImpl() override;

    // DovrelOleServerSession: kept when the database passes the compliance test (its package
    // version kept with it); 5113 keeps the earlier one.
    void setSession(const com::Ptr<com::Dispatchable>& session);
    const com::Ptr<com::Dispatchable>& session() const { return m_session; }
    const QString& ylPackageVersion() const { return m_packageVersion; }

    // The requirement of `attrValue` linked to the record `dvId`: its proxy (found or made)
    // added to the record's list `reqListField`; the record tied to the repository project
    // `repoName` at `repoPath` in `repoField`. `proxyKeys` gains the proxy's key.
    bool createLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                    const QString& reqListField, const QString& repoField, const QString& modifyAction,
                    const QString& repoName, const QString& repoPath, QString& proxyKeys);
    // The proxy's key removed from the record's list; no proxy or no record: nothing to remove.
    bool removeLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                    const QString& reqListField, const QString& modifyAction, QString& proxyKeys);
    // The IDs of `idsToRemove` left out of the value's text (exact entries), not saved.
    void removeLinkAtSource(const com::Ptr<com::Dispatchable>& value, const QString& idsToRemove);
    bool removeBadReferences(const com::Ptr<com::Dispatchable>& attrValue, const com::Variant& stillLinked,
                             const com::Ptr<com::Dispatchable>& setup);
    bool testLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& recordId, const QString& recordType,
                  const QString& reqListField);
    bool commit(const com::Ptr<com::Dispatchable>& value);
    bool rollback(const com::Ptr<com::Dispatchable>& value);
    void unload() { m_bookkeeping.unload(); }
    const ToolLinkStorage& bookkeeping() const { return m_bookkeeping; }

    // The contract: change-request records by (type, display name).
    bool recordExist(com::Ptr<com::Dispatchable>& record, const QString& recordType, const QString& recordId) override;
    // Commits an open record; False with the tracker's error in Err when it is refused (the
    // record reverted).
    bool save(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& value, const QString& recordId,
              const QString& recordType, QString& projectGuid) override;
    bool revert(const com::Ptr<com::Dispatchable>& record) override;
    // The records that reference the requirement's proxy (its list named by the setup); Empty
    // when it has no proxy. No proxy is made.
    bool getTableRecordIDs(const com::Ptr<com::Dispatchable>& attrValue, const com::Ptr<com::Dispatchable>& setup,
                           com::Variant& table) override;
    bool removeLink2(const com::Ptr<com::Dispatchable>& attrValue, const QString& recordId,
                     const com::Ptr<com::Dispatchable>& setup, QString& proxyKeys) override;

private:
    enum class Kind { Set, Add, Remove };
    struct Change {
        Kind kind;
        QString field;
        QString value;
    };
    struct Touched {
        QString action;
        std::vector<Change> changes;
    };
    static QString keyOf(const QString& recordType, const QString& recordId);
    void requireSession(const char* member) const;
    // The repository-project record named `name`; none when missing.
    com::Ptr<com::Dispatchable> repositoryProject(const QString& name) const;
    // Ties the open record to the repository project (5114, 5115); True when its field is written.
    bool tieToProject(const com::Ptr<com::Dispatchable>& record, const QString& reqListField, const QString& repoField,
                      const QString& repoName, const QString& repoPath);
    // Applies the kept changes to a fresh read of the record, opened again; "" or the refusal.
    QString reapply(const com::Ptr<com::Dispatchable>& record, const Touched& touched) const;
    // After a failed or refused link operation: the record's edit abandoned, then opened again
    // with the changes this storage made to it before.
    void restore(const com::Ptr<com::Dispatchable>& record, const QString& key) const;

    ToolLinkStorage m_bookkeeping;
    com::Ptr<com::Dispatchable> m_session;
    QString m_packageVersion;
    QHash<QString, Touched> m_touched;
};

}  // namespace plexorlinkstorage
