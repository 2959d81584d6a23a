/*
 * Turns the callers' lists of values into text for "IN (...)" conditions, in two ways. Keys pass
 * through addKey, which lets nothing but 32-bit whole numbers through, and boundKeyList then packs
 * them into one bound parameter. Mixed values go through joinItems, which writes each item as SQL
 * text for listToText and buildInList. The timestamp escapes it writes are ODBC syntax, so that
 * text still has to pass translateSql before an engine sees it.
 */
#include "repository/database/sqllists.h"

#include "repository/database/backend_p.h"
#include "repository/database/errors.h"
#include "repository/database/valueconversion.h"

#include <QDateTime>
#include <QSet>

namespace repository {
namespace {

// Adds one item to `keys`, with `seen` as the record of what is already there; both must belong to
// the same list. An item that is Null is not skipped like an Empty one: toWholeNumber has no value
// for it, so it ends in the DbError.
void addKey(std::vector<int32_t>& keys, QSet<int32_t>& seen, const QVariant& item) {
    if (isEmptyItem(item))
        return;
    if (item.typeId() == QMetaType::QString && item.toString().trimmed().isEmpty())
        return;
    std::optional<int32_t> key;
    // Text is read by toInt and not by toWholeNumber, which would round: "2.5" is refused here
    // instead of becoming key 2.
    if (item.typeId() == QMetaType::QString) {
        bool ok = false;
        const int v = item.toString().trimmed().toInt(&ok);
        if (ok)
            key = v;
    } else if (item.typeId() != QMetaType::Bool) {
        // toWholeNumber rounds, so the real value is compared with the result: 2.5 gives key 2, 2
        // differs from 2.5 and the key is dropped, while 2.0 stays as 2. A Bool never gets here
        // and is refused.
        key = toWholeNumber(item);
        const auto real = toRealNumber(item);
        if (key && real && *real != double(*key))
            key.reset();
    }
    if (!key)
        throw DbError(dberr::CommandText, QStringLiteral("The key list holds \"%1\", which is not a whole number.").arg(item.toString().left(40)));
    if (!seen.contains(*key)) {
        seen.insert(*key);
        keys.push_back(*key);
    }
}

QString joinItems(std::span<const QVariant> items) {
    QStringList parts;
    for (const QVariant& item : items) {
        if (isEmptyItem(item))
            continue;
        if (isNullItem(item)) {
            parts.append(QStringLiteral("NULL"));
            continue;
        }
        switch (item.typeId()) {
        case QMetaType::QString:
            parts.append(quotedLiteral(item.toString()));
            break;
        case QMetaType::Bool:
            parts.append(item.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            parts.append(QString::number(item.toDouble(), 'g', 15));
            break;
        case QMetaType::QDateTime:
            // The first 19 characters are "yyyy-MM-dd HH:mm:ss", so milliseconds are cut off.
            parts.append(QStringLiteral("{ ts '%1'}").arg(detail::formatTimestamp(item.toDateTime()).left(19)));
            break;
        default: {
            bool ok = false;
            const qlonglong v = item.toLongLong(&ok);
            if (!ok)
                throw DbError(dberr::CommandText, QStringLiteral("A list item cannot be written as an SQL value."));
            parts.append(QString::number(v));
        }
        }
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace

bool isEmptyItem(const QVariant& item) { return !item.isValid(); }
bool isNullItem(const QVariant& item) { return item.typeId() == QMetaType::Nullptr; }

std::vector<int32_t> keyList(std::span<const QVariant> items) {
    std::vector<int32_t> keys;
    QSet<int32_t> seen;
    for (const QVariant& item : items)
        addKey(keys, seen, item);
    return keys;
}

// "3, ,5,3" gives 3, 5; an empty text splits into one blank part and so gives no keys.
std::vector<int32_t> keyList(const QString& commaSeparated) {
    std::vector<int32_t> keys;
    QSet<int32_t> seen;
    for (const QString& part : commaSeparated.split(QLatin1Char(',')))
        addKey(keys, seen, QVariant(part));
    return keys;
}

QString listToText(std::span<const QVariant> items) {
    const QString text = joinItems(items);
    return text.isEmpty() ? QStringLiteral("NULL") : text;
}

QString buildInList(std::span<const QVariant> items) {
    size_t end = items.size();
    while (end > 0 && isEmptyItem(items[end - 1]))
        --end;
    return joinItems(items.first(end));
}

// it's becomes 'it''s', which the lexer reads back as one literal.
QString quotedLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// The SQL is the same for any number of keys; only the parameter text changes. Keys 3 and 7 give
// "[3,7]" on SQLite and "{3,7}" on PostgreSQL, and no keys give "[]" or "{}", from which the
// subquery reads no rows.
BoundKeyList boundKeyList(std::span<const int32_t> keys, Engine engine) {
    const bool sqlite = engine == Engine::SQLite;
    QString list;
    list.reserve(int(keys.size()) * 7 + 2);
    list += sqlite ? u'[' : u'{';
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i)
            list += u',';
        list += QString::number(keys[i]);
    }
    list += sqlite ? u']' : u'}';
    // An integer array on PostgreSQL: the planner sees its length (a JSON function counts as 100
    // rows and can make a join scan the whole list once per row).
    return {sqlite ? QStringLiteral("SELECT value FROM json_each(?)") : QStringLiteral("SELECT K FROM unnest(CAST(? AS INT[])) AS K"),
            list};
}

}  // namespace repository
