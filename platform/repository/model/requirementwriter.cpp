/*
 * Saves one requirement in a single transaction and builds the in-memory record that matches the
 * result. The store method first inserts the row or updates it on condition of its version, then
 * writes the long text, attribute values, rich text and trace states, and adds a revision last. A
 * StoredRevision filled along the way gives the row and its revision the same key, version number
 * and time. Texts beyond a limit are cut in the main tables and kept whole in overflow tables. The
 * savedRecord method belongs after a successful store, because it stamps the groups it keeps with
 * the project's current write generation.
 */
#include "repository/model/requirementwriter.h"

#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirementstore.h"
#include "repository/model/rowvalues.h"
#include "repository/model/textlimit.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuetext.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

// Pads to ten digits, so that 42 becomes "0000000042" and the texts sort in number order; the
// largest int32_t, 2147483647, has exactly ten digits and still fits.
QString longTagPart(int32_t number) {
    return QStringLiteral("%1").arg(number, 10, 10, QChar(u'0'));
}

}  // namespace

// A key of 0 in the changes asks for a new requirement; another key updates that row, provided it
// still has the expected version.
StoredRevision RequirementWriter::store(const RequirementChanges& changes) {
    Database& db = m_project.database();
    Transaction transaction(db);
    StoredRevision stored;
    // The clock is read once, so that the row and its revision carry the same time.
    stored.versionDateTime = wallClockNow();
    stored.versionReason = cutToTextLimit(changes.versionReason, m_project.limits().versionReason);
    const bool isNew = changes.key == 0;
    if (isNew) {
        // Set before insertRow runs, which writes this number into the new row.
        stored.versionNumber = firstVersionNumber();
        stored.key = insertRow(changes, stored);
    } else {
        stored.key = changes.key;
        stored.versionNumber = followingVersionNumber(changes.expectedVersion);
        // Conditional on the version read: a session that saved in between (its row lock waited
        // for) leaves no row to update, so its change is never written over.
        if (!updateRow(changes, stored))
            refuseUpdate(changes);
    }
    // An unchanged text keeps its overflow row: changes.text is not looked at then.
    if (isNew || changes.textChanged)
        writeOverflowText(stored.key, changes.text, isNew);
    writeValues(stored.key, changes);
    if (changes.richText)
        writeRichText(stored.key, *changes.richText);
    // Marks TYPE 0 relationships at both ends of the requirement. The external project columns
    // must be 0 on the side compared, as a key is matched here only where it belongs to this
    // project.
    if (changes.markTracesSuspect)
        db.run(QStringLiteral(
            "UPDATE VLTORELATIONSHIPS SET STATE = 1 WHERE TYPE = 0 AND ((REQUIREMENTID = ? AND EXTERNALPROJECTID = 0) "
            "OR (TOID = ? AND EXTERNALPROJECTTOID = 0))"), {stored.key, stored.key});
    writeRevision(stored.key, changes, stored);
    transaction.commit();
    // Comes after the commit, so that a save that fails earlier does not count as a write.
    m_project.noteWrite();
    return stored;
}

// Only a refused update reads the row: to tell a deleted requirement from a stale one.
void RequirementWriter::refuseUpdate(const RequirementChanges& changes) {
    const ResultSet current = m_project.database().run(
        QStringLiteral("SELECT VERSIONNUMBER FROM VLREQUIREMENTS WHERE ID = ? AND COALESCE(DELETED, 0) = 0"), {changes.key});
    if (current.rowCount() == 0)
        raiseModelError(modelerr::ObjectDeleted, "Requirement", "Save",
                        QStringLiteral("The requirement %1 no longer exists.").arg(changes.key));
    const QString stored = current.at(0, 0).toString();
    if (stored != changes.expectedVersion)
        raiseModelError(modelerr::Stale, "Requirement", "Save",
                        QStringLiteral("The requirement was changed by another user (version %1) since it was read.").arg(stored));
    // Reached when the version read now equals the expected one although the update matched no
    // row: there is no other version to name in the message.
    raiseModelError(modelerr::Stale, "Requirement", "Save",
                    QStringLiteral("The requirement was changed by another user since it was read."));
}

// Adds the row, its project link and its package link, and returns the new key. The tag is the
// type's prefix followed by the type's next number.
int32_t RequirementWriter::insertRow(const RequirementChanges& c, const StoredRevision& stored) {
    Database& db = m_project.database();
    const int32_t key = db.nextKey(QStringLiteral("Requirement"));
    // Continues from the last number, else starts at the initial one: a last number of 41 gives
    // 42, none with an initial number of 100 gives 99 + 1 = 100, and neither gives 1.
    db.run(QStringLiteral(
        "UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = COALESCE(LASTREQNUMBER, INITIALREQNUMBER - 1, 0) + 1 WHERE ID = ?"),
        {c.typeKey});
    // Read after the increment, in the same transaction: the updated type row stays locked until
    // the commit, so two sessions cannot draw the same number. Reading first would let them.
    const int32_t number = toInt32(db.scalar(QStringLiteral("SELECT LASTREQNUMBER FROM VLREQUIREMENTTYPES WHERE ID = ?"), {c.typeKey}), 1);
    const ReqTypeDef* type = m_project.catalog()->reqType(c.typeKey);
    const QString tag = (type ? type->prefix : QString()) + QString::number(number);
    const int32_t textLimit = m_project.limits().requirementText;
    // The bookmark and document columns are NULL unless docKey is positive. OVERFLOWIND is 1 when
    // REQUIREMENTTEXT holds a cut text.
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, LASTCHILDTAG, LONGTAGNUMBER, REQUIREMENTPREFIX, "
        "REQUIREMENTNAME, REQUIREMENTTEXT, OVERFLOWIND, DELETED, BOOKMARKNAME, BOOKMARKDOCUMENTID, DOCUMENTPOSITION, "
        "LASTDOCTEXT, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, FLAGS, VLGUID) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
        {key, c.typeKey, number, longTagPart(number), tag, c.name, cutToTextLimit(c.text, textLimit),
         exceedsTextLimit(c.text, textLimit) ? 1 : 0, c.docKey > 0 ? QVariant(c.bookmark) : QVariant(),
         c.docKey > 0 ? QVariant(c.docKey) : QVariant(), c.docPosition, stored.versionNumber, c.versionLabel,
         m_project.sessionUser().key, stored.versionDateTime, stored.versionReason, c.flags, com::Guid::create().toString()});
    db.run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) VALUES (?, ?)"),
           {m_project.key(), key});
    int32_t package = c.packageKey;
    // Without a package of its own, the requirement goes to the project's root package with the
    // lowest key; if that gives no positive key either, no package link is written.
    if (package <= 0)
        package = toInt32(db.scalar(QStringLiteral("SELECT MIN(ID) FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NULL"),
                                    {m_project.key()}));
    if (package > 0)
        db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {package, key});
    return key;
}

// Returns false when no row has the key with the expected version, undeleted; the caller then
// finds out why. Bookmark, document and package are not written here.
bool RequirementWriter::updateRow(const RequirementChanges& c, const StoredRevision& stored) {
    // The version columns always; the others when they change (an indexed column written
    // unchanged still has its index entries rewritten).
    QString sets = QStringLiteral("VERSIONNUMBER = ?, VERSIONLABEL = ?, VERSIONUSERID = ?, VERSIONDATETIME = ?, VERSIONREASON = ?");
    std::vector<QVariant> values{stored.versionNumber, c.versionLabel, m_project.sessionUser().key, stored.versionDateTime,
                                 stored.versionReason};
    // The row as it was read, to compare with; when it is null, the three columns compared below
    // are all written.
    const RequirementRow* read = c.storedRow;
    // Extends the SET list and the values together, since the placeholders are bound by position.
    const auto set = [&](const char* column, QVariant value) {
        sets += QStringLiteral(", %1 = ?").arg(QLatin1String(column));
        values.push_back(std::move(value));
    };
    if (!read || c.name != read->name)
        set("REQUIREMENTNAME", c.name);
    if (!read || c.flags != read->flags)
        set("FLAGS", c.flags);
    if (!read || c.docPosition != read->docPosition)
        set("DOCUMENTPOSITION", c.docPosition);
    if (c.textChanged) {
        const int32_t limit = m_project.limits().requirementText;
        set("REQUIREMENTTEXT", cutToTextLimit(c.text, limit));
        set("OVERFLOWIND", exceedsTextLimit(c.text, limit) ? 1 : 0);
    }
    // The key and the expected version come last, after every SET value, because their
    // placeholders stand in the WHERE clause.
    values.emplace_back(c.key);
    values.emplace_back(c.expectedVersion);
    // COALESCE makes a NULL version number compare as an empty text; a plain comparison with NULL
    // would never match.
    return m_project.database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET %1 WHERE ID = ? AND COALESCE(VERSIONNUMBER, '') = ? "
                                                   "AND COALESCE(DELETED, 0) = 0").arg(sets), values)
               .rowsAffected == 1;
}

// The whole text beyond the row's limit; a new requirement has no overflow row yet.
void RequirementWriter::writeOverflowText(int32_t key, const QString& text, bool isNew) {
    Database& db = m_project.database();
    if (!exceedsTextLimit(text, m_project.limits().requirementText)) {
        // A leftover overflow row would hide the new, shorter text, because readRow prefers the
        // overflow text to the row's own.
        if (!isNew)
            db.run(QStringLiteral("DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {key});
        return;
    }
    // An existing requirement may or may not have an overflow row already, so its insert turns
    // into an update on conflict.
    db.run(isNew ? QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (?, ?)")
                 : QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (?, ?) "
                                  "ON CONFLICT (OVERFLOWID) DO UPDATE SET OVERFLOWTEXT = excluded.OVERFLOWTEXT"),
           {key, text});
}

void RequirementWriter::writeValues(int32_t key, const RequirementChanges& changes) {
    const bool isNew = changes.key == 0;
    // Tells whether the rows now stored are known: a new requirement has none, and storedValues
    // lists those of an existing one.
    const bool known = isNew || changes.storedValues;
    for (const auto& [attrKey, value] : changes.values) {
        const StoredValue* old = changes.storedValues ? changes.storedValues->find(attrKey) : nullptr;
        // An attribute missing from storedValues is compared as an empty value, so setting it to
        // empty writes nothing.
        if (changes.storedValues && valuetext::equal(old ? *old : StoredValue(), value))
            continue;
        writeValue(key, attrKey, value, old, known, isNew);
    }
}

// Removes the rows the new value no longer needs, then writes what is missing. An attribute the
// catalogue lacks is treated as text.
void RequirementWriter::writeValue(int32_t key, int32_t attrKey, const StoredValue& value, const StoredValue* old, bool known,
                                   bool isNew) {
    Database& db = m_project.database();
    const AttrDef* attr = m_project.catalog()->attr(attrKey);
    const bool list = attr && datatype::isList(attr->dataType);
    const int32_t limit = m_project.limits().fieldValue;
    const bool overflow = !list && !value.text.isEmpty() && exceedsTextLimit(value.text, limit);
    // Rows are added plainly where none can be: a new requirement's, or those just removed.
    bool plainInsert = isNew;
    // With the old value unknown, the rows in all three tables are removed, and old is cleared so
    // that every list entry is inserted below.
    if (!known) {
        db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"), {key, attrKey});
        db.run(QStringLiteral("DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? AND OVERFLOWFIELDID = ?"), {key, attrKey});
        db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"), {key, attrKey});
        plainInsert = true;
        old = nullptr;
    } else if (old) {
        if ((list || value.text.isEmpty()) && !old->text.isEmpty())
            db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"), {key, attrKey});
        // Relies on overflowRow being right in the old value: a row it fails to mention would stay
        // and be read in place of the new text.
        if (old->overflowRow && !overflow)
            db.run(QStringLiteral("DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? AND OVERFLOWFIELDID = ?"),
                   {key, attrKey});
        // Only the difference is written: from entries 3 and 5 to 5 and 8, this deletes 3, the
        // loop below inserts 8, and 5 is left untouched.
        for (int32_t item : old->listItems)
            if (std::ranges::find(value.listItems, item) == value.listItems.end())
                db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ? AND FIELDID = ? AND LISTITEMID = ?"),
                       {key, attrKey, item});
    }
    if (list) {
        for (int32_t item : value.listItems)
            if (!old || std::ranges::find(old->listItems, item) == old->listItems.end())
                db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTVALUES (REQUIREMENTID, FIELDID, LISTITEMID) VALUES (?, ?, ?)"),
                       {key, attrKey, item});
        return;
    }
    // An empty text is stored as no row at all; an earlier row was deleted above.
    if (value.text.isEmpty())
        return;
    const QString insertValue = QStringLiteral(
        "INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) VALUES (?, ?, ?, ?, ?)");
    db.run(plainInsert ? insertValue
                       : insertValue + QStringLiteral(" ON CONFLICT (REQUIREMENTID, FIELDID) DO UPDATE SET FIELDVALUE = "
                                                      "excluded.FIELDVALUE, OVERFLOWIND = excluded.OVERFLOWIND, "
                                                      "NUMERICVALUE = excluded.NUMERICVALUE"),
           {key, attrKey, cutToTextLimit(value.text, limit), overflow ? 1 : 0, attr ? valuetext::numeric(*attr, value) : 0.0});
    if (!overflow)
        return;
    const QString insertOverflow = QStringLiteral(
        "INSERT INTO VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) VALUES (?, ?, ?)");
    db.run(plainInsert ? insertOverflow
                       : insertOverflow + QStringLiteral(" ON CONFLICT (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID) DO UPDATE SET "
                                                         "OVERFLOWFIELDVALUE = excluded.OVERFLOWFIELDVALUE"),
           {key, attrKey, value.text});
}

// Replaces the stored rich text, or adds the row; an empty text stays an empty row.
void RequirementWriter::writeRichText(int32_t key, const QString& text) {
    Database& db = m_project.database();
    const QByteArray content = text.toUtf8();
    const QDateTime now = wallClockNow();
    // The update itself shows whether a row exists, so a new resource key is drawn only when one
    // must be added.
    if (db.run(QStringLiteral("UPDATE VLRESOURCES SET RESOURCEOBJ = ?, VERSIONDATETIME = ? WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"),
               {content, now, key}).rowsAffected > 0)
        return;
    db.run(QStringLiteral("INSERT INTO VLRESOURCES (ID, NAME, TYPE, REQUIREMENTID, RESOURCEOBJ, VLGUID, FLAGS, VERSIONDATETIME) "
                          "VALUES (?, 'RichText', 'RichText', ?, ?, ?, 0, ?)"),
           {db.nextKey(QStringLiteral("Resource")), key, content, com::Guid::create().toString(), now});
}

// Adds the history row for the version just stored. Its reason is revisionReason, separate from
// the versionReason kept in the requirement's row.
void RequirementWriter::writeRevision(int32_t key, const RequirementChanges& c, const StoredRevision& stored) {
    Database& db = m_project.database();
    const int32_t limit = m_project.limits().versionReason;
    const bool overflow = exceedsTextLimit(c.revisionReason, limit);
    db.run(QStringLiteral(
        "INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, "
        "VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, stored.versionNumber, c.versionLabel, m_project.sessionUser().key, stored.versionDateTime,
         cutToTextLimit(c.revisionReason, limit), c.flags, overflow ? 1 : 0});
    // OVERFLOWTYPE 1 and the version number are what readRevisions joins on to put the whole
    // reason in place of the cut one.
    if (overflow)
        db.run(QStringLiteral(
            "INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) "
            "VALUES (1, ?, ?, ?)"), {key, stored.versionNumber, c.revisionReason});
}

// Copies the record as read and applies the changes without querying the requirement again. Groups
// stamped with `generation` are still valid apart from this save, so they are brought up to date
// and stamped anew; `read` itself is not modified.
RecordPtr RequirementWriter::savedRecord(const RequirementRecord& read, const RequirementChanges& changes,
                                         const StoredRevision& stored, uint64_t generation) const {
    auto saved = std::make_shared<RequirementRecord>(read);
    const uint64_t now = m_project.writeGeneration();
    // Alone, as a record read by its key is: the batch's other records keep their own groups.
    saved->batch.reset();
    RequirementRow& row = saved->row;
    row.name = readableText(changes.name);
    if (changes.textChanged)
        row.text = readableText(changes.text);
    row.versionNumber = stored.versionNumber;
    row.versionLabel = changes.versionLabel;
    row.versionUserKey = m_project.sessionUser().key;
    row.versionDateTime = stored.versionDateTime;
    row.versionReason = stored.versionReason;
    row.flags = changes.flags;
    row.docPosition = changes.docPosition;
    // Values of another generation keep their old stamp, by which readValue recognises them as
    // outdated and starts afresh.
    if (saved->values && saved->valuesGeneration == generation) {
        std::shared_ptr<const TypeCatalog> catalog;
        for (const auto& [attrKey, value] : changes.values) {
            // An empty valueAttrs means that all values are held; otherwise it is the sorted list
            // of those that are. With 4 and 9 held, a change to 7 is skipped, as the record never
            // claimed to hold it.
            if (!saved->valueAttrs.empty() && !std::ranges::binary_search(saved->valueAttrs, attrKey))
                continue;
            // Erased rather than kept empty, as a value without rows gets no slot when it is read.
            if (value.text.isEmpty() && value.listItems.empty()) {
                saved->values->erase(attrKey);
                continue;
            }
            if (!catalog)
                catalog = m_project.catalog();
            const AttrDef* attr = catalog->attr(attrKey);
            const bool list = attr && datatype::isList(attr->dataType);
            StoredValue& held = saved->values->slot(attrKey);
            held.text = list ? QString() : readableText(value.text);
            held.listItems = value.listItems;
            // The entries take the order a fresh read would give them, whatever order the changes
            // had.
            RequirementStore::orderListItems(*catalog, attrKey, held.listItems);
            // Must agree with what writeValue stored, since a later save deletes the overflow row
            // on the strength of this flag.
            held.overflowRow = !list && exceedsTextLimit(value.text, m_project.limits().fieldValue);
        }
        saved->valuesGeneration = now;
    }
    // Marking the traces changed their STATE in the database, so the copies held here are dropped
    // then, as are those of another generation.
    if (saved->relationships && saved->relationshipsGeneration == generation && !changes.markTracesSuspect)
        saved->relationshipsGeneration = now;
    else
        saved->relationships.reset();
    if (changes.richText) {
        saved->richText = *changes.richText;
        saved->richTextGeneration = now;
    } else if (saved->richText && saved->richTextGeneration == generation) {
        saved->richTextGeneration = now;
    }
    // The save added a revision that the held list lacks.
    saved->revisions.reset();
    return saved;
}

}  // namespace repository
