/*
 * Reads the text of a report column into filter records. ParseFilterExpression cuts the text at "
 * AND " and passes each piece to dispatch, which picks a parser by the leading keyword; the
 * parsers then cut fields off by fixed character offsets. A base filter stores its type prefix in
 * the state, and attributeDataType looks attributes up under that prefix, so the base has to come
 * before filters that depend on a data type. The data type in turn decides which syntax is
 * expected. The vb text functions count from 1 and return 0 for not found, while QString's own
 * methods count from 0.
 */
#include "filterparser.h"

#include "matching.h"
#include "metricsstate.h"
#include "metricstexts.h"

#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/textfunctions.h"

namespace metrics {

using vb::inStr;
using vb::left;
using vb::mid;

namespace {

const QString kAnd = QStringLiteral(" AND ");
const QString kQuote = QStringLiteral("\"");
const QString kBlank = QStringLiteral(" ");
const QString kNoEntry = QStringLiteral("<no entry>");
constexpr QChar kTab = u'\t';

constexpr int32_t kListType = 0;
constexpr int32_t kMultiListType = 10;
constexpr int32_t kTextType = 1;
constexpr int32_t kFirstValueType = 2;   // number, real, date, time
constexpr int32_t kLastValueType = 5;
constexpr int32_t kLookupByName = 4;
constexpr int32_t kInvalidArgument = 5;

bool isListType(int32_t type) { return type == kListType || type == kMultiListType; }
bool isValueType(int32_t type) { return type >= kFirstValueType && type <= kLastValueType; }

// The word up to the first blank; `text` goes on after it. No blank raises 5.
QString wordBeforeBlank(QString& text) {
    // For "> 1" the blank is at 2, giving ">" and leaving "1". Without a blank, `left` is asked
    // for -1 characters, and that raises the error.
    const qsizetype blank = inStr(text, kBlank);
    const QString word = left(text, blank - 1);
    text = mid(text, blank + 1);
    return word;
}

// The IFCHANGED clause of attribute, trace and parent changes.
void readScore(const MetricsState& s, const QString& rest, ReqFilter& f) {
    // Without the clause the score fields stay empty. The offset of 10 passes the nine letters and
    // the blank after them.
    const qsizetype at = inStr(rest, QStringLiteral("IFCHANGED"));
    if (at == 0)
        return;
    QString t = mid(rest, at + 10);
    f.ScoreOperator = wordBeforeBlank(t);
    if (!isTwoValued(s, f.ScoreOperator)) {
        f.Score1 = t;
        return;
    }
    // In "1 and 2" the blank is at 2; five further on, past " and ", position 7 holds the second
    // value.
    const qsizetype blank = inStr(t, kBlank);
    f.Score1 = left(t, blank - 1);
    f.Score2 = mid(t, blank + 5);
}

// Position 9 follows `CHANGE "`, so the text starts with the attribute's name. Each group of data
// types writes its values differently and has its own branch; what is left in `rest` must still
// hold the IFCHANGED clause, if there is one, for readScore.
void ParseAttributeChange(MetricsState& s, ReqFilter& f) {
    const QString t = mid(f.Filter, 9);
    const qsizetype quote = inStr(t, kQuote);
    f.BaseAttr = left(t, quote - 1);
    QString rest = mid(t, quote + 2);
    const int32_t type = attributeDataType(s, f.BaseAttr);
    if (isListType(type)) {
        // Skips "IN [". The list is passed on with its "]", which ParseBracketList needs to find
        // the end.
        const QString lists = mid(rest, 5);
        f.BList = ParseBracketList(left(lists, inStr(lists, QStringLiteral("]"))));
        const qsizetype name = inStr(lists, f.BaseAttr);
        // Steps over the name and the six characters `" IN [` around it, less one for the name's
        // own first position, to the first item of the after list.
        const QString after = mid(lists, name + f.BaseAttr.size() + 6);
        f.AList = ParseBracketList(after);
        rest = mid(after, inStr(after, QStringLiteral("]")) + 1);
    } else if (type == kTextType) {
        f.BOperator = NextToken(rest, kBlank, kBlank);
        f.BVal1 = NextToken(rest, kQuote, kQuote);
        // These two calls drop TO and the repeated attribute name; only their effect on `rest` is
        // wanted.
        NextToken(rest, kBlank, kBlank);
        NextToken(rest, kQuote, kQuote);
        f.AOperator = NextToken(rest, kBlank, kBlank);
        f.AVal1 = NextToken(rest, kQuote, kQuote);
    } else if (isValueType(type)) {
        f.BOperator = wordBeforeBlank(rest);
        // Tested before the general case because the marker contains a blank and would otherwise
        // be cut to "<no". The offset is its size plus 2, since positions count from 1 and a blank
        // follows.
        if (rest.startsWith(kNoEntry)) {
            f.BVal1 = kNoEntry;
            rest = mid(rest, kNoEntry.size() + 2);
        } else {
            f.BVal1 = NextToken(rest, kBlank, kBlank);
        }
        if (isTwoValued(s, f.BOperator)) {
            NextToken(rest, kBlank, kBlank);
            f.BVal2 = NextToken(rest, kBlank, kBlank);
        }
        const qsizetype name = inStr(rest, f.BaseAttr);
        rest = mid(rest, name + f.BaseAttr.size() + 2);
        f.AOperator = wordBeforeBlank(rest);
        // The after value may be the last thing in the text. Then no blank follows it, and
        // wordBeforeBlank would raise, so the remainder is taken whole.
        if (rest.startsWith(kNoEntry)) {
            f.AVal1 = kNoEntry;
            rest = mid(rest, kNoEntry.size() + 2);
        } else if (inStr(rest, kBlank) > 0) {
            f.AVal1 = wordBeforeBlank(rest);
        } else {
            f.AVal1 = rest;
            rest.clear();
        }
        if (isTwoValued(s, f.AOperator)) {
            // Skips "and " before the second value.
            rest = mid(rest, 5);
            if (inStr(rest, kBlank) > 0) {
                f.AVal2 = wordBeforeBlank(rest);
            } else {
                f.AVal2 = rest;
                rest.clear();
            }
        }
    }
    readScore(s, rest, f);
}

// Splits the text into a count part and an optional condition after SINCE or WHILE, reads the
// condition first and the count last. WHILE is looked for only when there is no SINCE.
void ParseTextChange(MetricsState& s, ReqFilter& f) {
    QString count = f.Filter;
    QString condition;
    bool hasCondition = false;
    if (const qsizetype since = inStr(f.Filter, QStringLiteral("SINCE ")); since > 0) {
        f.SinceEvent = QStringLiteral("SINCE");
        condition = mid(f.Filter, since + 5);
        count = left(f.Filter, since - 1).trimmed();
        hasCondition = true;
    } else {
        f.SinceEvent.clear();
        if (const qsizetype whileAt = inStr(f.Filter, QStringLiteral("WHILE ")); whileAt > 0) {
            f.SinceEvent = QStringLiteral("WHILE");
            condition = mid(f.Filter, whileAt + 5).trimmed();
            count = left(f.Filter, whileAt - 1).trimmed();
            hasCondition = true;
        }
    }
    if (hasCondition) {
        f.SinceAttribute = NextToken(condition, kQuote, kQuote);
        f.SinceOp = NextToken(condition, kBlank, kBlank);
        const int32_t type = attributeDataType(s, f.SinceAttribute);
        if (isListType(type))
            f.SinceValue1 = NextToken(condition, QStringLiteral("["), QStringLiteral("]"));
        else if (type == kTextType)
            f.SinceValue1 = NextToken(condition, kQuote, kQuote);
        else if (condition = condition.trimmed(); condition.startsWith(kNoEntry)) {
            // Written unquoted by the number and date panes: one value despite its blank.
            f.SinceValue1 = kNoEntry;
            // QString's own `mid` counts from 0, so the size alone is the first position after the
            // marker.
            condition = condition.mid(kNoEntry.size());
        } else
            f.SinceValue1 = NextToken(condition, kBlank, kBlank);
        // The closing bracket was consumed with the token and is put back because ParseBracketList
        // requires it. Values that are not lists pass through too and give one item.
        f.AList = ParseBracketList(f.SinceValue1 + QStringLiteral("]"));
        // Text left over means a two-valued operator: from "and 8" the first call drops "and" and
        // the second takes 8.
        if (!condition.trimmed().isEmpty()) {
            NextToken(condition, kBlank, kBlank);
            f.SinceValue2 = NextToken(condition, kBlank, kBlank);
        }
    }
    // Position 13 follows "CHANGE TEXT ". The conversion to a number and back makes a count that
    // is no number raise instead of being stored.
    QString c = mid(count, 13);
    f.ScoreOperator = wordBeforeBlank(c);
    if (!isTwoValued(s, f.ScoreOperator)) {
        f.Score1 = QString::number(vb::cLng(com::Variant(c)));
        return;
    }
    const qsizetype blank = inStr(c, kBlank);
    f.Score1 = left(c, blank - 1);
    f.Score2 = QString::number(vb::cLng(com::Variant(mid(c, blank + 5))));
}

void ParseTraceChange(const MetricsState& s, ReqFilter& f) {
    const QString t = mid(f.Filter, 8);
    qsizetype listStart = 0;
    if (left(t, 7) == u"TRACETO") {
        const bool both = t.contains(QStringLiteral("OR TRACEFROM"));
        f.Trace = both ? QStringLiteral("TRACETO OR TRACEFROM") : QStringLiteral("TRACETO");
        // First position inside the bracket, counted in `t`: "TRACETO OR TRACEFROM" has 20
        // characters, then come a blank and "[", so the list starts at 23. TRACETO alone gives 10
        // and TRACEFROM 12.
        listStart = both ? 23 : 10;
    } else if (left(t, 7) == u"TRACEFR") {
        f.Trace = QStringLiteral("TRACEFROM");
        listStart = 12;
    }
    QString rest = t;
    if (listStart > 0) {
        const QString list = mid(t, listStart);
        const qsizetype close = inStr(list, QStringLiteral("]"));
        f.BList = ParseBracketList(left(list, close));
        rest = mid(list, close + 2);
        if (rest.startsWith(QStringLiteral("Added")))
            f.Action = rest.contains(QStringLiteral("OR Removed")) ? QStringLiteral("Created Or Deleted") : QStringLiteral("Created");
        else if (rest.startsWith(QStringLiteral("Remov")))
            f.Action = QStringLiteral("Deleted");
    }
    readScore(s, rest, f);
}

void ParseParentChange(const MetricsState& s, ReqFilter& f) {
    // Position 19 follows "CHANGE PARENT IN [". Below, 14 is the length of "TO PARENT IN [".
    const QString t = mid(f.Filter, 19);
    f.BList = ParseBracketList(left(t, inStr(t, QStringLiteral("]"))));
    const QString after = mid(t, inStr(t, QStringLiteral("TO PARENT")) + 14);
    f.AList = ParseBracketList(after);
    readScore(s, after, f);
}

// The operator goes to the before field but the counts go to the after fields, so readers of a
// child filter must look in both.
void ParseChildCount(const MetricsState& s, ReqFilter& f) {
    QString t = mid(f.Filter, 7);
    f.BOperator = wordBeforeBlank(t);
    if (!isTwoValued(s, f.BOperator)) {
        f.AVal1 = QString::number(vb::cLng(com::Variant(t)));
        return;
    }
    const qsizetype blank = inStr(t, kBlank);
    f.AVal1 = QString::number(vb::cLng(com::Variant(left(t, blank - 1))));
    f.AVal2 = QString::number(vb::cLng(com::Variant(mid(mid(t, blank + 1), 5))));
}

// The keyword comparisons are case-sensitive, and whatever matches none of them is read as an
// attribute value count, whose name must stand in quotes at the start. A CHANGE with no known
// second word is an attribute change.
void dispatch(MetricsState& s, ReqFilter& f) {
    const QString& e = f.Filter;
    if (e.left(6) == u"CHANGE") {
        if (e.mid(7, 6) == u"PARENT") {
            f.FilterType = kChangeParent;
            ParseParentChange(s, f);
        } else if (e.mid(7, 4) == u"TEXT") {
            f.FilterType = kChangeText;
            ParseTextChange(s, f);
        } else if (e.mid(7, 5) == u"TRACE") {
            f.FilterType = kChangeTrace;
            ParseTraceChange(s, f);
        } else if (e.mid(7, 6) == u"CREATE") {
            f.FilterType = kChangeCreate;
        } else {
            f.FilterType = kChangeAttribute;
            ParseAttributeChange(s, f);
        }
    } else if (e.left(5) == u"CHILD") {
        f.FilterType = kChild;
        ParseChildCount(s, f);
    } else if (e.left(4) == u"BASE") {
        f.FilterType = kBase;
        ParseBase(s, f);
    } else {
        f.FilterType = kAttribute;
        f.BaseAttr = mid(e, 2, inStr(2, e, kQuote) - 2);
    }
}

}  // namespace

QString Quote(const QString& text) {
    return kQuote + text + kQuote;
}

// Trims first, so a blank passed as `open` can never match and such a call simply takes the next
// word. From `"two words" rest` the closing quote is at 11, the token is the nine characters
// before it, and " rest" stays in `text`. If the closing mark is missing, the result is empty and
// nothing is consumed beyond the trimming.
QString NextToken(QString& text, const QString& open, const QString& close) {
    text = text.trimmed();
    if (text.startsWith(open)) {
        const qsizetype end = inStr(2, text, close);
        if (end == 0)
            return {};
        const QString token = mid(text, 2, end - 2);
        text = mid(text, end + 1);
        return token;
    }
    const qsizetype blank = inStr(text, kBlank);
    if (blank == 0) {
        const QString token = text;
        text.clear();
        return token;
    }
    const QString token = left(text, blank - 1);
    text = mid(text, blank + 1);
    return token;
}

// Only tabs separate items; commas stay inside them. Text after the "]" is ignored, and a missing
// "]" raises.
QStringList ParseBracketList(const QString& text) {
    QStringList items;
    QString t = text;
    if (!t.contains(kTab)) {
        items << left(t, inStr(t, QStringLiteral("]")) - 1);
        return items;
    }
    qsizetype i = 0;
    while (t.contains(kTab)) {
        const qsizetype tab = t.indexOf(kTab);
        const QString next = t.mid(tab + 1);
        const QString element = left(t, tab);
        const QString following = left(next, inStr(next, QStringLiteral("]")) - 1);
        // Each pass stores everything up to "]" as a provisional last item, and the next pass
        // overwrites it. "a\tb\tc]" first gives "a" and "b\tc", then "b" and "c".
        items.resize(i + 2);
        items[i] = element;
        items[i + 1] = following;
        t = next;
        ++i;
    }
    return items;
}

bool isTwoValued(const MetricsState& s, const QString& op) {
    return op == s.text(res::kBetween) || op == s.text(res::kNotBetween);
}

int32_t attributeDataType(MetricsState& s, const QString& name) {
    // The null character keeps prefix and name apart, so "AB" with "C" and "A" with "BC" do not
    // share an entry. Failed lookups raise before the insert and are not cached.
    const QString cacheKey = s.baseTypePrefix + QChar(0) + name;
    if (s.runCache)
        if (const auto it = s.runCache->dataTypes.constFind(cacheKey); it != s.runCache->dataTypes.cend())
            return *it;
    const auto missing = [](const QString& what) {
        return com::Error(kInvalidArgument, QStringLiteral("modFilterLogic"), QStringLiteral("%1 not found").arg(what));
    };
    com::Ptr<com::Dispatchable> types = com::getProperty(*s.project, "ReqTypes").toObject();
    com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", s.baseTypePrefix, kLookupByName).toObject();
    if (!type)
        throw missing(QStringLiteral("Requirement type ") + s.baseTypePrefix);
    com::Ptr<com::Dispatchable> attrs = com::getProperty(*type, "Attrs").toObject();
    com::Ptr<com::Dispatchable> attr = com::getProperty(*attrs, "Item", name, kLookupByName).toObject();
    if (!attr)
        throw missing(QStringLiteral("Attribute ") + name);
    const int32_t dataType = com::getProperty(*attr, "DataType").toLong();
    if (s.runCache)
        s.runCache->dataTypes.insert(cacheKey, dataType);
    return dataType;
}

// A base names either a requirement type in angle brackets or a view after a colon. The result
// goes only to the state; the filter record is left as it is.
void ParseBase(MetricsState& s, const ReqFilter& filter) {
    const QString typeStart = s.text(res::kTypeEntryStart);
    if (const qsizetype at = inStr(filter.Filter, typeStart); at > 0) {
        const QString after = mid(filter.Filter, at + typeStart.size());
        s.baseTypePrefix = left(after, inStr(after, QStringLiteral(">")) - 1);
        return;
    }
    constexpr int32_t kViewByName = 3;
    const QString name = mid(filter.Filter, inStr(filter.Filter, QStringLiteral(":")) + 1).trimmed();
    com::Ptr<com::Dispatchable> views = com::getProperty(*s.project, "Views").toObject();
    com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", name, kViewByName).toObject();
    if (!view)
        throw com::Error(com::objectError(1160));
    com::Ptr<com::Dispatchable> query = com::getProperty(*view, "PrimaryQuery").toObject();
    if (query) {
        com::Ptr<com::Dispatchable> definition = com::getProperty(*query, "QueryDef").toObject();
        const com::Variant spec = definition ? com::getProperty(*definition, "ProjStructSpec") : com::Variant();
        // A view on an external project takes the prefix from its query. If any part of that chain
        // is absent, the view's primary requirement type decides.
        if (spec.isObject() && spec.toObject() && com::getProperty(*spec.toObject(), "IsExtProj").toBool()) {
            s.baseTypePrefix = com::getProperty(*spec.toObject(), "StructPrefix").toString();
            return;
        }
    }
    com::Ptr<com::Dispatchable> type = com::getProperty(*view, "PrimaryReqType").toObject();
    s.baseTypePrefix = com::getProperty(*type, "ReqPrefix").toString();
}

ReqFilters ParseFilterExpression(MetricsState& s, const QString& text) {
    ReqFilters filters;
    QString rest = text;
    // The body runs at least once, so empty text still reaches dispatch, which raises. The
    // separator is upper case, which keeps the lower-case "and" of a two-valued operator within
    // its filter.
    for (;;) {
        const qsizetype at = rest.indexOf(kAnd);
        ReqFilter& f = filters.emplace_back();
        f.FilterIndex = int32_t(filters.size());
        f.Filter = at < 0 ? rest : rest.left(at);
        dispatch(s, f);
        if (at < 0)
            break;
        rest = rest.mid(at + kAnd.size());
    }
    return filters;
}

}  // namespace metrics
