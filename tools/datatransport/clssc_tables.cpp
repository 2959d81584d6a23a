// The members that give keys and replace foreign keys only: users, the project, types, their
// links and permissions, discussions, packages and resources.
#include "clssc.h"

#include "recordfields.h"

namespace datatransport {
namespace {

const QString kID = QStringLiteral("ID");
const QString kProjectId = QStringLiteral("PROJECTID");
const QString kUserGroupId = QStringLiteral("USERGROUPID");
const QString kRequirementTypeId = QStringLiteral("REQUIREMENTTYPEID");
const QString kDocumentTypeId = QStringLiteral("DOCUMENTTYPEID");
const QString kFieldId = QStringLiteral("FIELDID");
const QString kDiscussionId = QStringLiteral("DISCUSSIONID");
const QString kUserId = QStringLiteral("USERID");
const QString kRequirementId = QStringLiteral("REQUIREMENTID");
const QString kPackageId = QStringLiteral("PACKAGEID");
const QString kVersionUserId = QStringLiteral("VERSIONUSERID");

}  // namespace

// giveNewKey draws a key of the class, stores it in ID and records the old and new key as a pair
// in the map. Groups have to be copied before users and before the permission tables below, since
// those look up GroupKeyMap and an old key without a pair becomes 0. The same source group cannot
// pass twice: its second pair is refused as a duplicate.
void clsSC::vlUserGroups(RecordsetRef& oDestRS, RecordsetRef&) {
    giveNewKey(*oDestRS, kID, QStringLiteral("Group"), m_move.keyMaps.GroupKeyMap);
}

void clsSC::vlUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    giveNewKey(row, kID, QStringLiteral("User"), m_move.keyMaps.UserKeyMap);
    const QString login = QStringLiteral("LOGINNAME");
    setFieldValue(row, login, textOf(fieldValue(row, login)));
    // Needs the groups already in the map: a user of a group that was not copied gets GROUPID 0,
    // while a Null GROUPID stays Null.
    remap(row, QStringLiteral("GROUPID"), m_move.keyMaps.GroupKeyMap);
}

// Gives the project its key, which is not always a new one: a project that the destination already
// knows by its VLGUID as an external project takes over that key. The users must be copied first,
// because AUTHORID and VERSIONUSERID go through UserKeyMap.
void clsSC::vlProjects(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    // Read before ID is overwritten below; afterwards the source key could no longer be taken from
    // the row.
    const int32_t oldKey = wholeOf(fieldValue(row, kID));
    // 0 means that no external project has this VLGUID. Only then is a key drawn, so a reused key
    // leaves the last key of the class Project as it was. A reused key does not pass through
    // NextKey and is therefore entered in the journal here, if there is one.
    int32_t newKey = FindExternalProjectKey(fieldValue(row, QStringLiteral("VLGUID")));
    if (newKey == 0)
        newKey = NextKey(QStringLiteral("Project"));
    else if (m_move.journal)
        m_move.journal->recordKey(QStringLiteral("Project"), newKey);
    // The pair is added by hand because giveNewKey would always draw a key. The decimal text of
    // the old key is its lookup text: old key 5 is found under "5".
    m_move.keyMaps.ProjectKeyMap.add(oldKey, newKey, QString::number(oldKey));
    setFieldValue(row, kID, newKey);
    const QString section = QStringLiteral("Project"), key = QStringLiteral("Key");
    // The old entry is removed before the new one is written. This runs for each project row, so
    // after several projects the file names the key of the last one.
    m_move.destProjectFile->removeKey(section, key);
    m_move.destProjectFile->setValue(section, key, QString::number(newKey), {}, {});
    const QString name = QStringLiteral("NAME");
    setFieldValue(row, name, textOf(fieldValue(row, name)));
    remap(row, QStringLiteral("AUTHORID"), m_move.keyMaps.UserKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
}

// A pure link row: it has no key of its own, so nothing is drawn or recorded, and each column
// follows its own map. A group that was not copied gives 0, a Null one stays Null.
void clsSC::vlProjectUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

// Styles, permissions, fields, project links and the default type of a document type all look up
// the pairs recorded here, so this table comes before theirs.
void clsSC::vlRequirementTypes(RecordsetRef& oDestRS, RecordsetRef&) {
    giveNewKey(*oDestRS, kID, QStringLiteral("RequirementType"), m_move.keyMaps.ReqTypeKeyMap);
}

void clsSC::vlRequirementTypeStyles(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kRequirementTypeId, m_move.keyMaps.ReqTypeKeyMap);
}

void clsSC::vlRequirementTypeUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kRequirementTypeId, m_move.keyMaps.ReqTypeKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

void clsSC::vlProjectRequirementTypes(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kRequirementTypeId, m_move.keyMaps.ReqTypeKeyMap);
}

void clsSC::vlUserDefinedFields(RecordsetRef& oDestRS, RecordsetRef&) {
    giveNewKey(*oDestRS, kID, QStringLiteral("UserDefinedField"), m_move.keyMaps.FieldKeyMap);
}

void clsSC::vlUserDefinedFieldUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kFieldId, m_move.keyMaps.FieldKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

void clsSC::vlRequirementTypeFields(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kRequirementTypeId, m_move.keyMaps.ReqTypeKeyMap);
    remap(*oDestRS, QStringLiteral("USERDEFINEDFIELDID"), m_move.keyMaps.FieldKeyMap);
}

// The row's own key is in ITEMID, not in ID. FIELDID refers to a user defined field, so the fields
// must be copied before their list items.
void clsSC::vlUserDefinedListItems(RecordsetRef& oDestRS, RecordsetRef&) {
    giveNewKey(*oDestRS, QStringLiteral("ITEMID"), QStringLiteral("UserDefinedListItem"), m_move.keyMaps.ListItemKeyMap);
    remap(*oDestRS, kFieldId, m_move.keyMaps.FieldKeyMap);
}

void clsSC::vlUserDefinedListItemUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, QStringLiteral("LISTITEMID"), m_move.keyMaps.ListItemKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

void clsSC::vlDocumentTypes(RecordsetRef& oDestRS, RecordsetRef&) {
    giveNewKey(*oDestRS, kID, QStringLiteral("DocumentType"), m_move.keyMaps.DocTypeKeyMap);
    // A document type without a default holds 0 here, and 0 has no pair, so it stays 0.
    remap(*oDestRS, QStringLiteral("DEFAULTREQUIREMENTTYPE"), m_move.keyMaps.ReqTypeKeyMap);
}

void clsSC::vlDocumentTypeUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kDocumentTypeId, m_move.keyMaps.DocTypeKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

void clsSC::vlProjectDocumentTypes(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kDocumentTypeId, m_move.keyMaps.DocTypeKeyMap);
}

void clsSC::vlProjectDocuments(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, QStringLiteral("DOCUMENTID"), m_move.keyMaps.DocumentKeyMap);
}

void clsSC::vlProjectRequirements(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kRequirementId, m_move.keyMaps.RequirementKeyMap);
}

// Depends on three maps at once: requirements, fields and list items must all be copied before the
// values that join them.
void clsSC::vlUserDefinedListValues(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kRequirementId, m_move.keyMaps.RequirementKeyMap);
    remap(*oDestRS, kFieldId, m_move.keyMaps.FieldKeyMap);
    remap(*oDestRS, QStringLiteral("LISTITEMID"), m_move.keyMaps.ListItemKeyMap);
}

// Each end of a relationship is either in the moved project or in an external one. The external
// project columns are replaced first, because their new values decide how REQUIREMENTID and TOID
// are treated.
void clsSC::VlToRelationships(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    const QString from = QStringLiteral("EXTERNALPROJECTID"), to = QStringLiteral("EXTERNALPROJECTTOID");
    const int32_t fromProject = GetNewKey(m_move.keyMaps.ExtProjectKeyMap, QString::number(wholeOf(fieldValue(row, from))));
    setFieldValue(row, from, fromProject);
    const int32_t toProject = GetNewKey(m_move.keyMaps.ExtProjectKeyMap, QString::number(wholeOf(fieldValue(row, to))));
    setFieldValue(row, to, toProject);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    // A nonzero new project key means that the requirement belongs to another project, so its key
    // is left alone. With 9 mapped to 109, an end 500 in project 9 stays 500. The test is on the
    // new key: an external project without a pair gives 0, and its end is then looked up among the
    // moved requirements.
    if (fromProject == 0)
        remap(row, kRequirementId, m_move.keyMaps.RequirementKeyMap);
    if (toProject == 0)
        remap(row, QStringLiteral("TOID"), m_move.keyMaps.RequirementKeyMap);
}

void clsSC::VlDiscussions(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    // The pair is recorded before the thread links are resolved, so a discussion that is its own
    // root finds its own new key.
    giveNewKey(row, kID, QStringLiteral("Discussion"), m_move.keyMaps.DiscussionKeyMap);
    const int32_t newKey = wholeOf(fieldValue(row, kID));
    // A reply read before the discussion it names keeps the old key until the table is done.
    const auto threadLink = [&](const QString& column) {
        const QString old = textOf(fieldValue(row, column));
        const int32_t target = GetNewKey(m_move.keyMaps.DiscussionKeyMap, old);
        int32_t oldTarget = 0;
        // A link with no pair yet is noted with the row's new key, the column and the old target,
        // and the column holds 0 until the list is worked off. Text that is 0 or no number is not
        // noted, so a discussion with PARENTID 0 simply keeps 0.
        if (target == 0 && (oldTarget = old.toInt()) != 0)
            m_move.pendingThreadLinks.push_back({newKey, column, oldTarget});
        setFieldValue(row, column, target);
    };
    threadLink(QStringLiteral("PARENTID"));
    remap(row, QStringLiteral("AUTHORID"), m_move.keyMaps.UserKeyMap);
    threadLink(QStringLiteral("ROOTID"));
}

void clsSC::VlProjectDiscussions(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(*oDestRS, kDiscussionId, m_move.keyMaps.DiscussionKeyMap);
}

void clsSC::VlDiscussionGroups(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kDiscussionId, m_move.keyMaps.DiscussionKeyMap);
    remap(*oDestRS, QStringLiteral("GROUPID"), m_move.keyMaps.GroupKeyMap);
}

void clsSC::VlDiscussionUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kDiscussionId, m_move.keyMaps.DiscussionKeyMap);
    remap(*oDestRS, kUserId, m_move.keyMaps.UserKeyMap);
}

void clsSC::VlDiscussionsRead(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kDiscussionId, m_move.keyMaps.DiscussionKeyMap);
    remap(*oDestRS, kUserId, m_move.keyMaps.UserKeyMap);
}

void clsSC::VlDiscussionRequirements(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kDiscussionId, m_move.keyMaps.DiscussionKeyMap);
    remap(*oDestRS, kRequirementId, m_move.keyMaps.RequirementKeyMap);
}

// Parents must arrive before their children. Unlike the discussions there is no list of pending
// links, so a child read first would get PARENTID 0. A root package with a Null parent keeps Null.
void clsSC::VlPackages(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    giveNewKey(row, kID, QStringLiteral("Package"), m_move.keyMaps.PackageKeyMap);
    remap(row, kProjectId, m_move.keyMaps.ProjectKeyMap);
    remap(row, QStringLiteral("PARENTID"), m_move.keyMaps.PackageKeyMap);
}

// An element may leave some of its requirement, document and view columns Null; these stay Null,
// and the others follow their maps.
void clsSC::VlPackageElements(RecordsetRef& oDestRS, RecordsetRef&) {
    repository::DataRecordset& row = *oDestRS;
    remap(row, kPackageId, m_move.keyMaps.PackageKeyMap);
    remap(row, kRequirementId, m_move.keyMaps.RequirementKeyMap);
    remap(row, QStringLiteral("DOCUMENTID"), m_move.keyMaps.DocumentKeyMap);
    remap(row, QStringLiteral("VIEWID"), m_move.keyMaps.ViewKeyMap);
}

void clsSC::VlPackageUsers(RecordsetRef& oDestRS, RecordsetRef&) {
    remap(*oDestRS, kPackageId, m_move.keyMaps.PackageKeyMap);
    remap(*oDestRS, kUserGroupId, m_move.keyMaps.GroupKeyMap);
}

void clsSC::VlResources(RecordsetRef& oDestRS, RecordsetRef&) {
    // Draws a key without recording a pair: the old ID is not read, and no map leads from the old
    // resource to the new one.
    setFieldValue(*oDestRS, kID, NextKey(QStringLiteral("Resource")));
    remap(*oDestRS, kRequirementId, m_move.keyMaps.RequirementKeyMap);
}

}  // namespace datatransport
