/*
 * Turns the rows that the build left in AttrMatrixState into attribute texts for one requirement,
 * collected in the caller's map. Plain values and list values have their own row sets and
 * functions, but both store through addValue, which refuses a second text for the same attribute.
 * The rows must have been read before; while a row set is missing, its function leaves the map as
 * it is.
 */
#include "sql/attrvalues.h"

#include "builder/modmain.h"
#include "sql/attrmatrixelements.h"
#include "sql/attrmatrixstate.h"
#include "sql/sqlliterals.h"

#include "com/error.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"

namespace vlipos {

namespace {

constexpr int32_t kErrKeyInUse = 457;

// QHash::insert would silently replace an earlier text, so a repeated attribute is caught first
// and raised as an error.
void addValue(AttrValues& values, int32_t attribute, const QString& text) {
    if (values.contains(attribute))
        throw com::Error(kErrKeyInUse, QStringLiteral("VlIPOS"),
                         QStringLiteral("This key is already associated with an element of this collection."));
    values.insert(attribute, text);
}

QString fieldText(const com::Variant& value) {
    return fieldValueAs(value, 8).toString();
}

// Day counts from 1901-01-01 and second counts from the zero date, as the general date format shows them.
QString dateValueText(const QString& dataType, const QString& value) {
    if (dataType == QLatin1String("4"))
        return vb::cStr(vb::dateAdd(QStringLiteral("d"), vb::cLng(value), com::Date::fromParts(QDate(1901, 1, 1))));
    if (dataType == QLatin1String("5"))
        return vb::cStr(vb::dateAdd(QStringLiteral("s"), vb::cLng(value), com::Date::fromDays(0)));
    return value;
}

}  // namespace

void fetchUserDefFieldValues(int32_t requirementId, AttrValues& values) {
    try {
        const std::optional<SqlRows>& rows = AttrMatrixState::current().fieldValues;
        if (!rows)
            return;
        const int overflow = rows->column(u"OverflowFieldValue");
        const int stored = rows->column(u"FieldValue");
        const int fallback = rows->column(u"DefaultValue");
        const int dataType = rows->column(u"Datatype");
        const int field = rows->column(u"FieldID");
        for (const int row : rows->rowsOf(requirementId)) {
            QString value = readText(rows->at(row, overflow));
            // Only an empty text moves on to the next source, so a stored "0" is kept, while a
            // stored empty text gives way to the attribute's default.
            if (value.isEmpty())
                value = readText(rows->at(row, stored));
            if (value.isEmpty())
                value = readText(rows->at(row, fallback));
            addValue(values, rows->at(row, field).toLong(), dateValueText(plainText(rows->at(row, dataType)), value));
        }
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.fetchUserDefFieldValues")));
    }
}

// Collects runs of rows with the same attribute, so the rows must come grouped by attribute: one
// that returned after another had started would be added twice and raise 457. The rows 12 A, 12 B,
// 14 C give "B, A" for 12 and "C" for 14.
void fetchUserDefListValues(int32_t requirementId, AttrValues& values) {
    try {
        const std::optional<SqlRows>& rows = AttrMatrixState::current().listValues;
        if (!rows)
            return;
        const std::vector<int>& of = rows->rowsOf(requirementId);
        // The first row starts the first run, so there must be at least one.
        if (of.empty())
            return;
        const int attributeColumn = rows->column(u"UDFid");
        const int itemColumn = rows->column(u"ItemText");
        int32_t attribute = rows->at(of.front(), attributeColumn).toLong();
        QString text = fieldText(rows->at(of.front(), itemColumn));
        for (size_t i = 1; i < of.size(); ++i) {
            const int32_t next = rows->at(of[i], attributeColumn).toLong();
            const QString item = fieldText(rows->at(of[i], itemColumn));
            if (next != attribute) {
                // A new attribute begins, which completes the text of the previous one.
                addValue(values, attribute, text);
                attribute = next;
                text = item;
            } else {
                text = item + QStringLiteral(", ") + text;
            }
        }
        // The last run has no following row to complete it, so it is stored after the loop.
        addValue(values, attribute, text);
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.fetchUserDefListValues")));
    }
}

}  // namespace vlipos
