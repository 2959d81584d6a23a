// The members whose rows carry long texts: project, document and requirement history, the
// documents' and requirements' own rows, and field values.
#include "clssc.h"

#include "modprojectmove.h"
#include "recordfields.h"

namespace datatransport {
namespace {

using repository::DataRecordset;

const QString kID = QStringLiteral("ID");
const QString kVersionUserId = QStringLiteral("VERSIONUSERID");
const QString kVersionReason = QStringLiteral("VERSIONREASON");
const QString kVersionNumber = QStringLiteral("VERSIONNUMBER");
const QString kOverflowInd = QStringLiteral("OVERFLOWIND");
const QString kRequirementText = QStringLiteral("REQUIREMENTTEXT");
const QString kFieldValue = QStringLiteral("FIELDVALUE");
const QString kRequirementId = QStringLiteral("REQUIREMENTID");
const QString kFieldId = QStringLiteral("FIELDID");
constexpr int16_t kNotOverflowed = 0;

// A Null flag counts as not overflowed, and any nonzero number counts as overflowed, so 1 and -1
// both send the caller to look up the full text.
bool overflowed(DataRecordset& row) {
    const com::Variant flag = fieldValue(row, kOverflowInd);
    return !flag.isNull() && wholeOf(flag) != 0;
}

// The row's whole text of a column: the text the driver kept when it cut the column, else
// what the row holds.
QString wholeText(DataRecordset& row, const QString& column, int32_t limit, const QString& kept) {
    // A limit of 0 or more selects the kept text, even when that text is empty; only a negative
    // limit reads the column. The kept text carries no row key, so it must belong to the row being
    // handled when this is called.
    if (limit >= 0)
        return kept;
    return textOrEmpty(fieldValue(row, column));
}

// Writes a text into a column, leaving a Null column Null for an empty text; a column that
// holds the text already is left as it is (a stored row is not written again for it).
void writeText(DataRecordset& row, const QString& column, const QString& text) {
    const com::Variant current = fieldValue(row, column);
    // A Null column with "abc" is written, and so is a column holding "abc" when the text is
    // empty. Null with an empty text, or "abc" with "abc", returns without touching the row.
    if (current.isNull() ? text.isEmpty() : textOf(current) == text)
        return;
    setFieldValue(row, column, text);
}

// Marks the row's text as whole unless it is marked so already.
void markNotOverflowed(DataRecordset& row) {
    const com::Variant flag = fieldValue(row, kOverflowInd);
    // overflowed() reads Null as 0, but here Null is replaced by an explicit 0; a flag that is
    // already 0 is not set again.
    if (flag.isNull() || wholeOf(flag) != kNotOverflowed)
        setFieldValue(row, kOverflowInd, kNotOverflowed);
}

}  // namespace

// Settles the reason of a history row. The caller must have remapped ID through ownerMap first,
// because the old owner is found by looking the row's present ID up backwards in that map.
void clsSC::historyReason(DataRecordset& row, DataRecordset& source, const clsKeys& ownerMap, int32_t overflowType) {
    QString reason;
    if (overflowed(row)) {
        const int32_t oldOwner = GetOldKey(ownerMap, textOf(fieldValue(row, kID)));
        // The lookup uses old identifiers: the owner's old key and the version number from the
        // source row. If ID 12 became 340, the row holds 340 and the lookup needs 12.
        reason = modProjectMove::GetFullHistoryText(m_move, overflowType, oldOwner, textOrEmpty(fieldValue(source, kVersionNumber)));
    } else {
        reason = wholeText(row, kVersionReason, m_move.versionReasonLimit, m_move.keptVersionReason);
    }
    if (modProjectMove::TruncateToOverflowLimit(row, reason, kVersionReason, m_move.versionReasonLimit)) {
        // The full reason is filed under the row's new ID and its own version number, not under
        // the old key used for reading.
        keepOverflowReason(overflowType, wholeOf(fieldValue(row, kID)), textOrEmpty(fieldValue(row, kVersionNumber)), reason);
    } else {
        writeText(row, kVersionReason, reason);
        markNotOverflowed(row);
    }
}

// Settles the reason of a document's or requirement's current row. OVERFLOWIND describes another
// text here, so whether the reason was cut is judged from its length against the source limit.
void clsSC::ownVersionReason(DataRecordset& row, DataRecordset& source, int32_t oldKey, int32_t overflowType,
                             bool limitIncluded) {
    const com::Variant cut = fieldValue(row, kVersionReason);
    QString reason = wholeText(row, kVersionReason, m_move.versionReasonLimit, m_move.keptVersionReason);
    const int32_t sourceLimit = m_move.sourceVersionReasonLimit;
    // A negative source limit skips the history lookup, and the reason stays as wholeText gave it.
    if (sourceLimit >= 0) {
        const qsizetype length = reason.size();
        // With a source limit of 100, a reason of 99 characters fits either way, while one of
        // exactly 100 fits only if limitIncluded is true. A Null column never counts as fitting,
        // so it also leads to a lookup.
        const bool fits = !cut.isNull() && (limitIncluded ? length <= sourceLimit : length < sourceLimit);
        if (!fits) {
            const QString whole = modProjectMove::GetFullHistoryText(m_move, overflowType, oldKey,
                                                                      textOrEmpty(fieldValue(source, kVersionNumber)));
            // An empty lookup result must not erase the reason already in hand.
            if (!whole.isEmpty())
                reason = whole;
        }
    }
    // The reason's own flag is the text's (OVERFLOWIND stays as it is); a long reason keeps its
    // whole text in the overflow history of its version.
    const com::Variant flag = fieldValue(row, kOverflowInd);
    if (modProjectMove::TruncateToOverflowLimit(row, reason, kVersionReason, m_move.versionReasonLimit)) {
        // Puts back the flag read before the truncation. vlRequirements tests it afterwards to
        // decide whether the requirement text overflowed.
        setFieldValue(row, kOverflowInd, flag);
        keepOverflowReason(overflowType, wholeOf(fieldValue(row, kID)), textOrEmpty(fieldValue(row, kVersionNumber)), reason);
    } else {
        writeText(row, kVersionReason, reason);
    }
}

void clsSC::vlProjectHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    DataRecordset& row = *oDestRS;
    // ID has to be remapped before historyReason, which translates it back through the same map.
    remap(row, kID, m_move.keyMaps.ProjectKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    historyReason(row, *oSourceRS, m_move.keyMaps.ProjectKeyMap, modProjectMove::kProjectHistory);
}

void clsSC::vlDocuments(RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    DataRecordset& row = *oDestRS;
    const int32_t oldKey = giveNewKey(row, kID, QStringLiteral("Document"), m_move.keyMaps.DocumentKeyMap);
    remap(row, QStringLiteral("DOCUMENTTYPEID"), m_move.keyMaps.DocTypeKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    // The old key is passed along because ID has been given a new value by now. With false, a
    // reason exactly as long as the source limit is looked up in the history.
    ownVersionReason(row, *oSourceRS, oldKey, modProjectMove::kDocumentHistory, false);
}

void clsSC::vlDocumentHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    DataRecordset& row = *oDestRS;
    remap(row, kID, m_move.keyMaps.DocumentKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    historyReason(row, *oSourceRS, m_move.keyMaps.DocumentKeyMap, modProjectMove::kDocumentHistory);
}

void clsSC::vlRequirements(RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    DataRecordset& row = *oDestRS;
    const int32_t oldKey = giveNewKey(row, kID, QStringLiteral("Requirement"), m_move.keyMaps.RequirementKeyMap);
    remap(row, QStringLiteral("REQUIREMENTTYPEID"), m_move.keyMaps.ReqTypeKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    remap(row, QStringLiteral("BOOKMARKDOCUMENTID"), m_move.keyMaps.DocumentKeyMap);
    // With true, a reason exactly at the source limit is taken as complete.
    ownVersionReason(row, *oSourceRS, oldKey, modProjectMove::kRequirementHistory, true);

    QString text = wholeText(row, kRequirementText, m_move.requirementTextLimit, m_move.keptRequirementText);
    // The flag speaks for the requirement text here; an empty lookup result leaves the text from
    // wholeText in place.
    if (overflowed(row)) {
        const QString whole = modProjectMove::GetFullRequirementText(m_move, oldKey);
        if (!whole.isEmpty())
            text = whole;
    }
    if (modProjectMove::TruncateToOverflowLimit(row, text, kRequirementText, m_move.requirementTextLimit)) {
        // The row is stored before the overflow entry that refers to its ID is added.
        row.update();
        modProjectMove::AddNewVlOverflowTextEntry(m_move, wholeOf(fieldValue(row, kID)), text);
    } else {
        writeText(row, kRequirementText, text);
        markNotOverflowed(row);
    }
}

// The source row is not needed: both old keys are recovered from the remapped columns through the
// key maps.
void clsSC::vlUserDefinedFieldValues(RecordsetRef& oDestRS, RecordsetRef&) {
    DataRecordset& row = *oDestRS;
    remap(row, kRequirementId, m_move.keyMaps.RequirementKeyMap);
    remap(row, kFieldId, m_move.keyMaps.FieldKeyMap);
    row.update();
    QString value = wholeText(row, kFieldValue, m_move.fieldValueLimit, m_move.keptFieldValue);
    if (overflowed(row)) {
        // A value is identified by requirement and field together, so both keys are translated
        // back before the full text is looked up.
        const int32_t oldRequirement = GetOldKey(m_move.keyMaps.RequirementKeyMap, textOf(fieldValue(row, kRequirementId)));
        const int32_t oldField = GetOldKey(m_move.keyMaps.FieldKeyMap, textOf(fieldValue(row, kFieldId)));
        const QString whole = modProjectMove::GetFullValueText(m_move, oldRequirement, oldField);
        if (!whole.isEmpty())
            value = whole;
    }
    if (modProjectMove::TruncateToOverflowLimit(row, value, kFieldValue, m_move.fieldValueLimit)) {
        // The overflow entry takes the new requirement and field keys, whereas the lookup above
        // took the old ones.
        modProjectMove::AddNewVlOverflowValueEntry(m_move, wholeOf(fieldValue(row, kRequirementId)),
                                                   wholeOf(fieldValue(row, kFieldId)), value);
    } else {
        writeText(row, kFieldValue, value);
        markNotOverflowed(row);
    }
}

void clsSC::vlRequirementHistory(RecordsetRef& oDestRS, RecordsetRef& oSourceRS) {
    DataRecordset& row = *oDestRS;
    // As with the other histories, this must come before historyReason, and both must use the same
    // key map.
    remap(row, kID, m_move.keyMaps.RequirementKeyMap);
    remap(row, kVersionUserId, m_move.keyMaps.UserKeyMap);
    historyReason(row, *oSourceRS, m_move.keyMaps.RequirementKeyMap, modProjectMove::kRequirementHistory);
}

}  // namespace datatransport
