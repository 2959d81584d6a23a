/*
 * Decides whether a change noted in a revision's reason text satisfies a filter, and works out the
 * date windows a filter's events may lie in. MatchAttributeChange takes the old and the new value
 * out of a "name: old - new." entry, tests both by the attribute's data type and calls RecordMatch
 * when both hold. SetTextChangeWindows and SetWhileWindows walk the revisions, ask
 * TestConditionValue about the value an entry sets, and write the resulting windows into the
 * filter. The match context supplies the revisions, the operator texts and the date range they
 * share.
 */
#include "filterparser.h"
#include "matching.h"
#include "metricsstate.h"
#include "metricstexts.h"

#include "vb/conversions.h"
#include "vb/datefunctions.h"

#include <algorithm>
#include <optional>

namespace metrics {

namespace {

// The codes attributeDataType is compared with. They choose how a value is read; a type outside
// this set matches nothing.
constexpr int32_t kListType = 0;
constexpr int32_t kMultiListType = 10;
constexpr int32_t kTextType = 1;
constexpr int32_t kWholeNumberType = 2;
constexpr int32_t kRealNumberType = 3;
constexpr int32_t kDateType = 4;
constexpr int32_t kTimeType = 5;
const QString kNoEntry = QStringLiteral("<no entry>");
const QString kValueSeparator = QStringLiteral(" - ");
// These two are compared as fixed words, while the other operators are compared with the texts in
// OperatorTexts.
const QString kLikeWord = QStringLiteral("LIKE");
const QString kComplementWord = QStringLiteral("~=");

bool isNumberType(int32_t t) { return t == kWholeNumberType || t == kRealNumberType; }
// A missing value: the model writes it empty, other writers as "<no entry>".
bool isEmptyValue(const QString& v) { return v.isEmpty() || v == kNoEntry; }
bool isDateType(int32_t t) { return t == kDateType || t == kTimeType; }

// Windows include their end days, so the one beside a range stops a day before its start or begins
// a day after its end.
com::Date dayBefore(com::Date d) { return com::Date::fromDays(d.days - 1); }
com::Date dayAfter(com::Date d) { return com::Date::fromDays(d.days + 1); }
com::Date later(com::Date a, com::Date b) { return a.days >= b.days ? a : b; }
com::Date earlier(com::Date a, com::Date b) { return a.days <= b.days ? a : b; }

double number(const QString& text) { return vb::cDbl(com::Variant(text)); }
double dateOf(const QString& text) { return vb::cDate(com::Variant(text)).days; }
// A value cut from a reason text, read as a date the way revision dates are.
double revisionValueDate(const QString& text) { return vb::cDate(com::Variant(RevisionDateText(text))).days; }

// The reason text after "<NAME>:" (found in upper case), trimmed; null when it is not there.
// Entries without an old value read "- new." then.
std::optional<QString> restAfterName(const QString& reason, const QString& name) {
    // The search runs on upper-case copies but the cut is made in the original, so the value keeps
    // its case. For "Cost" in "COST: 5 - 7." the cut starts at 0 + 4 + 1 = 5 and, trimmed, leaves
    // "5 - 7.".
    const qsizetype at = reason.toUpper().indexOf(name.toUpper() + QLatin1Char(':'));
    if (at < 0)
        return std::nullopt;
    return reason.mid(at + name.size() + 1).trimmed();
}

// The four order operators: the requirement's value against the filter's first value.
bool orderHolds(const OperatorTexts& ops, const QString& op, double value, double first) {
    if (op == ops.greater)
        return value > first;
    if (op == ops.greaterEqual)
        return value >= first;
    if (op == ops.less)
        return value < first;
    if (op == ops.lessEqual)
        return value <= first;
    // An operator text that is none of the four holds for no value.
    return false;
}

// Equality comes first because "<no entry>" can take part in it: if either side is that marker the
// two are compared as texts, so the marker equals itself and differs from 5. Otherwise "5" and
// "5.0" are equal, being compared as numbers.
bool numberHolds(const OperatorTexts& ops, const QString& v, const QString& op, const QString& x1, const QString& x2) {
    if (op == ops.equal || op == ops.notEqual) {
        const bool equal = (v == kNoEntry || x1 == kNoEntry) ? v == x1 : number(v) == number(x1);
        return op == ops.equal ? equal : !equal;
    }
    // A missing value lies in no range and no order, "not between" included. Leaving here also
    // keeps the marker text out of the number conversion.
    if (v == kNoEntry)
        return false;
    const double value = number(v);
    if (op == ops.between)
        return number(x1) <= value && value <= number(x2);
    // Both bounds belong to the range: with 1 and 5, the value 5 is between, and 5.1 is not.
    if (op == ops.notBetween)
        return value < number(x1) || value > number(x2);
    return orderHolds(ops, op, value, number(x1));
}

// Tests in the same order as numberHolds, but reads the two sides differently: v comes from a
// reason text and goes through RevisionDateText, while x1 and x2 are converted as the filter holds
// them.
bool dateHolds(const OperatorTexts& ops, const QString& v, const QString& op, const QString& x1, const QString& x2) {
    if (op == ops.equal || op == ops.notEqual) {
        const bool equal = (v == kNoEntry || x1 == kNoEntry) ? v == x1 : revisionValueDate(v) == dateOf(x1);
        return op == ops.equal ? equal : !equal;
    }
    if (op == ops.between || op == ops.notBetween) {
        // A missing value or bound fails both range operators, so "not between" is the opposite of
        // "between" only when all three dates are there.
        if (v == kNoEntry || x1 == kNoEntry || x2 == kNoEntry)
            return false;
        const double value = revisionValueDate(v);
        const bool within = dateOf(x1) <= value && value <= dateOf(x2);
        return op == ops.between ? within : !within;
    }
    if (v == kNoEntry || x1 == kNoEntry)
        return false;
    const double value = revisionValueDate(v);
    return orderHolds(ops, op, value, dateOf(x1));
}

bool textHolds(const OperatorTexts& ops, const QString& v, const QString& op, const QString& x1) {
    if (op == kLikeWord)
        return LikeMatch(v, SplitLikePattern(x1));
    if (op == ops.equal)
        return v == x1;
    if (op == ops.notEqual)
        return v != x1;
    return false;
}

// Looks for an old value of BList followed by the separator, then wants the cleaned text after it
// in AList. With BList "Low", "High" and the rest "High - Medium.", "Low - " is not found, "High -
// " is, and "Medium." is cleaned and looked up.
void matchList(MatchContext& m, const RevisionData& r, const ReqFilter& f, const QString& rest) {
    for (const QString& b : f.BList) {
        const qsizetype at = rest.indexOf(b + kValueSeparator);
        if (at < 0)
            continue;
        const QString newValue = CleanValue(rest.mid(at + b.size() + kValueSeparator.size()));
        if (f.AList.contains(newValue))
            RecordMatch(m, r, f, true);
        // The first old value found settles the entry, whether or not the new value fits; the
        // remaining BList values are not tried.
        return;
    }
}

// One shared value on each side is enough. The comma added at the end lets the last value be found
// like the others: "A,B - B,C" becomes "A,B," and "B,C,", and an entry "Red" does not match
// "Redwood,".
void matchMultiList(MatchContext& m, const RevisionData& r, const ReqFilter& f, const QString& rest) {
    const qsizetype at = rest.indexOf(kValueSeparator);
    const QString oldValues = (at < 0 ? rest : rest.left(at)) + QLatin1Char(',');
    const QString newValues = CleanValue(at < 0 ? QString() : rest.mid(at + kValueSeparator.size())) + QLatin1Char(',');
    const auto any = [](const QStringList& list, const QString& values) {
        return std::any_of(list.begin(), list.end(), [&](const QString& e) { return values.contains(e + QLatin1Char(',')); });
    };
    if (any(f.BList, oldValues) && any(f.AList, newValues))
        RecordMatch(m, r, f, true);
}

// The old value and the new text of a "name: old - new." entry. The name is found without
// regard to case, and the new text ends with its entry.
bool cutValuePair(const QString& reason, const QString& name, QString& oldValue, QString& newText) {
    const qsizetype at = reason.toUpper().indexOf(name.toUpper());
    if (at < 0)
        return false;
    QString q = reason.mid(at);
    // The new text runs to the end of q, so q must stop at the line end or it would take in the
    // entries that follow.
    if (const qsizetype cr = q.indexOf(QLatin1Char('\r')); cr >= 0)
        q.truncate(cr);
    const qsizetype h = q.indexOf(QLatin1Char('-'));
    const qsizetype n = name.size();
    // The old value starts at n + 2, after the colon and a blank, and a blank stands before the
    // hyphen. This refuses both a missing hyphen (-1) and an entry without an old value: in "Cost:
    // - 7." h is 6 and n + 3 is 7.
    if (h < n + 3)
        return false;
    // For "Cost: 5 - 7." n is 4 and h is 8: one character from position 6 gives "5", the text from
    // position 10 is "7.", and the chop drops the full stop.
    oldValue = q.mid(n + 2, h - n - 3);
    newText = q.mid(h + 2);
    newText.chop(1);
    return true;
}

}  // namespace

// Cuts a pattern into literal pieces and single wildcards, in order: "ab%c_" gives "ab", "%", "c",
// "_". LikeMatch relies on each wildcard being a piece of its own.
QStringList SplitLikePattern(const QString& pattern) {
    QStringList pieces;
    QString rest = pattern;
    for (;;) {
        const qsizetype percent = rest.indexOf(QLatin1Char('%'));
        const qsizetype underscore = rest.indexOf(QLatin1Char('_'));
        if (percent < 0 && underscore < 0)
            break;
        // The nearer of the two wildcards. Since -1 means absent, the minimum is taken only when
        // both are there.
        const qsizetype b = percent < 0 ? underscore : underscore < 0 ? percent : std::min(percent, underscore);
        if (b > 0)
            pieces << rest.left(b);
        pieces << rest.mid(b, 1);
        rest = rest.mid(b + 1);
        if (rest.isEmpty())
            return pieces;
    }
    if (!rest.isEmpty())
        pieces << rest;
    return pieces;
}

// Consumes the text from the front, piece by piece; t is what is left. For "a%c" on "abbc", "a"
// leaves "bbc", "%" takes nothing itself, and "c" is found at 2, which the "%" before it permits.
bool LikeMatch(const QString& text, const QStringList& pieces) {
    QString t = text;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece == u"%")
            continue;
        if (piece == u"_") {
            t = t.mid(1);
            continue;
        }
        const qsizetype k = t.indexOf(piece);
        // A literal must stand at the front of what is left, unless the piece before it is "%",
        // which lets it skip ahead to its first occurrence.
        if (k == 0 || (k > 0 && i > 0 && pieces[i - 1] == u"%"))
            t = t.mid(k + piece.size());
        else
            return false;
    }
    return true;
}

// Asks for the blank after the colon too, so whenever this is true restAfterName, which looks for
// the colon alone, finds the name as well.
bool ReasonMentions(const RevisionData& revision, const QString& name) {
    return revision.reason.toUpper().contains(name.toUpper() + QStringLiteral(": "));
}

void MatchAttributeChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter) {
    if (!InEventWindow(revision.date, filter))
        return;
    const int32_t type = attributeDataType(m.s, filter.BaseAttr);
    if (type == kListType || type == kMultiListType) {
        const std::optional<QString> rest = restAfterName(revision.reason, filter.BaseAttr);
        if (!rest)
            return;
        if (type == kListType)
            matchList(m, revision, filter, *rest);
        else
            matchMultiList(m, revision, filter, *rest);
        return;
    }
    // With other types turned away here, the last branch below is left to dates and times.
    if (type != kTextType && !isNumberType(type) && !isDateType(type))
        return;
    QString oldValue;
    QString newText;
    if (!cutValuePair(revision.reason, filter.BaseAttr, oldValue, newText))
        return;
    bool holds = false;
    // The old value is held against the B side of the filter and the new one against the A side,
    // and both must hold. New numbers and dates pass through CleanValue first; a new text is
    // compared as it was cut.
    if (type == kTextType)
        holds = textHolds(m.ops, oldValue, filter.BOperator, filter.BVal1) &&
                textHolds(m.ops, newText, filter.AOperator, filter.AVal1);
    else if (isNumberType(type))
        holds = numberHolds(m.ops, oldValue, filter.BOperator, filter.BVal1, filter.BVal2) &&
                numberHolds(m.ops, CleanValue(newText), filter.AOperator, filter.AVal1, filter.AVal2);
    else
        holds = dateHolds(m.ops, oldValue, filter.BOperator, filter.BVal1, filter.BVal2) &&
                dateHolds(m.ops, CleanValue(newText), filter.AOperator, filter.AVal1, filter.AVal2);
    if (holds)
        RecordMatch(m, revision, filter, true);
}

bool TestConditionValue(MatchContext& m, const QString& value, const ReqFilter& filter) {
    const OperatorTexts& ops = m.ops;
    const QString& op = filter.SinceOp;
    const int32_t type = attributeDataType(m.s, filter.SinceAttribute);
    // SinceValue1 is one text here, so this asks whether the value occurs somewhere in it.
    if (type == kListType || type == kMultiListType)
        return filter.SinceValue1.contains(value);
    if (type == kTextType) {
        if (op == kLikeWord)
            return LikeMatch(value, SplitLikePattern(filter.SinceValue1));
        if (op == ops.equal || op == ops.notEqual)
            return filter.SinceValue1 == kNoEntry ? isEmptyValue(value) : value == filter.SinceValue1;
        return false;
    }
    // Stands before the conversions so that an empty or marked value does not reach them.
    if ((isNumberType(type) || isDateType(type)) &&
        (isEmptyValue(value) || filter.SinceValue1 == kNoEntry || filter.SinceValue2 == kNoEntry)) {
        // No value equals only "<no entry>" and lies in no order.
        return (op == ops.equal || op == ops.notEqual) && isEmptyValue(value) && filter.SinceValue1 == kNoEntry;
    }
    double v = 0;
    double x1 = 0;
    double x2 = 0;
    if (isNumberType(type)) {
        v = vb::cLng(com::Variant(value));
        x1 = vb::cLng(com::Variant(filter.SinceValue1));
        // An empty second value counts as 0 instead of being converted; only the two range
        // operators use x2.
        x2 = filter.SinceValue2.isEmpty() ? 0 : vb::cLng(com::Variant(filter.SinceValue2));
    } else if (isDateType(type)) {
        v = revisionValueDate(value);
        x1 = dateOf(filter.SinceValue1);
        x2 = filter.SinceValue2.isEmpty() ? 0 : dateOf(filter.SinceValue2);
    } else {
        return false;
    }
    if (op == ops.equal || op == ops.notEqual)
        return v == x1;
    if (op == ops.between)
        return x1 <= v && v <= x2;
    if (op == ops.notBetween)
        return v < x1 || v > x2;
    return orderHolds(ops, op, v, x1);
}

// Fills the filter's event windows and returns false, adding none, when the since event is not
// found among the revisions.
bool SetTextChangeWindows(MatchContext& m, ReqFilter& filter) {
    const MetricsState& s = m.s;
    const bool outside = s.dateOperator == s.text(res::kOutsideDates);
    if (filter.SinceEvent == u"WHILE")
        return SetWhileWindows(m, filter);
    if (filter.SinceEvent.isEmpty()) {
        if (!outside) {
            filter.SetEventDates(s.windowStart, s.windowEnd);
        } else {
            // For a range from day 10 to day 20 this gives two windows: up to day 9, and from day
            // 21 on.
            filter.SetEventDates(earliestDate(), dayBefore(s.windowStart));
            filter.SetEventDates(dayAfter(s.windowEnd), latestDate());
        }
        return true;
    }
    const RevisionData* event = nullptr;
    for (const RevisionData& r : m.revisions) {
        if (!ReasonMentions(r, filter.SinceAttribute))
            continue;
        // A blank in front keeps the separator of an entry without an old value.
        const QString rest = u' ' + restAfterName(r.reason, filter.SinceAttribute).value_or(QString());
        std::optional<QString> value;
        // AList only decides whether the entry is looked at. What gets tested is the whole cleaned
        // text after the separator, not the list value that found it.
        for (const QString& v : filter.AList)
            // "<no entry>" is found as the value after the separator, whatever it is.
            if (const qsizetype at = rest.indexOf(kValueSeparator + (v == kNoEntry ? QString() : v)); at >= 0) {
                value = CleanValue(rest.mid(at + kValueSeparator.size()));
                break;
            }
        if (value && TestConditionValue(m, *value, filter)) {
            // The first hit in list order is taken. SetWhileWindows reads the same list from the
            // back as oldest to newest, which makes this the latest such revision.
            event = &r;
            break;
        }
    }
    if (!event)
        return false;
    const com::Date since = event->date;
    // With a range from day 10 to 20: inside, an event on day 15 gives 15 to 20. Outside, an event
    // on day 5 gives 5 to 9 and 21 on, one on day 25 gives 25 on, and one on day 15 gives 21 on.
    if (!outside) {
        filter.SetEventDates(later(since, s.windowStart), s.windowEnd);
    } else if (since.days < s.windowStart.days) {
        filter.SetEventDates(since, dayBefore(s.windowStart));
        filter.SetEventDates(dayAfter(s.windowEnd), latestDate());
    } else if (since.days > s.windowEnd.days) {
        filter.SetEventDates(since, latestDate());
    } else {
        filter.SetEventDates(dayAfter(s.windowEnd), latestDate());
    }
    return true;
}

// Turns the spans in which the condition holds into windows. The walk from the back must meet the
// revisions oldest first, because a holding value opens a span and the next failing one closes it.
// The filter should come in without windows, as the complement below takes window 1 for the first
// span.
bool SetWhileWindows(MatchContext& m, ReqFilter& filter) {
    const MetricsState& s = m.s;
    bool open = false;
    com::Date openStart;
    bool heldOnce = false;
    for (auto r = m.revisions.rbegin(); r != m.revisions.rend(); ++r) {
        if (!ReasonMentions(*r, filter.SinceAttribute))
            continue;
        const QString rest = u' ' + restAfterName(r->reason, filter.SinceAttribute).value_or(QString());
        const qsizetype at = rest.indexOf(kValueSeparator);
        const QString value = CleanValue(at < 0 ? QString() : rest.mid(at + kValueSeparator.size()));
        if (TestConditionValue(m, value, filter)) {
            if (!open) {
                open = true;
                // A span already open keeps its first start when a later revision holds as well;
                // the start is not put before the date range.
                openStart = later(r->date, s.windowStart);
                heldOnce = true;
            }
        } else if (open) {
            filter.SetEventDates(openStart, earlier(r->date, s.windowEnd));
            open = false;
        }
    }
    // The value still holds after the newest entry, so the span runs to the end of the range.
    if (open)
        filter.SetEventDates(openStart, s.windowEnd);
    if (filter.SinceOp != kComplementWord)
        return heldOnce;
    // Nothing to take the complement of: the condition failed throughout, so the whole range
    // counts.
    if (!heldOnce) {
        filter.SetEventDates(s.windowStart, s.windowEnd);
        return true;
    }
    // Here n is at least 1, since a span that was opened has been written by now. Held spans 5 to
    // 12 and 18 to 20 in a range ending on day 30 first gain a window 21 to 30.
    const int32_t n = filter.GetDateFiltersCount();
    if (dayAfter(filter.GetEventEndDate(n)).days < s.windowEnd.days)
        filter.SetEventDates(dayAfter(filter.GetEventEndDate(n)), s.windowEnd);
    // Window k becomes the gap between spans k - 1 and k, here 13 to 17. Counting down matters:
    // each step needs the old end of window k - 1, which the next step overwrites.
    for (int32_t k = n; k >= 2; --k) {
        const com::Date start = dayAfter(filter.GetEventEndDate(k - 1));
        const com::Date end = dayBefore(filter.GetEventStartDate(k));
        filter.setEventStartDate(start, k);
        filter.setEventEndDate(end, k);
    }
    // The first window becomes the time before the first span, here up to day 4. Its end is set
    // before its start because it is worked out from the old start.
    filter.setEventEndDate(later(earliestDate(), dayBefore(filter.GetEventStartDate(1))), 1);
    filter.setEventStartDate(earliestDate(), 1);
    return true;
}

}  // namespace metrics
