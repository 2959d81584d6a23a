/*
 * Wraps a Recordset for automation callers, converting variants on the way in and out. Every
 * access by field goes through fieldIndex, which accepts a name, a number or a Field object and
 * yields a column index for the current row. Edits gather in the wrapped Recordset until update
 * stores them or cancelUpdate drops them.
 */
#include "repository/dataservices/datarecordset.h"

#include "repository/database/errors.h"
#include "repository/dataservices/datafields.h"
#include "repository/dataservices/faultswitches.h"
#include "repository/dataservices/variantvalues.h"

#include "com/safearray.h"

namespace repository {

DataRecordset::DataRecordset(std::unique_ptr<Recordset> rows) : m_rows(std::move(rows)) {}

// The Fields object receives a counted pointer to this recordset, so it may outlive the caller's
// own reference.
com::Ptr<DataFields> DataRecordset::fields() { return com::makeObject<DataFields>(com::Ptr<DataRecordset>(this)); }

int DataRecordset::fieldIndex(const com::Variant& f) const {
    const com::Variant& field = f.value();
    if (field.isString())
        return m_rows->requireField(field.toString());
    if (field.isObject()) {
        // A field object of this recordset.
        const com::Ptr<DataField> object = field.toObject().query<DataField>();
        // An object of another class gives a null pointer here and goes on to the tests below.
        if (object)
            return object->index();
    }
    if (field.isNumeric()) {
        const int index = field.toLong();
        // Called for its check alone, which raises for an index outside the columns; the index
        // itself is the result.
        m_rows->requireField(index);
        return index;
    }
    throw DbError(dberr::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

com::Variant DataRecordset::value(int field) const { return m_rows->cell(field); }

com::Variant DataRecordset::fieldValue(const com::Variant& field, com::Variant& status) {
    // Set before the field is looked up, so a status that was passed reads 0 even when the lookup
    // raises.
    if (!status.isMissing())
        status = com::Variant(int32_t(0));
    return value(fieldIndex(field));
}

void DataRecordset::update() {
    // The fault switch is consulted only when there is a change to store, so an Update with
    // nothing pending cannot trigger it.
    if (m_rows->isUpdatable() && m_rows->editPending()) {
        try {
            DataServiceFaults::current().checkUpdate(m_rows->baseTable());
        } catch (const DbError&) {
            // Drops the pending change before passing the error on, so the refused edit is not
            // stored by a later Update.
            m_rows->cancelUpdate();
            throw;
        }
    }
    m_rows->update();
}

void DataRecordset::setFieldValue(const com::Variant& field, const com::Variant& value) {
    m_rows->setValue(fieldIndex(field), toDbValue(value));
}

com::Variant DataRecordset::getRows(const com::Variant& rows) {
    const com::Variant& count = rows.value();
    // A missing or Empty count becomes -1, which stands for all rows from the current one; a count
    // of 10 takes at most 10.
    return com::Variant(m_rows->takeCells(count.isMissing() || count.isEmpty() ? -1 : count.toLong()));
}

// Answers this same object, not a copy, so moves and edits through either reference act on one
// current row.
com::Ptr<DataRecordset> DataRecordset::recordset() { return com::Ptr<DataRecordset>(this); }

const com::DispatchTable& DataRecordset::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataRecordset>(QStringLiteral("DataRecordset"))
        .get("EOF", &DataRecordset::eof)
        .get("BOF", &DataRecordset::bof)
        .method("MoveFirst", &DataRecordset::moveFirst)
        .method("MoveLast", &DataRecordset::moveLast)
        .method("MoveNext", &DataRecordset::moveNext)
        .method("MovePrevious", &DataRecordset::movePrevious)
        .get("RecordCount", &DataRecordset::recordCount)
        .get("Fields", &DataRecordset::fields, com::kDispIdValue)
        .get("FieldValue", &DataRecordset::fieldValue)
        .let("FieldValue", &DataRecordset::setFieldValue)
        .method("AddNew", &DataRecordset::addNew)
        .method("Update", &DataRecordset::update)
        .method("CancelUpdate", &DataRecordset::cancelUpdate)
        .method("GetRows", &DataRecordset::getRows)
        .get("Recordset", &DataRecordset::recordset)
        .method("Close", &DataRecordset::close);
    return table;
}

}  // namespace repository
