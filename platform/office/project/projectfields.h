#pragma once

// The task fields GetField and SetField reach by number, and how a schedule file keeps them.
//
// | number  | field                                                                 |
// |---------|-----------------------------------------------------------------------|
// | 14      | the task's name (read and written)                                    |
// | 86      | the task's unique id as text (read only)                              |
// | 0–112   | every other number: a text slot of its own; "" = no value             |
//
// A slot is kept in the file as the task's ExtendedAttribute with FieldID kSlotFieldIdBase + n,
// declared once under the project's ExtendedAttributes with FieldName "Field<n>". What a slot
// means is the caller's: the model gives none of them a meaning.

#include <QString>

#include <cstdint>

namespace office::project {

inline constexpr int16_t kFieldName = 14;
inline constexpr int16_t kFieldUniqueId = 86;
inline constexpr int16_t kFirstField = 0;
inline constexpr int16_t kLastField = 112;
inline constexpr int32_t kSlotFieldIdBase = 188743680;

inline bool isField(int number) { return number >= kFirstField && number <= kLastField; }
inline bool isSlot(int number) { return isField(number) && number != kFieldName && number != kFieldUniqueId; }
inline QString slotFieldId(int number) { return QString::number(kSlotFieldIdBase + number); }
inline QString slotFieldName(int number) { return QStringLiteral("Field%1").arg(number); }
// The slot of an ExtendedAttribute's FieldID; -1 for one the model does not keep as a slot.
inline int slotOfFieldId(const QString& fieldId) {
    bool ok = false;
    const qint64 id = fieldId.trimmed().toLongLong(&ok);
    const qint64 slot = id - kSlotFieldIdBase;
    return ok && isSlot(int(slot)) && slot == int(slot) ? int(slot) : -1;
}

}  // namespace office::project
