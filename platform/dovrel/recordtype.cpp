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
    return fieldName == kDbIdField || fieldName == kIdField || field(fieldName);
}

QStringList RecordType::fieldNames() const {
    QStringList names{kDbIdField, kIdField};
    for (const FieldDef& f : fields)
        names.append(f.name);
    return names;
}

QStringList RecordType::actionNames() const {
    QStringList names;
    for (const ActionDef& a : actions)
        names.append(a.name);
    return names;
}

}  // namespace dovrel
