/*
 * Runs queries and reads fields through late-bound calls on the tracker session, and ends edits
 * that must not stay open. A caller gets a result set from executed, which has already run it, and
 * passes it once to columnValues, which reads it forward to its end. Errors of the tracker pass
 * through, except in abandonEdit.
 */
#include "trackerquery.h"

#include "vb/errobject.h"

namespace plexorlinkstorage::trackerquery {

com::Ptr<com::Dispatchable> executed(const com::Ptr<com::Dispatchable>& session, const QString& type,
                                     const QStringList& columns, const std::vector<Condition>& conditions) {
    const com::Ptr<com::Dispatchable> query = com::callMethod(*session, u"BuildQuery", type).toObject();
    for (const QString& column : columns)
        com::callMethod(*query, u"BuildField", column);
    const com::Ptr<com::Dispatchable> node = com::callMethod(*query, u"BuildFilterOperator", int32_t(1)).toObject();
    for (const Condition& condition : conditions)
        com::callMethod(*node, u"BuildFilter", condition.field, condition.comparison, condition.value);
    const com::Ptr<com::Dispatchable> results =
        com::callMethod(*session, u"BuildResultSet", com::Variant(query)).toObject();
    com::callMethod(*results, u"Execute");
    return results;
}

QStringList columnValues(const com::Ptr<com::Dispatchable>& results, const QString& label) {
    const int32_t columns = com::callMethod(*results, u"GetNumberOfColumns").toLong();
    QStringList values;
    // MoveNext comes before the first read because the cursor starts ahead of the first row; an
    // answer other than 1 ends the loop. Columns count from 1.
    while (com::callMethod(*results, u"MoveNext").toLong() == 1) {
        for (int32_t c = 1; c <= columns; ++c) {
            if (com::callMethod(*results, u"GetColumnLabel", c).toString() == label)
                values.append(com::callMethod(*results, u"GetColumnValue", c).toString());
        }
    }
    return values;
}

QString fieldText(const com::Ptr<com::Dispatchable>& record, const QString& field) {
    return com::callMethod(*com::callMethod(*record, u"GetFieldValue", field).toObject(), u"GetValue").toString();
}

void abandonEdit(const com::Ptr<com::Dispatchable>& record) {
    if (!record)
        return;
    vb::ErrorGuard keep;
    try {
        // Revert is called only on a record in edit, so a record already committed or reverted is
        // left alone.
        if (com::callMethod(*record, u"IsEditable").toBool())
            com::callMethod(*record, u"Revert");
    } catch (const com::Error&) {
    }
}

}  // namespace plexorlinkstorage::trackerquery
