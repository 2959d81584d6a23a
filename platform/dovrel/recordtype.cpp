/*
 * Answers lookups on a record type by scanning its vectors in order; the first match wins and null
 * means not found. Returned pointers point into those vectors, so changing the vectors can
 * invalidate them.
 */
#include "dovrel/recordtype.h"

namespace dovrel {

const FieldDef* RecordType::field(const QString& fieldName) const {
    for (const FieldDef& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const ActionDef* RecordType::action(const QString& actionName) const {
    for (const ActionDef& a : actions)
        if (a.name.compare(actionName, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

bool RecordType::hasField(const QString& fieldName) const {
    // The two unstored fields count here, though field() does not find them.
    return fieldName == kDbIdField || fieldName == kIdField || field(fieldName);
}

QStringList RecordType::fieldNames() const { return QStringList{kDbIdField, kIdField} + namesOf(fields); }

QStringList RecordType::actionNames() const { return namesOf(actions); }

}  // namespace dovrel
