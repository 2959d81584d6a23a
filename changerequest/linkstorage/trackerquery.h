#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Late-bound reads of the tracker session the link storage shares with its caller.
namespace plexorlinkstorage::trackerquery {

inline constexpr int32_t kEqual = 1;
inline constexpr int32_t kInList = 13;

struct Condition {
    QString field;
    int32_t comparison;
    com::Variant value;
};

// An executed result set over records of `type` with `columns` in that order, the conditions
// under one "and" node.
com::Ptr<com::Dispatchable> executed(const com::Ptr<com::Dispatchable>& session, const QString& type,
                                     const QStringList& columns, const std::vector<Condition>& conditions);

// The values of the column labelled `label` in every row, in row order.
QStringList columnValues(const com::Ptr<com::Dispatchable>& results, const QString& label);

// A record's field value as text (list values joined by line feeds).
QString fieldText(const com::Ptr<com::Dispatchable>& record, const QString& field);

// Abandons the edit of a record that is open for editing (none: nothing); a failure of its
// own is not reported and leaves the current error as it was.
void abandonEdit(const com::Ptr<com::Dispatchable>& record);

}  // namespace plexorlinkstorage::trackerquery
