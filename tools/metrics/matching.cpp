/*
 * Decides which revisions of a requirement count as events for the filters of a report and keeps
 * their scores. ApplyCollectionFilters works on the requirement collection and shortens the filter
 * list; the matchers then take revision data, test its date with InEventWindow and pass hits to
 * RecordMatch. The hits gather in the records of the MatchContext, which belong to one
 * requirement, and ScoreSatisfied compares a record's score with its filter. Operators are
 * compared as resource words, so a filter must carry exactly the texts held in OperatorTexts.
 */
#include "matching.h"

#include "filterparser.h"
#include "generalutilities.h"
#include "metricsstate.h"
#include "metricstexts.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"
#include "vb/textfunctions.h"

#include <cmath>

namespace metrics {

using vb::inStr;
using vb::mid;

namespace {

constexpr int32_t kByPosition = 2;
constexpr int32_t kRequirementByPosition = 3;
constexpr int32_t kRemoveByKey = 1;
constexpr QChar kCarriageReturn = u'\r';
const QString kNoParent = QStringLiteral("<no parent>");
const QString kSuspectMarker = QStringLiteral("(Change caused suspect)");

// The words of a reason text after a marker, found without regard to case.
QString afterMarker(const QString& text, const QString& marker) {
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : text.mid(at + marker.size());
}

// The added comma closes the item on its right: "SR1" is found in "SR1,SR2" but not in "SR10". An
// empty item is found in any element, and an empty list holds nothing.
bool listHolds(const QStringList& list, const QString& item) {
    const QString needle = item + QLatin1Char(',');
    for (const QString& element : list)
        if ((element + QLatin1Char(',')).contains(needle))
            return true;
    return false;
}

}  // namespace

// The texts fill the members by position, so their order here must stay that of the declaration.
OperatorTexts OperatorTexts::from(const MetricsState& s) {
    return {s.text(res::kGreater), s.text(res::kGreaterEqual), s.text(res::kLess),     s.text(res::kLessEqual),
            s.text(res::kEqual),   s.text(res::kNotEqual),     s.text(res::kBetween), s.text(res::kNotBetween)};
}

com::Date earliestDate() {
    return com::Date::fromParts(QDate(1994, 1, 1));
}

com::Date latestDate() {
    return com::Date::fromParts(QDate(2100, 1, 1));
}

QString RevisionDateText(const QString& dateTimeText) {
    const com::Ptr<com::Dispatchable> utilities = newGeneralUtilities();
    const com::Variant converted = com::callMethod(*utilities, "ConvertDateText", dateTimeText);
    return com::callMethod(*utilities, "FormatDateText", converted, -1, 0, com::Variant(), 0, -1).toString();
}

com::Date revisionDate(const QString& dateTimeText) {
    const com::Date date = vb::cDate(com::Variant(RevisionDateText(dateTimeText)));
    // Whole days let an event late on the last day of a window still pass the comparison with the
    // window's end: 36526.75 becomes 36526.
    return com::Date::fromDays(std::floor(date.days));
}

RevisionData readRevision(com::Dispatchable& revision) {
    RevisionData data;
    data.reason = com::getProperty(revision, "VersionReason").toString();
    data.date = revisionDate(com::getProperty(revision, "VersionDateTime").toString());
    data.versionNumber = com::getProperty(revision, "VersionNumber").toString();
    return data;
}

// The key is read only when there is a run cache, and callers get their own copy of the list.
// Positions in the model's collection start at 1.
std::vector<RevisionData> readRevisions(MetricsState& s, com::Dispatchable& requirement) {
    int32_t key = 0;
    if (s.runCache) {
        key = com::getProperty(requirement, "Key").toLong();
        if (const auto it = s.runCache->revisions.constFind(key); it != s.runCache->revisions.cend())
            return *it;
    }
    com::Ptr<com::Dispatchable> revisions = com::getProperty(requirement, "Revisions").toObject();
    const int32_t count = com::getProperty(*revisions, "Count").toLong();
    std::vector<RevisionData> result;
    result.reserve(size_t(count));
    for (int32_t j = 1; j <= count; ++j)
        result.push_back(readRevision(*com::getProperty(*revisions, "Item", j, kByPosition).toObject()));
    // Stored only once the whole list is read, so an error on the way leaves no partial entry for
    // later columns.
    if (s.runCache)
        s.runCache->revisions.insert(key, result);
    return result;
}

// Both ends of a window belong to it, one matching window is enough, and a filter without windows
// admits no date.
bool InEventWindow(com::Date date, const ReqFilter& filter) {
    bool inside = false;
    for (const DateFilter& w : filter.windows())
        if (w.StartDate.days <= date.days && date.days <= w.EndDate.days)
            inside = true;
    return inside;
}

// The order matters: the text is cut at the first line end, the marker removed and the blanks
// trimmed before the full stop is looked for. "SR3.1. (Change caused suspect)" becomes "SR3.1. ",
// then "SR3.1.", then "SR3.1". Only one full stop is taken off.
QString CleanValue(const QString& text) {
    QString value = text;
    if (const qsizetype cr = value.indexOf(kCarriageReturn); cr >= 0)
        value.truncate(cr);
    value.remove(kSuspectMarker);
    value = value.trimmed();
    if (value.endsWith(QLatin1Char('.')))
        value.chop(1);
    return value;
}

// With `countIt` false the record is still made and its period noted, but the score stays as it
// was. That is how a filter satisfied by zero changes gets a record with score 0.
void RecordMatch(MatchContext& m, const RevisionData& revision, const ReqFilter& filter, bool countIt) {
    MatchRecord* record = nullptr;
    for (MatchRecord& r : m.records)
        if (r.FilterIndex == filter.FilterIndex) {
            record = &r;
            break;
        }
    if (!record) {
        record = &m.records.emplace_back();
        record->FilterIndex = filter.FilterIndex;
        record->FilterType = filter.FilterType;
    }
    if (!m.periods.empty()) {
        // The search stops at the first period holding the date, so overlapping periods get the
        // event once.
        for (const Period& p : m.periods)
            if (p.BeginDate.days <= revision.date.days && revision.date.days <= p.EndDate.days) {
                record->periods.push_back(p);
                break;
            }
    }
    if (countIt)
        ++record->Score;
}

// No operator accepts any score, while an unknown operator accepts none. "Between" includes both
// limits, and Score2 is converted only for the two range operators.
bool ScoreSatisfied(const OperatorTexts& ops, const MatchRecord& record, const ReqFilter& filter) {
    const QString& op = filter.ScoreOperator;
    if (op.isEmpty())
        return true;
    const double s = record.Score;
    const double x1 = vb::cDbl(com::Variant(filter.Score1));
    if (op == ops.equal)
        return s == x1;
    if (op == ops.notEqual)
        return s != x1;
    if (op == ops.less)
        return s < x1;
    if (op == ops.lessEqual)
        return s <= x1;
    if (op == ops.greater)
        return s > x1;
    if (op == ops.greaterEqual)
        return s >= x1;
    if (op == ops.between)
        return x1 <= s && s <= vb::cDbl(com::Variant(filter.Score2));
    if (op == ops.notBetween)
        return s < x1 || s > vb::cDbl(com::Variant(filter.Score2));
    return false;
}

// Answers whether a count of zero can satisfy the operator. "Less" with 3 admits it because 0 < 3;
// "between" starting at 1 does not, and neither does an operator not listed here.
bool ZeroChangesAdmitted(const OperatorTexts& ops, int32_t score1, const QString& op) {
    if (op == ops.equal || op == ops.between)
        return score1 == 0;
    if (op == ops.notEqual || op == ops.less)
        return score1 > 0;
    if (op == ops.lessEqual)
        return score1 >= 0;
    if (op == ops.notBetween)
        return score1 >= 1;
    return false;
}

// "SR1.2.3" gives "SR1.2", and "SR1" gives the no-parent text. One closing character that is no
// digit is dropped first, so that "SR1.2." gives "SR1" and not "SR1.2". A blank tag gives "".
QString ParentTag(const QString& tag) {
    QString t = tag.trimmed();
    if (t.isEmpty())
        return {};
    if (!t.back().isDigit())
        t.chop(1);
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? kNoParent : t.left(dot);
}

void MatchTextChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter) {
    const bool changed = revision.reason.toUpper().contains(QStringLiteral("REQUIREMENT TEXT CHANGED."));
    const bool inside = InEventWindow(revision.date, filter);
    // A revision inside the window without a text change is recorded uncounted, so the requirement
    // has a record even when nothing changed.
    if (!changed && inside && ZeroChangesAdmitted(m.ops, vb::cLng(com::Variant(filter.Score1)), filter.ScoreOperator))
        RecordMatch(m, revision, filter, false);
    else if (changed && inside)
        RecordMatch(m, revision, filter, true);
}

void MatchCreate(MatchContext& m, const ReqFilter& filter) {
    if (m.revisions.empty())
        return;
    // Revisions are held newest first, so the last one is the oldest. A history that does not
    // begin at version 1.0000 gives no creation event.
    const RevisionData& oldest = m.revisions.back();
    if (oldest.versionNumber == u"1.0000" && InEventWindow(oldest.date, filter))
        RecordMatch(m, oldest, filter, true);
}

void MatchTraceChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter) {
    static const QString kEntryEnd = QStringLiteral(".\r\n");
    QString rest = revision.reason;
    const bool wantCreated = filter.Action.contains(QStringLiteral("Created"));
    const bool wantDeleted = filter.Action.contains(QStringLiteral("Deleted"));
    const bool wantTo = filter.Trace.contains(QStringLiteral("TRACETO"));
    const bool wantFrom = filter.Trace.contains(QStringLiteral("TRACEFROM"));
    // One reason text can list several traces. Each pass takes one entry off `rest` before any
    // `continue`, which is what ends the loop; the last entry may lack the line end.
    while (InEventWindow(revision.date, filter) &&
           (rest.contains(QStringLiteral("Created trace")) || rest.contains(QStringLiteral("Deleted trace")))) {
        QString entry;
        if (const qsizetype end = rest.indexOf(kEntryEnd); end >= 0) {
            entry = rest.left(end + 1);
            rest = rest.mid(end + kEntryEnd.size());
        } else {
            entry = rest;
            rest.clear();
        }
        const bool wanted = (entry.left(5) == u"Creat" && wantCreated) || (entry.left(5) == u"Delet" && wantDeleted);
        if (!wanted)
            continue;
        // The offsets count from the "t" of "trace": in "Created trace relationship to SR12." the
        // word "to" starts at 19 and the tag at 22, while after "from" the tag starts at 24.
        const qsizetype p = entry.indexOf(QStringLiteral("trace"));
        const QString direction = p < 0 ? QString() : entry.mid(p + 19, 2);
        QString tag = entry;
        if (direction == u"to") {
            if (!wantTo)
                continue;
            tag = entry.mid(p + 22);
        } else if (direction == u"fr") {
            if (!wantFrom)
                continue;
            tag = entry.mid(p + 24);
        }
        qsizetype digit = 0;
        while (digit < tag.size() && !tag[digit].isDigit())
            ++digit;
        // Only the letters before the first digit are compared: "SR12." becomes "SR,", which an
        // element "SR" matches. Each matching element of BList counts as an event of its own.
        const QString prefix = tag.left(digit) + QLatin1Char(',');
        for (const QString& b : filter.BList)
            if ((b + QLatin1Char(',')).contains(prefix))
                RecordMatch(m, revision, filter, true);
    }
}

void MatchParentChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter) {
    if (!revision.reason.toUpper().contains(QStringLiteral("REPARENTED.")) || !InEventWindow(revision.date, filter))
        return;
    // Three words are read in turn: the old tag, one that is dropped, and the new tag. For "SR1.2
    // to SR3.1." the parents are "SR1", sought in BList, and "SR3", sought in AList. A tag without
    // a parent is sought as "<no parent>", so the lists can name the top level.
    QString rest = afterMarker(revision.reason, QStringLiteral("tag was changed from"));
    const QString blank = QStringLiteral(" ");
    const QString oldTag = NextToken(rest, blank, blank);
    NextToken(rest, blank, blank);
    const QString newTag = CleanValue(NextToken(rest, blank, blank));
    if (listHolds(filter.BList, ParentTag(oldTag)) && listHolds(filter.AList, ParentTag(newTag)))
        RecordMatch(m, revision, filter, true);
}

// Missing limits count as 0. An operator that is not recognised keeps all requirements, unlike in
// ScoreSatisfied, where it rejects.
void ApplyChildCount(const OperatorTexts& ops, com::Dispatchable& requirements, const ReqFilter& filter) {
    const QString& op = filter.BOperator;
    const double v1 = filter.AVal1.isEmpty() ? 0 : vb::cDbl(com::Variant(filter.AVal1));
    const double v2 = filter.AVal2.isEmpty() ? 0 : vb::cDbl(com::Variant(filter.AVal2));
    const auto keep = [&](double c) {
        if (op == ops.equal)
            return c == v1;
        if (op == ops.notEqual)
            return c != v1;
        if (op == ops.less)
            return c < v1;
        if (op == ops.lessEqual)
            return c <= v1;
        if (op == ops.greater)
            return c > v1;
        if (op == ops.greaterEqual)
            return c >= v1;
        if (op == ops.between)
            return v1 <= c && c <= v2;
        if (op == ops.notBetween)
            return c < v1 || c > v2;
        return true;
    };
    int32_t n = com::getProperty(requirements, "Count").toLong();
    // The position moves on only past a kept requirement. After a removal the next one takes the
    // same position and the count drops: with the second of three removed, the third is read as
    // item 2.
    for (int32_t j = 1; j <= n;) {
        com::Ptr<com::Dispatchable> requirement = com::getProperty(requirements, "Item", j, kRequirementByPosition).toObject();
        com::Ptr<com::Dispatchable> children = com::getProperty(*requirement, "Children").toObject();
        if (keep(com::getProperty(*children, "Count").toLong())) {
            ++j;
            continue;
        }
        com::callMethod(requirements, "Remove", com::getProperty(*requirement, "Key"), kRemoveByKey);
        --n;
    }
}

// Base, child-count and attribute filters leave the list here, and the others stay in their order.
// The index does not advance after an erase because the next filter has moved into that place; `f`
// must not be used after it.
void ApplyCollectionFilters(MetricsState& s, com::Dispatchable& requirements, ReqFilters& filters) {
    const OperatorTexts ops = OperatorTexts::from(s);
    for (size_t i = 0; i < filters.size();) {
        const ReqFilter& f = filters[i];
        if (f.FilterType == kChild)
            ApplyChildCount(ops, requirements, f);
        else if (f.FilterType == kBase)
            ParseBase(s, f);
        else if (f.FilterType != kAttribute) {
            ++i;
            continue;
        }
        filters.erase(filters.begin() + qsizetype(i));
    }
}

}  // namespace metrics
