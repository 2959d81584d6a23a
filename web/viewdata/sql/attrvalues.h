#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace vlipos {

// A requirement's user-defined attribute values: the attribute key -> its text.
using AttrValues = QHash<int32_t, QString>;

// The requirement's plain attribute values from the build's field-value rows: the overflow value,
// else the value, else the attribute's default; dates (type 4, days from 1901-01-01) and times
// (type 5, seconds) as date texts. A key already in the values raises 457.
void fetchUserDefFieldValues(int32_t requirementId, AttrValues& values);
// Its list attribute values from the list-value rows: the items of one attribute joined by ", ",
// each later row's item in front.
void fetchUserDefListValues(int32_t requirementId, AttrValues& values);

}  // namespace vlipos
