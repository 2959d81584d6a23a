/*
 * Moves a requirement below another parent or to the top level. One transaction covers the checks,
 * the exchange of the hierarchy row, the new number, the retagging of the whole subtree and the
 * revision with its history row. Position is encoded in the tag text, so ancestry tests and
 * descendant updates work on tag prefixes instead of walking relationship rows.
 */
#include "repository/model/hierarchy.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/model/typecatalog.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

// The tag and the long tag describe the same path: "A3.2" pairs with a long tag of two ten-digit
// blocks, so both must change together.
struct TagRow {
    int32_t key = 0;
    int32_t typeKey = 0;
    QString tag;
    QString longTag;
    int32_t lastChildTag = 0;
    QString version;
};

// Does not return, so code after a failed check may rely on the condition it tested.
[[noreturn]] void refuse(const QString& why) {
    raiseModelError(modelerr::WriteRefused, "Requirement", "AssignParent", why);
}

// Yields nothing for a deleted requirement as well as for one outside the project.
std::optional<TagRow> readTagRow(Project& project, int32_t key) {
    const ResultSet rows = project.database().run(QStringLiteral(
        "SELECT R.ID, R.REQUIREMENTTYPEID, R.REQUIREMENTPREFIX, R.LONGTAGNUMBER, R.LASTCHILDTAG, R.VERSIONNUMBER "
        "FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
        "WHERE PR.PROJECTID = ? AND R.ID = ? AND COALESCE(R.DELETED, 0) = 0"), {project.key(), key});
    if (rows.rowCount() == 0)
        return std::nullopt;
    // Values are read in the order of the SELECT list; a column added there needs its read at the
    // same place here.
    RowReader r(rows, 0);
    TagRow t;
    t.key = r.integer();
    t.typeKey = r.integer();
    t.tag = r.text();
    t.longTag = r.text();
    t.lastChildTag = r.integer();
    t.version = r.text();
    return t;
}

// Pads to ten digits, enough for the largest int32_t: 12 becomes 0000000012. The fixed width makes
// long tags sort as text in numeric order, where "10" would come before "9".
QString numberPart(int32_t n) {
    return QStringLiteral("%1").arg(n, 10, 10, QChar(u'0'));
}

}  // namespace

std::optional<RelationshipRow> Hierarchy::assignParent(int32_t childKey, int32_t parentKey) {
    Database& db = m_project.database();
    Transaction transaction(db);
    const std::optional<TagRow> child = readTagRow(m_project, childKey);
    if (!child)
        raiseModelError(modelerr::ObjectDeleted, "Requirement", "AssignParent", QStringLiteral("The requirement no longer exists."));
    std::optional<TagRow> parent;
    if (parentKey != 0) {
        if (parentKey == childKey)
            refuse(QStringLiteral("A requirement cannot be its own parent."));
        parent = readTagRow(m_project, parentKey);
        if (!parent)
            refuse(QStringLiteral("The requirement %1 is not a requirement of this project.").arg(parentKey));
        if (parent->typeKey != child->typeKey)
            refuse(QStringLiteral("The parent must be a requirement of the same type."));
        // The dot keeps siblings apart: when A1 is moved, A1.2 is refused as parent, but A12 is
        // not.
        if (parent->tag.startsWith(child->tag + u'.'))
            refuse(QStringLiteral("%1 is a descendant of %2 and cannot become its parent.").arg(parent->tag, child->tag));
    }
    // An unchanged parent ends the call before a number is used up or a revision written.
    const QVariant currentParent = db.scalar(QStringLiteral(
        "SELECT REQUIREMENTID FROM VLTORELATIONSHIPS WHERE TOID = ? AND EXTERNALPROJECTTOID = 0 AND EXTERNALPROJECTID = 0 "
        "AND TYPE = 1"), {childKey});
    if (toInt32(currentParent) == parentKey)
        return std::nullopt;

    // The old hierarchy row goes first, so the requirement does not end up with two parents.
    db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE TOID = ? AND EXTERNALPROJECTTOID = 0 AND TYPE = 1"), {childKey});
    QString newTag;
    QString newLongTag;
    int32_t number = 0;
    if (parent) {
        // The counter is only raised here, so numbers of children that moved away are not handed
        // out again. With parent A3 and a last child tag of 4, the requirement becomes A3.5.
        number = parent->lastChildTag + 1;
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET LASTCHILDTAG = ? WHERE ID = ?"), {number, parentKey});
        newTag = parent->tag + u'.' + QString::number(number);
        newLongTag = parent->longTag + numberPart(number);
    } else {
        // Raises the type's counter in the database and then reads it back. If no number was used
        // yet and the initial number is 100, the result is 99 + 1 = 100; with both columns null it
        // is 1.
        db.run(QStringLiteral(
            "UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = COALESCE(LASTREQNUMBER, INITIALREQNUMBER - 1, 0) + 1 WHERE ID = ?"),
            {child->typeKey});
        number = toInt32(db.scalar(QStringLiteral("SELECT LASTREQNUMBER FROM VLREQUIREMENTTYPES WHERE ID = ?"), {child->typeKey}), 1);
        const ReqTypeDef* type = m_project.catalog()->reqType(child->typeKey);
        newTag = (type ? type->prefix : QString()) + QString::number(number);
        newLongTag = numberPart(number);
    }

    // The descendants keep their numbers below the new tag.
    const QString oldPrefix = child->tag + u'.';
    // Matches all levels below the old tag at once. Comparing with SUBSTR instead of LIKE keeps %
    // and _ in a prefix literal. Deleted descendants are retagged too, as DELETED is not tested.
    const ResultSet descendants = db.run(QStringLiteral(
        "SELECT R.ID, R.REQUIREMENTPREFIX, R.LONGTAGNUMBER FROM VLREQUIREMENTS R "
        "JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID WHERE PR.PROJECTID = ? AND R.REQUIREMENTTYPEID = ? "
        "AND SUBSTR(R.REQUIREMENTPREFIX, 1, ?) = ?"), {m_project.key(), child->typeKey, int(oldPrefix.size()), oldPrefix});
    for (qsizetype i = 0; i < descendants.rowCount(); ++i) {
        RowReader r(descendants, i);
        const int32_t key = r.integer();
        const QString tag = r.text();
        const QString longTag = r.text();
        // Only the leading part is exchanged: when A1 becomes A3.5, A1.2.1 becomes A3.5.2.1.
        // Descendants get no revision of their own.
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTPREFIX = ?, LONGTAGNUMBER = ? WHERE ID = ?"),
               {newTag + tag.mid(child->tag.size()), newLongTag + longTag.mid(child->longTag.size()), key});
    }

    const QString version = followingVersionNumber(child->version);
    const QString reason = QStringLiteral("Reparented. The tag was changed from %1 to %2.\r\n").arg(child->tag, newTag);
    // Taken once, so the requirement and its history row carry the same time.
    const QDateTime now = wallClockNow();
    const int32_t user = m_project.sessionUser().key;
    db.run(QStringLiteral(
        "UPDATE VLREQUIREMENTS SET TAG = ?, REQUIREMENTPREFIX = ?, LONGTAGNUMBER = ?, VERSIONNUMBER = ?, VERSIONUSERID = ?, "
        "VERSIONDATETIME = ?, VERSIONREASON = ? WHERE ID = ?"),
        {number, newTag, newLongTag, version, user, now, reason, childKey});
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, "
        "FLAGS, OVERFLOWIND) VALUES (?, ?, '', ?, ?, ?, 0, 0)"), {childKey, version, user, now, reason});

    std::optional<RelationshipRow> created;
    if (parent) {
        // The literals for type and version must agree with kHierarchyRelationship and
        // firstVersionNumber(), which fill the returned row below.
        const QVariant id = db.scalar(QStringLiteral(
            "INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE, STATE, "
            "VERSIONNUMBER, VERSIONUSERID) VALUES (?, ?, 0, 0, 1, 0, '1.0000', ?) RETURNING ID"), {parentKey, childKey, user});
        RelationshipRow row;
        row.id = toInt32(id);
        row.fromKey = parentKey;
        row.toKey = childKey;
        row.type = kHierarchyRelationship;
        row.versionNumber = firstVersionNumber();
        created = row;
    }
    transaction.commit();
    // Comes after the commit, so a failed commit is not noted as a write.
    m_project.noteWrite();
    return created;
}

}  // namespace repository
