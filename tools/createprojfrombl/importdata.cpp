/*
 * Wraps the data services' calls for the import steps and fills in the status and option arguments
 * they share. Reads go through openRecordset or getRecordset and then field; changes go through
 * one of the two execute forms, and new row keys come from nextKey. Nothing is caught here, so an
 * error raised below reaches the step that made the call.
 */
#include "importdata.h"

#include "modwizard.h"

#include "repository/database/database.h"
#include "repository/dataservices/datafields.h"

#include "com/safearray.h"

namespace createprojfrombl::importdata {
namespace {
constexpr int32_t kObjectNotSet = 91;
}  // namespace

com::Ptr<repository::DataRecordset> openRecordset(repository::DataServices& data, const QString& sql, OpenOptions options) {
    com::Variant status(0);
    return data.openRecordset(sql, com::Variant(options.cursor), com::Variant(options.lock), com::Variant(0), status,
                              com::Variant(0));
}

com::Ptr<repository::DataRecordset> getRecordset(repository::DataServices& data, const QString& sql) {
    com::Variant status(0);
    return data.getRecordset(sql, status, com::Variant(0), com::Variant(0));
}

void execute(repository::DataServices& data, const QString& sql) {
    com::Variant status(0);
    com::Variant unused;
    data.execute(sql, status, com::Variant(0), com::Variant(0), unused, com::Variant(), com::Variant());
}

// Goes to the open database directly instead of through DataServices::execute, so a missing
// database has to be raised here, as error 91, before anything runs.
void execute(repository::DataServices& data, const QString& sql, std::span<const QVariant> values) {
    const std::shared_ptr<repository::Database> database = data.database();
    if (!database)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"), QStringLiteral("The data services have no database open."));
    database->run(sql, values);
}

int32_t nextKey(repository::DataServices& data, const QString& keyClass) {
    return data.getNextKey(modWizard::TableMarker() + QStringLiteral("VlKeys"), QStringLiteral("KeyClass"), keyClass,
                           QStringLiteral("LastKey"), com::Variant(0), com::Variant(0), com::Variant(false));
}

com::Variant field(repository::DataRecordset& rows, const QString& column) {
    return rows.fields()->item(com::Variant(column))->value();
}

com::Variant field(repository::DataRecordset& rows, int32_t index) {
    return rows.fields()->item(com::Variant(index))->value();
}

// Changes the field of the current row and makes no update call itself; writing the row back is
// the caller's part.
void setField(repository::DataRecordset& rows, const QString& column, const com::Variant& value) {
    rows.fields()->item(com::Variant(column))->setValue(value);
}

com::Variant variantArray(std::initializer_list<com::Variant> items) {
    // The bounds are the first and last index, so three items give 0 to 2, matching the loop that
    // counts from 0.
    com::SafeArray array(com::VarType::Variant, {com::Bounds{0, int32_t(items.size()) - 1}});
    int32_t i = 0;
    for (const com::Variant& item : items)
        array.put({i++}, item);
    return com::Variant(std::move(array));
}

}  // namespace createprojfrombl::importdata
