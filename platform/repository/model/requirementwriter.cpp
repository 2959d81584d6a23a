#include "repository/model/requirementwriter.h"

#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/model/textlimit.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuetext.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

QString longTagPart(int32_t number) {
    return QStringLiteral("%1").arg(number, 10, 10, QChar(u'0'));
}

}  // namespace

int32_t RequirementWriter::store(const RequirementChanges& changes) {
    Database& db = m_project.database();
    Transaction transaction(db);
    int32_t key = changes.key;
    QString version;
    if (key == 0) {
        version = firstVersionNumber();
        key = insertRow(changes, version);
    } else {
        const ResultSet current = db.run(QStringLiteral("SELECT VERSIONNUMBER FROM VLREQUIREMENTS WHERE ID = ? AND COALESCE(DELETED, 0) = 0"), {key});
        if (current.rowCount() == 0)
            raiseModelError(modelerr::ObjectDeleted, "Requirement", "Save",
                            QStringLiteral("The requirement %1 no longer exists.").arg(key));
        const QString stored = current.at(0, 0).toString();
        if (stored != changes.expectedVersion)
            raiseModelError(modelerr::Stale, "Requirement", "Save",
                            QStringLiteral("The requirement was changed by another user (version %1) since it was read.").arg(stored));
        version = followingVersionNumber(stored);
        // Conditional on the version read: a session that saved in between (its row lock waited
        // for) leaves no row to update, so its change is never written over.
        if (!updateRow(changes, version, stored))
            raiseModelError(modelerr::Stale, "Requirement", "Save",
                            QStringLiteral("The requirement was changed by another user since it was read."));
    }
    if (changes.textChanged || changes.key == 0)
        writeText(key, changes.text);
    for (const auto& [attrKey, value] : changes.values)
        writeValue(key, attrKey, value);
    if (changes.richText)
        writeRichText(key, *changes.richText);
    if (changes.markTracesSuspect)
        db.run(QStringLiteral(
            "UPDATE VLTORELATIONSHIPS SET STATE = 1 WHERE TYPE = 0 AND ((REQUIREMENTID = ? AND EXTERNALPROJECTID = 0) "
            "OR (TOID = ? AND EXTERNALPROJECTTOID = 0))"), {key, key});
    writeRevision(key, changes, version);
    transaction.commit();
    m_project.noteWrite();
    return key;
}

int32_t RequirementWriter::insertRow(const RequirementChanges& c, const QString& version) {
    Database& db = m_project.database();
    const int32_t key = db.nextKey(QStringLiteral("Requirement"));
    db.run(QStringLiteral(
        "UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = COALESCE(LASTREQNUMBER, INITIALREQNUMBER - 1, 0) + 1 WHERE ID = ?"),
        {c.typeKey});
    const int32_t number = toInt32(db.scalar(QStringLiteral("SELECT LASTREQNUMBER FROM VLREQUIREMENTTYPES WHERE ID = ?"), {c.typeKey}), 1);
    const ReqTypeDef* type = m_project.catalog()->reqType(c.typeKey);
    const QString tag = (type ? type->prefix : QString()) + QString::number(number);
    const SessionUser& user = m_project.sessionUser();
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, LASTCHILDTAG, LONGTAGNUMBER, REQUIREMENTPREFIX, "
        "REQUIREMENTNAME, REQUIREMENTTEXT, OVERFLOWIND, DELETED, BOOKMARKNAME, BOOKMARKDOCUMENTID, DOCUMENTPOSITION, "
        "LASTDOCTEXT, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, FLAGS, VLGUID) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, '', 0, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
        {key, c.typeKey, number, longTagPart(number), tag, c.name,
         c.docKey > 0 ? QVariant(c.bookmark) : QVariant(), c.docKey > 0 ? QVariant(c.docKey) : QVariant(), c.docPosition, version, c.versionLabel, user.key, wallClockNow(),
         cutToTextLimit(c.versionReason, m_project.limits().versionReason), c.flags, com::Guid::create().toString()});
    db.run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) VALUES (?, ?)"),
           {m_project.key(), key});
    int32_t package = c.packageKey;
    if (package <= 0)
        package = toInt32(db.scalar(QStringLiteral("SELECT MIN(ID) FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NULL"),
                                    {m_project.key()}));
    if (package > 0)
        db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {package, key});
    return key;
}

bool RequirementWriter::updateRow(const RequirementChanges& c, const QString& version, const QString& readVersion) {
    return m_project.database().run(QStringLiteral(
        "UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, VERSIONNUMBER = ?, VERSIONLABEL = ?, VERSIONUSERID = ?, "
        "VERSIONDATETIME = ?, VERSIONREASON = ?, FLAGS = ?, DOCUMENTPOSITION = ? WHERE ID = ? AND COALESCE(VERSIONNUMBER, '') = ?"),
        {c.name, version, c.versionLabel, m_project.sessionUser().key, wallClockNow(),
         cutToTextLimit(c.versionReason, m_project.limits().versionReason), c.flags, c.docPosition, c.key, readVersion})
               .rowsAffected == 1;
}

void RequirementWriter::writeText(int32_t key, const QString& text) {
    Database& db = m_project.database();
    const int32_t limit = m_project.limits().requirementText;
    const bool overflow = exceedsTextLimit(text, limit);
    db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = ?, OVERFLOWIND = ? WHERE ID = ?"),
           {cutToTextLimit(text, limit), overflow ? 1 : 0, key});
    db.run(QStringLiteral("DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {key});
    if (overflow)
        db.run(QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (?, ?)"), {key, text});
}

void RequirementWriter::writeValue(int32_t key, int32_t attrKey, const StoredValue& value) {
    Database& db = m_project.database();
    const AttrDef* attr = m_project.catalog()->attr(attrKey);
    db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"), {key, attrKey});
    db.run(QStringLiteral("DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? AND OVERFLOWFIELDID = ?"), {key, attrKey});
    db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"), {key, attrKey});
    if (attr && datatype::isList(attr->dataType)) {
        for (int32_t item : value.listItems)
            db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTVALUES (REQUIREMENTID, FIELDID, LISTITEMID) VALUES (?, ?, ?)"),
                   {key, attrKey, item});
        return;
    }
    if (value.text.isEmpty())
        return;
    const int32_t limit = m_project.limits().fieldValue;
    const bool overflow = exceedsTextLimit(value.text, limit);
    db.run(QStringLiteral(
        "INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) VALUES (?, ?, ?, ?, ?)"),
        {key, attrKey, cutToTextLimit(value.text, limit), overflow ? 1 : 0, attr ? valuetext::numeric(*attr, value) : 0.0});
    if (overflow)
        db.run(QStringLiteral(
            "INSERT INTO VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) VALUES (?, ?, ?)"),
            {key, attrKey, value.text});
}

// Replaces the stored rich text, or adds the row; an empty text stays an empty row.
void RequirementWriter::writeRichText(int32_t key, const QString& text) {
    Database& db = m_project.database();
    const QByteArray content = text.toUtf8();
    const QDateTime now = wallClockNow();
    if (db.run(QStringLiteral("UPDATE VLRESOURCES SET RESOURCEOBJ = ?, VERSIONDATETIME = ? WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"),
               {content, now, key}).rowsAffected > 0)
        return;
    db.run(QStringLiteral("INSERT INTO VLRESOURCES (ID, NAME, TYPE, REQUIREMENTID, RESOURCEOBJ, VLGUID, FLAGS, VERSIONDATETIME) "
                          "VALUES (?, 'RichText', 'RichText', ?, ?, ?, 0, ?)"),
           {db.nextKey(QStringLiteral("Resource")), key, content, com::Guid::create().toString(), now});
}

void RequirementWriter::writeRevision(int32_t key, const RequirementChanges& c, const QString& version) {
    Database& db = m_project.database();
    const int32_t limit = m_project.limits().versionReason;
    const bool overflow = exceedsTextLimit(c.revisionReason, limit);
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, "
        "VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, version, c.versionLabel, m_project.sessionUser().key, wallClockNow(), cutToTextLimit(c.revisionReason, limit), c.flags,
         overflow ? 1 : 0});
    if (overflow)
        db.run(QStringLiteral(
            "INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) "
            "VALUES (1, ?, ?, ?)"), {key, version, c.revisionReason});
}

}  // namespace repository
