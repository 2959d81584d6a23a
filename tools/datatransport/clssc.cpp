/*
 * Finds the copier member for a table, supplies the new keys its rows need and translates old keys
 * through the key maps. Keys come from the destination's key table, either one at a time or from a
 * block drawn ahead for one key class, and each draw is journaled inside its transaction before
 * the commit. NextKey chooses between the two sources, giveNewKey records each pair in a map, and
 * remap later uses such maps to rewrite references. A referenced row must therefore have its pair
 * in the map before a row pointing to it is remapped.
 */
#include "clssc.h"

#include "modprojectmove.h"
#include "recordfields.h"

#include "repository/database/errors.h"
#include "repository/database/recordset.h"

#include "com/error.h"

#include <QHash>

namespace datatransport {
namespace {

using repository::DataRecordset;

// Raised by callMember for a table that has no member.
constexpr int32_t kObjectDoesNotSupport = 438;
// One row for each KEYCLASS, with the last key given out in LASTKEY.
const QString kKeys = QStringLiteral("VLKEYS");
const QString kProjectClass = QStringLiteral("Project");

// Spaces around the number are accepted, so " 12 " reads as 12. An empty text, "12.5" or a number
// beyond 32 bits answers false.
bool readsAsWhole(const QString& text, int32_t& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// The defaults are also the answer for an unknown table: no member, no keys drawn and no class.
struct TableMember {
    clsSC::Member member = nullptr;
    bool drawsKeys = false;  // the member draws a key of the table's own
    QString keyClassPerRow;  // ... exactly one of this class for every row
};

// Built once on first use. The names must be in upper case, because the lookups convert the name
// asked for to upper case. VLPROJECTS and VLPACKAGES draw keys but name no class, as they do not
// promise exactly one key of one class for every row.
const QHash<QString, TableMember>& tableMembers() {
    static const QHash<QString, TableMember> members = {
        {QStringLiteral("VLUSERGROUPS"), {&clsSC::vlUserGroups, true, QStringLiteral("Group")}},
        {QStringLiteral("VLUSERS"), {&clsSC::vlUsers, true, QStringLiteral("User")}},
        {QStringLiteral("VLPROJECTS"), {&clsSC::vlProjects, true, {}}},
        {QStringLiteral("VLPROJECTUSERS"), {&clsSC::vlProjectUsers, false, {}}},
        {QStringLiteral("VLPROJECTHISTORY"), {&clsSC::vlProjectHistory, false, {}}},
        {QStringLiteral("VLREQUIREMENTTYPES"), {&clsSC::vlRequirementTypes, true, QStringLiteral("RequirementType")}},
        {QStringLiteral("VLREQUIREMENTTYPESTYLES"), {&clsSC::vlRequirementTypeStyles, false, {}}},
        {QStringLiteral("VLREQUIREMENTTYPEUSERS"), {&clsSC::vlRequirementTypeUsers, false, {}}},
        {QStringLiteral("VLPROJECTREQUIREMENTTYPES"), {&clsSC::vlProjectRequirementTypes, false, {}}},
        {QStringLiteral("VLUSERDEFINEDFIELDS"), {&clsSC::vlUserDefinedFields, true, QStringLiteral("UserDefinedField")}},
        {QStringLiteral("VLUSERDEFINEDFIELDUSERS"), {&clsSC::vlUserDefinedFieldUsers, false, {}}},
        {QStringLiteral("VLREQUIREMENTTYPEFIELDS"), {&clsSC::vlRequirementTypeFields, false, {}}},
        {QStringLiteral("VLUSERDEFINEDLISTITEMS"), {&clsSC::vlUserDefinedListItems, true, QStringLiteral("UserDefinedListItem")}},
        {QStringLiteral("VLUSERDEFINEDLISTITEMUSERS"), {&clsSC::vlUserDefinedListItemUsers, false, {}}},
        {QStringLiteral("VLDOCUMENTTYPES"), {&clsSC::vlDocumentTypes, true, QStringLiteral("DocumentType")}},
        {QStringLiteral("VLDOCUMENTTYPEUSERS"), {&clsSC::vlDocumentTypeUsers, false, {}}},
        {QStringLiteral("VLPROJECTDOCUMENTTYPES"), {&clsSC::vlProjectDocumentTypes, false, {}}},
        {QStringLiteral("VLDOCUMENTS"), {&clsSC::vlDocuments, true, QStringLiteral("Document")}},
        {QStringLiteral("VLPROJECTDOCUMENTS"), {&clsSC::vlProjectDocuments, false, {}}},
        {QStringLiteral("VLDOCUMENTHISTORY"), {&clsSC::vlDocumentHistory, false, {}}},
        {QStringLiteral("VLREQUIREMENTS"), {&clsSC::vlRequirements, true, QStringLiteral("Requirement")}},
        {QStringLiteral("VLPROJECTREQUIREMENTS"), {&clsSC::vlProjectRequirements, false, {}}},
        {QStringLiteral("VLUSERDEFINEDFIELDVALUES"), {&clsSC::vlUserDefinedFieldValues, false, {}}},
        {QStringLiteral("VLUSERDEFINEDLISTVALUES"), {&clsSC::vlUserDefinedListValues, false, {}}},
        {QStringLiteral("VLREQUIREMENTHISTORY"), {&clsSC::vlRequirementHistory, false, {}}},
        {QStringLiteral("VLTORELATIONSHIPS"), {&clsSC::VlToRelationships, false, {}}},
        {QStringLiteral("VLDISCUSSIONS"), {&clsSC::VlDiscussions, true, QStringLiteral("Discussion")}},
        {QStringLiteral("VLPROJECTDISCUSSIONS"), {&clsSC::VlProjectDiscussions, false, {}}},
        {QStringLiteral("VLDISCUSSIONGROUPS"), {&clsSC::VlDiscussionGroups, false, {}}},
        {QStringLiteral("VLDISCUSSIONUSERS"), {&clsSC::VlDiscussionUsers, false, {}}},
        {QStringLiteral("VLDISCUSSIONSREAD"), {&clsSC::VlDiscussionsRead, false, {}}},
        {QStringLiteral("VLDISCUSSIONREQUIREMENTS"), {&clsSC::VlDiscussionRequirements, false, {}}},
        {QStringLiteral("VLQUERYDEFINITIONS"), {&clsSC::VlQueryDefinitions, true, QStringLiteral("Query")}},
        {QStringLiteral("VLVIEWS"), {&clsSC::VlViews, true, QStringLiteral("View")}},
        {QStringLiteral("VLPACKAGES"), {&clsSC::VlPackages, true, {}}},
        {QStringLiteral("VLPACKAGEELEMENTS"), {&clsSC::VlPackageElements, false, {}}},
        {QStringLiteral("VLPACKAGEUSERS"), {&clsSC::VlPackageUsers, false, {}}},
        {QStringLiteral("VLRESOURCES"), {&clsSC::VlResources, true, QStringLiteral("Resource")}},
    };
    return members;
}

}  // namespace

clsSC::Member clsSC::memberFor(const QString& table) {
    return tableMembers().value(table.toUpper()).member;
}

bool clsSC::drawsKeys(const QString& table) {
    return tableMembers().value(table.toUpper()).drawsKeys;
}

QString clsSC::keyClassPerRow(const QString& table) {
    return tableMembers().value(table.toUpper()).keyClassPerRow;
}

void clsSC::drawKeysAhead(const QString& keyClass, int count) {
    // Only one class is held at a time. Keys of the former class not yet taken are dropped, and as
    // their block was committed they are not handed out from here again. For the same class the
    // new block is added behind the keys still waiting.
    if (keyClass != m_aheadClass) {
        m_aheadClass = keyClass;
        m_keysAhead.clear();
        m_aheadFailure.reset();
    }
    // A failure not yet raised blocks further blocks, so it reaches the draw it belongs to before
    // anything more is drawn.
    if (count < 1 || m_aheadFailure)
        return;
    repository::DataServices& data = *m_move.destData;
    try {
        // Begun outside the inner try, so that a transaction that could not be started is not
        // rolled back.
        data.beginTransaction();
        try {
            const int32_t last = data.getNextKeys(modProjectMove::markedTable(kKeys), QStringLiteral("KEYCLASS"), keyClass,
                                                  QStringLiteral("LASTKEY"), count);
            // The call answers the last key of the block: with 120 for a count of 20, the block is
            // 101 to 120.
            const int32_t first = last - count + 1;
            if (m_move.journal)
                m_move.journal->recordKeys(keyClass, first, last);
            data.endTransaction();
            // Queued only after the commit, so a block that was rolled back never hands out a key.
            for (int32_t key = first; key <= last; ++key)
                m_keysAhead.push_back(key);
        } catch (const com::Error&) {
            data.rollbackTransaction();
            throw;
        }
    } catch (const com::Error& e) {
        // Kept instead of raised, so that the failure is met by the row that needed the key and
        // not by the caller preparing the block.
        m_aheadFailure = e;
    }
}

// The member may replace both references, as they are passed on by reference.
void clsSC::callMember(const QString& table, RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    const Member member = memberFor(table);
    if (!member)
        throw com::Error(kObjectDoesNotSupport, QStringLiteral("clsSC"),
                         QStringLiteral("The copier has no member for the table %1.").arg(table));
    (this->*member)(oDestRS, oSourceRS);
}

clsSC::KeysAhead clsSC::keysAhead() const { return {m_aheadClass, m_keysAhead, m_aheadFailure}; }

// Class, keys and failure are replaced together, because the keys and the failure have meaning
// only for that class.
void clsSC::restoreKeysAhead(KeysAhead keys) {
    m_aheadClass = std::move(keys.keyClass);
    m_keysAhead = std::move(keys.keys);
    m_aheadFailure = std::move(keys.failure);
}

// Answers 0 both for a text that is no whole number and for a key without a mapping, so callers
// cannot tell the two apart.
int32_t clsSC::GetNewKey(const clsKeys& colKeyMap, const QString& sOriginalValue) const {
    int32_t ignored = 0;
    if (!readsAsWhole(sOriginalValue, ignored))
        return 0;
    return colKeyMap.newKeyFor(sOriginalValue).value_or(0);
}

// The reverse of GetNewKey. When several old keys share the new key, the one mapped first is
// answered, and 0 when there is none.
int32_t clsSC::GetOldKey(const clsKeys& colKeyMap, const QString& sNewValue) const {
    int32_t newKey = 0;
    if (!readsAsWhole(sNewValue, newKey))
        return 0;
    return colKeyMap.firstOldKeyFor(newKey).value_or(0);
}

// Raises the Project counter in the database of the given project file to at least `lKey`, over a
// connection of its own. A failure is reported to the move and not raised, so the caller
// continues.
void clsSC::UseProjectKey(int32_t lKey, const com::Ptr<repository::ProjectFile>& oVLS) {
    try {
        const QString connection = modProjectMove::BuildConnectString(m_move, oVLS);
        const com::Ptr<repository::DataServices> data = modProjectMove::CreateDataService(m_move);
        if (!data)
            throw com::Error(repository::dberr::Unspecified, QStringLiteral("clsSC"),
                             QStringLiteral("No data-service object could be made."));
        // A database that does not open ends the call without a report from here.
        if (!data->openDatabase(connection))
            return;
        // Closes the database on every way out from here. Being declared before the transaction,
        // it is destroyed after it, so the connection is still open when the transaction ends.
        struct Closer {
            repository::DataServices& data;
            ~Closer() { data.closeDatabase(); }
        } closer{*data};
        // Read and raise in one transaction, so that a key drawn meanwhile is never lowered.
        repository::Database& database = *data->database();
        repository::Transaction transaction(database);
        const QVariant lastKey = database.scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = ?"), {kProjectClass});
        // A missing counter row is a failure; it is not created here.
        if (!lastKey.isValid())
            throw repository::DbError(repository::dberr::NoCurrentRow,
                                      QStringLiteral("The key table has no row of the class Project."));
        // The counter only goes up: with `lKey` 50, a LASTKEY of 40 becomes 50 and one of 60
        // stays. The condition is repeated in the statement so that the update itself cannot lower
        // it.
        if (lastKey.toInt() < lKey)
            database.run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = ? AND LASTKEY < ?"),
                         {lKey, kProjectClass, lKey});
        transaction.commit();
    } catch (const com::Error& e) {
        modProjectMove::ReportError(m_move, QStringLiteral("UseProjectKey"), e);
    }
}

// A class other than the one drawn ahead goes straight to a single draw and leaves the block
// untouched.
int32_t clsSC::NextKey(const QString& sKeyClass) {
    if (sKeyClass == m_aheadClass) {
        // Waiting keys are used up before a kept failure is looked at, since they come from an
        // earlier block that was committed.
        if (!m_keysAhead.empty()) {
            const int32_t key = m_keysAhead.front();
            m_keysAhead.pop_front();
            return key;
        }
        if (m_aheadFailure) {
            // Copied and cleared before it is raised, so it is raised once and the next draw of
            // the class tries the key table again.
            const com::Error failure = *m_aheadFailure;
            m_aheadFailure.reset();
            throw failure;
        }
    }
    return drawKey(sKeyClass);
}

// Costs a transaction for each key, which is what a block drawn ahead avoids.
int32_t clsSC::drawKey(const QString& sKeyClass) {
    repository::DataServices& data = *m_move.destData;
    data.beginTransaction();
    try {
        const int32_t key = data.getNextKey(modProjectMove::markedTable(kKeys), QStringLiteral("KEYCLASS"), sKeyClass,
                                            QStringLiteral("LASTKEY"), 0, 0, false);
        // Journaled before the commit, so a failure to record the key also undoes the draw and no
        // committed key is left out of the journal.
        if (m_move.journal)
            m_move.journal->recordKey(sKeyClass, key);
        data.endTransaction();
        return key;
    } catch (const com::Error&) {
        data.rollbackTransaction();
        throw;
    }
}

// Answers the destination's key for an external project with this GUID, or 0 when there is none or
// the query fails, so a failed lookup looks like an absent project. If several rows match, the
// last one read wins.
int32_t clsSC::FindExternalProjectKey(const com::Variant& vGUID) {
    try {
        const auto rows = repository::Recordset::open(m_move.destData->database(),
                                                      QStringLiteral("SELECT ID FROM VLEXTERNALPROJECTS WHERE VLGUID = ?"),
                                                      false, std::vector<QVariant>{QVariant(textOf(vGUID))});
        int32_t key = 0;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            key = rows->value(0).toInt();
        return key;
    } catch (const com::Error&) {
        return 0;
    }
}

// With 12 in the column and 340 as the next key, the map gets 12 to 340, the column becomes 340
// and 12 is returned. The old key must be read first, as the column is overwritten. An old key
// already in the map raises before the row is changed, though its new key has been drawn by then.
int32_t clsSC::giveNewKey(DataRecordset& row, const QString& column, const QString& keyClass, clsKeys& map) {
    const int32_t oldKey = wholeOf(fieldValue(row, column));
    const int32_t newKey = NextKey(keyClass);
    map.add(oldKey, newKey, QString::number(oldKey));
    setFieldValue(row, column, newKey);
    return oldKey;
}

void clsSC::remap(DataRecordset& row, const QString& column, const clsKeys& map) {
    repository::Recordset& rows = row.rows();
    const int field = rows.requireField(column);
    const com::Variant& old = rows.cell(field);
    if (old.isNull())
        return;
    // A whole number's text is its decimal text, which is the key it is found by.
    const com::VarType type = old.type();
    // These types are looked up directly by number, which spares making and parsing a text for
    // each cell. Other types go through their text, and one that is no whole number becomes 0.
    const bool whole = type == com::VarType::Long || type == com::VarType::Integer || type == com::VarType::Byte;
    const int32_t newKey = whole ? map.newKeyFor(old.toLong()).value_or(0) : GetNewKey(map, textOf(old));
    rows.setValue(field, QVariant(newKey));
}

// History is identified by type, owner and version together. The first reason for such a triple is
// written and later ones are ignored, even if their text differs.
void clsSC::keepOverflowReason(int32_t overflowType, int32_t owner, const QString& version, const QString& reason) {
    const auto [entry, added] = m_move.overflowHistoryWritten.emplace(overflowType, owner, version);
    if (!added)
        return;
    // When a list of additions is being kept, the new triple is noted there as well, before the
    // row is written.
    if (m_move.overflowHistoryAdded)
        m_move.overflowHistoryAdded->push_back(*entry);
    modProjectMove::AddNewVlOverflowHistoryEntry(m_move, overflowType, owner, version, reason);
}

}  // namespace datatransport
