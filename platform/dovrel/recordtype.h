#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace dovrel {

enum class FieldKind : int32_t { Text = 1, Integer = 2, Boolean = 3, Reference = 5, ReferenceList = 6 };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    QString referencedType;  // for references
    int32_t maxBytes = 0;    // 0 = no limit
    bool required = false;
    bool unique = false;  // no two records of the type hold the same value
    bool isList() const { return kind == FieldKind::ReferenceList; }
};

struct ActionDef {
    QString name;
    int32_t kind = 2;  // 2 modify, 4 delete
};

inline constexpr int32_t kActionModify = 2;
inline constexpr int32_t kActionDelete = 4;

// Fields every record has without storing them: its key and its ID text.
inline const QString kDbIdField = QStringLiteral("dbid");
inline const QString kIdField = QStringLiteral("id");

// A record type (entity definition) of a tracker database. `displayField` names what the display
// name (the key of GetEntity) is: "dbid", "id" (database name + 8-digit number) or a stored field.
struct RecordType {
    QString name;
    int32_t recordKind = 1;
    QString displayField = kIdField;
    QString backReferences;
    std::vector<FieldDef> fields;
    std::vector<ActionDef> actions;

    const FieldDef* field(const QString& fieldName) const;
    // Actions compare without case.
    const ActionDef* action(const QString& actionName) const;
    bool hasField(const QString& fieldName) const;  // the stored ones, "dbid" and "id"
    QStringList fieldNames() const;
    QStringList actionNames() const;
};

// The names of `items` (fields, actions, record types) in their order.
template <class Items>
QStringList namesOf(const Items& items) {
    QStringList names;
    for (const auto& item : items)
        names.append(item.name);
    return names;
}

}  // namespace dovrel
