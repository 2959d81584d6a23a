#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <span>
#include <vector>

namespace repository {

// Items of a caller's list: an invalid QVariant stands for Empty (an unset element),
// QVariant::fromValue(nullptr) for Null.
bool isEmptyItem(const QVariant& item);
bool isNullItem(const QVariant& item);

// The keys of a key-list call: the items of an array, or a comma-separated key text; each key
// must read as a 32-bit whole number (else DbError CommandText: keys never reach SQL as text).
// Empty items and blanks are skipped; a repeated key is kept once, at its first place.
std::vector<int32_t> keyList(std::span<const QVariant> items);
std::vector<int32_t> keyList(const QString& commaSeparated);

// An SQL list for "IN (...)": whole numbers in decimal, real numbers with ".", texts as quoted
// literals with quotes doubled, dates as { ts '...'} escapes, Null as NULL; Empty items are
// skipped. With no item left: "NULL" (ListToText, so that "IN (NULL)" matches nothing) or ""
// (BuildInList).
QString listToText(std::span<const QVariant> items);
QString buildInList(std::span<const QVariant> items);

// A set of keys as one bound parameter and the subquery that reads it, for "<column> IN (<sql>)":
// a JSON array read by json_each on SQLite, an integer array read by unnest on PostgreSQL.
struct BoundKeyList {
    QString sql;
    QVariant parameter;
};
BoundKeyList boundKeyList(std::span<const int32_t> keys, Engine engine);

// A text as an SQL literal, quotes doubled.
QString quotedLiteral(const QString& text);

}  // namespace repository
