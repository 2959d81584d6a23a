#pragma once

#include "movecontext.h"

#include "repository/dataservices/datarecordset.h"

#include <QString>

#include <deque>
#include <optional>

namespace datatransport {

using RecordsetRef = com::Ptr<repository::DataRecordset>;

// The table copier: one member per copied table, called with the new destination row (holding
// the source row's values) and the source row, which gives the destination row its new keys.
// Every member raises a failure again with its number, source and description unchanged.
class clsSC {
public:
    explicit clsSC(MoveContext& move) : m_move(move) {}

    using Member = void (clsSC::*)(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    // The member of a table name (without the marker), found without case; null when none.
    static Member memberFor(const QString& table);
    // Whether the table's member draws keys of the table's own from the key table.
    static bool drawsKeys(const QString& table);
    // The key class of which the table's member draws exactly one key per row; empty when it
    // draws none or not always one.
    static QString keyClassPerRow(const QString& table);
    // Draws a block of `count` keys of `keyClass` ahead by one statement, journaled and committed
    // before any row takes one; the member's next draws of that class take them in order. A
    // block that cannot be drawn is raised by the draw that would have taken its first key.
    void drawKeysAhead(const QString& keyClass, int count);
    // The keys drawn ahead and not taken yet, to be given again to rows written again.
    struct KeysAhead {
        QString keyClass;
        std::deque<int32_t> keys;
        std::optional<com::Error> failure;
    };
    KeysAhead keysAhead() const;
    void restoreKeysAhead(KeysAhead keys);
    // Calls memberFor(table); 438 when the table has no member.
    void callMember(const QString& table, RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // Keys.
    int32_t GetNewKey(const clsKeys& colKeyMap, const QString& sOriginalValue) const;
    int32_t GetOldKey(const clsKeys& colKeyMap, const QString& sNewValue) const;
    void UseProjectKey(int32_t lKey, const com::Ptr<repository::ProjectFile>& oVLS);

    // Users, project and types.
    void vlUserGroups(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjects(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirementTypes(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirementTypeStyles(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirementTypeUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectRequirementTypes(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedFields(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedFieldUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirementTypeFields(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedListItems(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedListItemUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlDocumentTypes(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlDocumentTypeUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectDocumentTypes(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // Documents, requirements and relationships.
    void vlDocuments(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectDocuments(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlDocumentHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirements(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlProjectRequirements(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedFieldValues(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlUserDefinedListValues(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void vlRequirementHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlToRelationships(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // Discussions.
    void VlDiscussions(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlProjectDiscussions(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlDiscussionGroups(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlDiscussionUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlDiscussionsRead(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlDiscussionRequirements(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // Queries and views.
    void VlQueryDefinitions(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlViews(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // Packages and resources.
    void VlPackages(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlPackageElements(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlPackageUsers(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);
    void VlResources(RecordsetRef& oDestRS, RecordsetRef& oSourceRS);

    // View property texts (public for tests of their cases).
    bool IsExternalProjectInString(const QString& properties, bool horizontal);
    // The converted text; on a failure the text unchanged, reported.
    QString ConvertViewProperties(const QString& properties);

private:
    // A key drawn ahead of the class when there is one, else a key drawn now.
    int32_t NextKey(const QString& sKeyClass);
    // One key drawn in a transaction of its own, journaled before it commits.
    int32_t drawKey(const QString& sKeyClass);
    int32_t FindExternalProjectKey(const com::Variant& vGUID);

    // Reads the old key of `column`, draws a new key of `keyClass`, records the pair in `map`
    // and writes the new key; answers the old key.
    int32_t giveNewKey(repository::DataRecordset& row, const QString& column, const QString& keyClass, clsKeys& map);
    // The column's value read as text replaced by its new key in `map` (0 when unmapped); a
    // Null names no row and stays Null.
    void remap(repository::DataRecordset& row, const QString& column, const clsKeys& map);
    // The whole reason of a history row (owner map, overflow type), cut with its overflow row.
    void historyReason(repository::DataRecordset& row, repository::DataRecordset& source, const clsKeys& ownerMap,
                       int32_t overflowType);
    // The whole version reason of a document's or requirement's own row.
    void ownVersionReason(repository::DataRecordset& row, repository::DataRecordset& source, int32_t oldKey,
                          int32_t overflowType, bool limitIncluded);
    // Writes the overflow history row of (type, owner, version) unless written already.
    void keepOverflowReason(int32_t overflowType, int32_t owner, const QString& version, const QString& reason);

    MoveContext& m_move;
    QString m_aheadClass;
    std::deque<int32_t> m_keysAhead;
    std::optional<com::Error> m_aheadFailure;
};

}  // namespace datatransport
