/*
 * Translates attribute values between their stored form and the text a user reads or types, with
 * one branch per data type. List values live in StoredValue::listItems as entry keys, and the
 * other types live in its text. fromText checks and normalises input, display turns the stored
 * form back into text, and the two must agree on units: days from a fixed epoch for dates, seconds
 * for times. Input that cannot be stored leaves through reject as a model error, so a caller of
 * fromText gets either a complete value or an exception.
 */
#include "repository/model/valuetext.h"

#include "com/variant.h"
#include "repository/model/modelerrors.h"
#include "vb/conversions.h"

#include <QStringList>

#include <algorithm>

#include <cmath>

namespace repository::valuetext {

namespace {

// Day 0 of stored dates (1901-01-01) on the OLE date scale.
constexpr double kStoredDateEpoch = 367;

// Does not return, and callers rely on that: fromText dereferences the result of entryNamed right
// after the null check that calls this.
[[noreturn]] void reject(int32_t number, const AttrDef& attr, const QString& text, const QString& why) {
    raiseModelError(number, "AttrValue", "Text",
                    QStringLiteral("The value \"%1\" cannot be stored in %2: %3").arg(text, attr.label, why));
}

// Ignores case and surrounding blanks in the given text, so " high " finds "High". When two
// entries match, the first in list order wins. The pointer refers into attr.listItems and is valid
// only as long as that list is unchanged.
const ListItemDef* entryNamed(const AttrDef& attr, const QString& text) {
    for (const ListItemDef& item : attr.listItems)
        if (item.text.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

}  // namespace

QString display(const AttrDef& attr, const StoredValue& value) {
    switch (attr.dataType) {
    case datatype::SingleList:
    case datatype::MultiList: {
        // Joined in place: one entry, the most common, is its own text without a copy.
        QString text;
        bool first = true;
        // Keys the list does not know are left out of the text without an error. The flag, not an
        // empty text, decides about the separator, so an entry whose own text is empty still
        // counts as the first.
        for (int32_t key : value.listItems)
            if (const ListItemDef* item = attr.listItem(key)) {
                if (!first)
                    text += QStringLiteral(", ");
                text += item->text;
                first = false;
            }
        return text;
    }
    case datatype::Date: {
        bool ok = false;
        const int days = value.text.trimmed().toInt(&ok);
        // Stored day 38059 becomes 38059 + 367 = 38426 on the OLE scale, which is 2005-03-15. Text
        // that is not a whole number is shown as it is stored, so a malformed value stays visible.
        return ok ? vb::cStr(com::Variant(com::Date::fromDays(days + kStoredDateEpoch))) : value.text;
    }
    case datatype::Time: {
        bool ok = false;
        const qint64 seconds = value.text.trimmed().toLongLong(&ok);
        // Seconds become a fraction of a day: 52200 / 86400 is about 0.604, or 14:30.
        return ok ? vb::cStr(com::Variant(com::Date::fromDays(double(seconds) / 86400.0))) : value.text;
    }
    case datatype::Real: {
        bool ok = false;
        const double v = value.text.toDouble(&ok);
        return ok ? vb::cStr(com::Variant(v)) : value.text;
    }
    default:
        return value.text;
    }
}

StoredValue fromText(const AttrDef& attr, const QString& text) {
    StoredValue stored;
    // An empty text clears the value for every type but Text: no list entries and an empty stored
    // text. For Text it is an ordinary value and takes the default branch below.
    if (text.isEmpty() && attr.dataType != datatype::Text)
        return stored;
    const com::Variant v(text);
    try {
        switch (attr.dataType) {
        case datatype::SingleList: {
            const ListItemDef* item = entryNamed(attr, text);
            if (!item)
                reject(modelerr::ValueOutOfRange, attr, text, QStringLiteral("it is not an entry of the list."));
            stored.listItems.push_back(item->key);
            return stored;
        }
        case datatype::MultiList: {
            // Empty parts are dropped, so "A,,B" gives two entries, but a part of blanks only is
            // still looked up as an entry name.
            for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
                const ListItemDef* item = entryNamed(attr, part);
                if (!item)
                    reject(modelerr::ValueOutOfRange, attr, text, QStringLiteral("\"%1\" is not an entry of the list.").arg(part.trimmed()));
                // An entry named twice is stored once.
                if (std::find(stored.listItems.begin(), stored.listItems.end(), item->key) == stored.listItems.end())
                    stored.listItems.push_back(item->key);
            }
            // Rank order makes the result independent of the order typed: "B, A" and "A, B" store
            // the same keys, which equal needs because it compares the lists position by position.
            // The lookups cannot miss, as each key was just taken from this list.
            std::sort(stored.listItems.begin(), stored.listItems.end(), [&attr](int32_t a, int32_t b) {
                return attr.listItem(a)->rank < attr.listItem(b)->rank;
            });
            return stored;
        }
        case datatype::Integer:
            if (!vb::isNumeric(v))
                reject(modelerr::ValueNotConvertible, attr, text, QStringLiteral("it is not a whole number."));
            stored.text = QString::number(vb::cLng(v));
            return stored;
        case datatype::Real: {
            if (!vb::isNumeric(v))
                reject(modelerr::ValueNotConvertible, attr, text, QStringLiteral("it is not a number."));
            const double d = vb::cDbl(v);
            if (!std::isfinite(d))
                reject(modelerr::ValueOutOfRange, attr, text, QStringLiteral("the number is out of range."));
            // Fifteen significant digits keep binary rounding noise out of the stored text, so 0.1
            // is stored as "0.1".
            stored.text = QString::number(d, 'g', 15);
            return stored;
        }
        case datatype::Date: {
            if (!vb::isDate(v))
                reject(modelerr::ValueNotConvertible, attr, text, QStringLiteral("it is not a date."));
            // The floor drops a time of day before the epoch is subtracted: 38426.6 becomes 38426,
            // stored as 38059. The display function adds the same epoch back.
            const double days = std::floor(vb::dateValue(v).days) - kStoredDateEpoch;
            stored.text = QString::number(qint64(days));
            return stored;
        }
        case datatype::Time: {
            if (!vb::isDate(v))
                reject(modelerr::ValueNotConvertible, attr, text, QStringLiteral("it is not a time."));
            const double days = vb::timeValue(v).days;
            // Rounds instead of truncating, because a day fraction is rarely exact in binary:
            // 14:30 may come out just under 52200 seconds and would otherwise lose one.
            stored.text = QString::number(qint64(std::llround(days * 86400.0)));
            return stored;
        }
        default:
            // A text of exactly kLongestText characters is accepted. The error is given an empty
            // value so that the message does not carry the whole long text.
            if (text.size() > kLongestText)
                reject(modelerr::ValueOutOfRange, attr, QString(), QStringLiteral("the text is longer than %1 characters.").arg(kLongestText));
            stored.text = text;
            return stored;
        }
    } catch (const com::Error& e) {
        // Conversion failures from the vb functions are turned into the same model errors as the
        // explicit checks. An error with another number passes through unchanged.
        if (e.number() == com::kErrOverflow)
            reject(modelerr::ValueOutOfRange, attr, text, QStringLiteral("the value is out of range."));
        if (e.number() == com::kErrTypeMismatch)
            reject(modelerr::ValueNotConvertible, attr, text, e.description());
        throw;
    }
}

StoredValue initial(const AttrDef& attr) {
    StoredValue value;
    if (attr.dataType == datatype::SingleList || attr.dataType == datatype::MultiList) {
        // The default of a list attribute is a comma-separated list of entry keys, optionally in
        // quotes: "3","5" gives keys 3 and 5 for a multiple list. Parts that are not numbers or
        // not keys of the list are ignored.
        for (QString part : attr.defaultValue.split(u',', Qt::SkipEmptyParts)) {
            part = part.trimmed();
            part.remove(u'"');
            bool ok = false;
            const int32_t key = part.toInt(&ok);
            if (ok && attr.listItem(key))
                value.listItems.push_back(key);
            // A single list looks at the first part only, even when that part was ignored, in
            // which case the value starts empty.
            if (attr.dataType == datatype::SingleList)
                break;
        }
    } else {
        value.text = attr.defaultValue;
    }
    return value;
}

// Stored text that does not parse as a number also counts as 0.
double numeric(const AttrDef& attr, const StoredValue& value) {
    if (attr.dataType != datatype::Real)
        return 0;
    bool ok = false;
    const double v = value.text.toDouble(&ok);
    return ok ? v : 0;
}

// List keys are compared in order, so the same entries in another order count as different.
bool equal(const StoredValue& a, const StoredValue& b) {
    return a.text == b.text && a.listItems == b.listItems;
}

}  // namespace repository::valuetext
