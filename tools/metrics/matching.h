#pragma once

#include "reportmodel.h"
#include "reqfilter.h"

#include "com/dispatch.h"
#include "com/oledate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace metrics {

struct MetricsState;

// The events of one filter found so far in the requirement being evaluated.
struct MatchRecord {
    int32_t FilterIndex = 0;
    QString FilterType;
    int32_t Score = 0;
    Periods periods;  // one entry per recorded event inside a report period
};
using MatchRecords = std::vector<MatchRecord>;

// The operator words (resources 30029 to 30036), read once per run.
struct OperatorTexts {
    QString greater, greaterEqual, less, lessEqual, equal, notEqual, between, notBetween;
    static OperatorTexts from(const MetricsState& s);
};

// What a matcher reads of one revision, read once per revision: its reason text, the date of
// VersionDateTime (through RevisionDateText, without its time of day) and its version number.
struct RevisionData {
    QString reason;
    com::Date date;
    QString versionNumber;
};

// What a report run reads once and every column uses: the data types of the base type's
// attributes and each requirement's revisions (by requirement key). The model's data does not
// change during a run.
struct RunCache {
    QHash<QString, int32_t> dataTypes;
    QHash<int32_t, std::vector<RevisionData>> revisions;
};

// The matchers' context: the state, the report periods and the current requirement's records.
struct MatchContext {
    MetricsState& s;
    const Periods& periods;
    OperatorTexts ops;
    MatchRecords records;
    // Revisions of the current requirement, newest first, as read through the model.
    std::vector<RevisionData> revisions;
};

// modFilterLogic::RevisionDateText: the revision time as a short-date text, through a new
// general-utilities object per call; "" when it cannot be created.
QString RevisionDateText(const QString& dateTimeText);
// The text of RevisionDateText read as a date (13 when it is none), without a time of day.
com::Date revisionDate(const QString& dateTimeText);
RevisionData readRevision(com::Dispatchable& revision);
// A requirement's revisions, newest first; read once per run when the state has a run cache.
std::vector<RevisionData> readRevisions(MetricsState& s, com::Dispatchable& requirement);

bool InEventWindow(com::Date date, const ReqFilter& filter);
QString CleanValue(const QString& text);
void RecordMatch(MatchContext& m, const RevisionData& revision, const ReqFilter& filter, bool countIt);
bool ScoreSatisfied(const OperatorTexts& ops, const MatchRecord& record, const ReqFilter& filter);
bool ZeroChangesAdmitted(const OperatorTexts& ops, int32_t score1, const QString& op);
QString ParentTag(const QString& tag);

void MatchTextChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter);
void MatchCreate(MatchContext& m, const ReqFilter& filter);
void MatchTraceChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter);
void MatchParentChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter);

// Base, attribute and child-count filters applied to the requirement collection; the filters
// left are the revision filters.
void ApplyCollectionFilters(MetricsState& s, com::Dispatchable& requirements, ReqFilters& filters);
void ApplyChildCount(const OperatorTexts& ops, com::Dispatchable& requirements, const ReqFilter& filter);

// Attribute changes and the SINCE / WHILE windows.
QStringList SplitLikePattern(const QString& pattern);
bool LikeMatch(const QString& text, const QStringList& pieces);
bool ReasonMentions(const RevisionData& revision, const QString& name);
bool TestConditionValue(MatchContext& m, const QString& value, const ReqFilter& filter);
void MatchAttributeChange(MatchContext& m, const RevisionData& revision, const ReqFilter& filter);
bool SetTextChangeWindows(MatchContext& m, ReqFilter& filter);
bool SetWhileWindows(MatchContext& m, ReqFilter& filter);

// The outer limits of open windows.
com::Date earliestDate();  // 1 January 1994
com::Date latestDate();    // 1 January 2100

}  // namespace metrics
