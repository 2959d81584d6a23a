/*
 * Counts the main window's report rows over the project's requirements and passes the grid to the
 * workbook writer. RunReport opens a cache for the run, lets BuildPeriods fix the event window and
 * the time axis, and then sends the rows one by one through EvaluateColumn, which appends to the
 * shared ReportResult. Requirements that fail a filter are removed from the COM collection, so
 * what is left there also feeds the details. The column number travels by reference, which lets a
 * row start where the previous one ended. A com::Error ends the run with a message and a false
 * result.
 */
#include "reportrun.h"

#include "excelout.h"
#include "filterparser.h"
#include "matching.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "metricswindow.h"

#include "com/error.h"
#include "ui/doevents.h"
#include "ui/msgboxstyle.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"
#include "win/interruption.h"

#include <algorithm>

namespace metrics {

namespace {

constexpr int32_t kRequirementByPosition = 3;
constexpr int32_t kRevisionByPosition = 2;
constexpr int32_t kRemoveByKey = 1;
constexpr int32_t kByName = 3;
constexpr int32_t kTagFormat = 2;
constexpr int32_t kAttributeByLabel = 4;
constexpr int32_t kQueryInvalid = com::objectError(1012);
constexpr int32_t kProjectGone = com::objectError(1160);
// Thrown by RunReport after EvaluateColumn has shown its own message and returned false; it takes
// the run to the common failure path.
constexpr int32_t kColumnFailed = com::objectError(100);
constexpr int32_t kStatusEvery = 100;

// Dates are day counts, so a window border moves by plain addition.
com::Date plusDays(com::Date d, double n) {
    return com::Date::fromDays(d.days + n);
}

// The run's windows for a filter that is not a text change.
void setRunWindows(const MetricsState& s, ReqFilter& f, bool outside) {
    // This runs again for the same filter with the next revision, so the windows of the previous
    // pass have to go first.
    f.ClearEventDates();
    if (!outside) {
        f.SetEventDates(s.windowStart, s.windowEnd);
    } else {
        // Outside 10 to 20 February becomes two windows: the earliest date to 9 February, and 21
        // February to the latest date. The border days themselves count as inside.
        f.SetEventDates(earliestDate(), plusDays(s.windowStart, -1));
        f.SetEventDates(plusDays(s.windowEnd, 1), latestDate());
    }
}

QString dateText(com::Date d) {
    return vb::cStr(com::Variant(d));
}

// Lets waiting window events run after the text is set, so that progress shows during a long
// evaluation. Event handlers can therefore run in the middle of a report.
void status(MetricsState& s, const QString& text) {
    s.window->setStatusText(text);
    ui::doEvents();
}

// The name of a saved-view base: after "BASE =", after its first ":", before " AND ".
QString baseViewName(const QString& expression) {
    // "BASE = SR: No such view AND CHANGE CREATE" becomes " SR: No such view AND CHANGE CREATE",
    // then " No such view AND CHANGE CREATE", and after the cut and the trim "No such view".
    // Without a colon indexOf gives -1, and mid(0) keeps the whole text.
    QString t = expression.mid(expression.indexOf(QStringLiteral("BASE =")) + 6);
    t = t.mid(t.indexOf(QLatin1Char(':')) + 1);
    if (const qsizetype a = t.indexOf(QStringLiteral(" AND ")); a >= 0)
        t.truncate(a);
    return t.trimmed();
}

bool baseViewExists(MetricsState& s, const QString& name) {
    com::Ptr<com::Dispatchable> views = com::getProperty(*s.project, "Views").toObject();
    com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", name, kByName).toObject();
    // The view must be found by name and its key must also be in the collection's key set. A null
    // view ends the test before its Key is read.
    return view && com::callMethod(*views, "IsInKeyset", com::getProperty(*view, "Key")).toBool();
}

// Reloads the views before it selects one, so that the entry read below comes from the new list.
// Filter rows and report rows are both emptied, and a single base row for the selected view takes
// their place.
void baseViewVanished(MetricsState& s) {
    MetricsWindow& w = *s.window;
    s.showMessage(s.text(res::kBaseViewGone), ui::msgbox::Exclamation);
    w.LoadViews();
    w.MakeSelectedView(1);
    w.filterRows().clear();
    w.reportRows().clear();
    const QStringList entries = w.viewEntries();
    // With no valid selection the base row is still built, with an empty view name.
    const QString selected = w.selectedView() >= 0 && w.selectedView() < entries.size() ? entries[w.selectedView()] : QString();
    w.filterRows().push_back({s.text(res::kBaseLabel), s.text(res::kBaseExpression) + selected, QString(), false});
    w.setStatusText(QString());
    w.progress().value = 0;
}

}  // namespace

// The window goes into the state, where setRunWindows reads it, so this has to run before the
// first column is evaluated.
void BuildPeriods(MetricsState& s, bool allCreateText, Periods& periods) {
    const com::Date today = vb::date();
    const com::Date start1994 = com::Date::fromParts(QDate(1994, 1, 1));
    if (s.relativeInterval) {
        s.windowEnd = today;
        // Index 0 is not read, because period 0 takes the fixed start in 1994. 1 to 4 select the
        // interval codes for a week, a month, a quarter and a year.
        static const char* const units[] = {nullptr, "ww", "m", "q", "yyyy"};
        if (s.relativePeriod == 0)
            s.windowStart = start1994;
        else if (s.relativePeriod >= 1 && s.relativePeriod <= 4)
            s.windowStart = vb::dateAdd(QString::fromLatin1(units[s.relativePeriod]), -1, today);
        // Today belongs to the window, so one unit back would hold a day too many. On 31 March
        // 2024 a week back is 24 March and the window starts on the 25th. The 1994 start moves as
        // well, to 2 January.
        s.windowStart = plusDays(s.windowStart, 1);
    } else {
        const QString& op = s.dateOperator;
        const com::Date end2100 = latestDate();
        // The state holds the operator as its resource text, hence the comparisons with s.text.
        // Operators that exclude the date move the border by a day: before 10 February ends on the
        // 9th, after it starts on the 11th.
        if (op == s.text(res::kBefore)) {
            s.windowStart = start1994;
            s.windowEnd = plusDays(s.date1, -1);
        } else if (op == s.text(res::kSince)) {
            s.windowStart = s.date1;
            s.windowEnd = end2100;
        } else if (op == s.text(res::kAfter)) {
            s.windowStart = plusDays(s.date1, 1);
            s.windowEnd = end2100;
        } else if (op == s.text(res::kUpTo)) {
            s.windowStart = start1994;
            s.windowEnd = s.date1;
        } else if (op == s.text(res::kBetweenDates) || op == s.text(res::kOutsideDates)) {
            // Outside stores the inner range too; setRunWindows turns it into the two outer
            // windows.
            s.windowStart = s.date1;
            s.windowEnd = s.date2;
        }
    }
    periods.clear();
    // The empty list is itself a signal: the later steps take it to mean one total per report row
    // instead of a time axis.
    if (!(s.ticksValue == 1 && s.ticks))
        return;
    static const char* const tickUnits[] = {"d", "ww", "m", "q", "yyyy"};
    // A tick size outside 0 to 4 falls back to days.
    const int32_t size = s.tickSize >= 0 && s.tickSize <= 4 ? s.tickSize : 0;
    // These two operators leave the end at 2100. When all columns count creations or text changes,
    // the axis ends today, and so does the event window, since both share windowEnd.
    if (allCreateText && (s.dateOperator == s.text(res::kSince) || s.dateOperator == s.text(res::kAfter)))
        s.windowEnd = today;
    com::Date begin = s.windowStart;
    // A period starts the day after the previous one ended, so there is neither gap nor overlap,
    // and the last is cut at windowEnd. Weeks from 1 to 31 March give 1-7, 8-14, 15-21, 22-28 and
    // 29-31. The push comes before the exit, so at least one period results.
    for (int32_t index = 1;; ++index) {
        com::Date end = begin;
        // A daily period begins and ends on the same day; the flag makes PrepareColumnCells label
        // it with one date instead of a range.
        if (size == 0)
            s.dailyTicks = true;
        else
            end = plusDays(vb::dateAdd(QString::fromLatin1(tickUnits[size]), 1, begin), -1);
        const bool last = end.days >= s.windowEnd.days;
        if (last)
            end = s.windowEnd;
        periods.push_back({begin, end, index});
        if (last)
            break;
        begin = plusDays(end, 1);
    }
}

// Creates the zeroed cells that EvaluateColumn later raises through Grid, which finds nothing
// where no cell was added. Without filters or periods the report row gets one total cell,
// otherwise one result column per filter with a cell for each period.
int32_t PrepareColumnCells(MetricsState& s, ReportResult& run, const ListRow& reportColumn, int32_t first,
                           const ReqFilters& filters) {
    const int32_t p = int32_t(run.periods.size());
    if (filters.empty() || p == 0) {
        RepColumn& c = run.columns.Add();
        c.Label = reportColumn.label;
        c.Column = first;
        c.Query = reportColumn.expression;
        run.rowLabels.push_back({s.text(res::kTotalRow), 1});
        // The order is Data, Column, Row, while Grid takes the row first.
        run.cells.Add() = {0, first, 1};
        return first;
    }
    for (size_t n = 0; n < filters.size(); ++n) {
        RepColumn& c = run.columns.Add();
        c.Label = reportColumn.label;
        c.Column = first + int32_t(n);
        c.setDetailFilter(filters[n].Filter);
        c.FilterIndex = filters[n].FilterIndex;
        c.Query = reportColumn.expression;
    }
    for (int32_t r = 1; r <= p; ++r) {
        // Row labels are shared by the whole run: once there is one per period, later report rows
        // add none.
        if (int32_t(run.rowLabels.size()) < p) {
            const Period& period = run.periods[size_t(r - 1)];
            run.rowLabels.push_back({s.dailyTicks ? dateText(period.BeginDate)
                                                  : dateText(period.BeginDate) + QStringLiteral(" TO ") + dateText(period.EndDate),
                                     r});
        }
        for (size_t n = 0; n < filters.size(); ++n)
            run.cells.Add() = {0, first + int32_t(n), r};
    }
    // The last column taken: first 2 with three filters gives 4.
    return first + int32_t(filters.size()) - 1;
}

// A com::Error at any step is shown here and becomes false; `run` may by then already hold columns
// and cells of this report row.
bool EvaluateColumn(MetricsState& s, ReportResult& run, const ListRow& reportColumn, int32_t& column) {
    try {
        ReqFilters filters = ParseFilterExpression(s, reportColumn.expression);
        const bool allTypes = reportColumn.criterion == kAllTypesCriterion;
        com::Ptr<com::Dispatchable> requirements =
            com::callMethod(*s.project, "GetRequirements", allTypes ? QString() : reportColumn.criterion, allTypes ? 3 : 4, 34, 0,
                            1000, 2)
                .toObject();
        // Has to come before PrepareColumnCells, which sizes the grid by the filters in this list.
        ApplyCollectionFilters(s, *requirements, filters);
        const int32_t first = column;
        column = PrepareColumnCells(s, run, reportColumn, column, filters);
        // One context serves all requirements of the column: revisions and records are replaced
        // for each, periods and operator texts stay.
        MatchContext m{s, run.periods, OperatorTexts::from(s), {}, {}};
        const bool outside = s.dateOperator == s.text(res::kOutsideDates);
        int32_t n = com::getProperty(*requirements, "Count").toLong();
        // With no filter to evaluate, the collection's own count is the result, in the single
        // total cell.
        if (filters.empty()) {
            run.cells.Grid(1, column)->Data = n;
        } else {
            // The position moves on only after a match. A rejected requirement is removed, the
            // next one slides into its place, and n shrinks instead: with three requirements and
            // the second rejected, i stays 2 and n becomes 2.
            for (int32_t i = 1; i <= n;) {
                if (n % kStatusEvery == 0)
                    status(s, s.text(res::kEvaluatingRequirements) + QStringLiteral("%1(%2)").arg(column).arg(n));
                com::Ptr<com::Dispatchable> requirement =
                    com::getProperty(*requirements, "Item", i, kRequirementByPosition).toObject();
                m.revisions = readRevisions(s, *requirement);
                bool rejected = false;
                for (ReqFilter& f : filters) {
                    f.ClearEventDates();
                    // Text change filters get their windows once per requirement, before the walk
                    // over its revisions. If that fails, the requirement is rejected without a
                    // walk.
                    if (f.FilterType == kChangeText && !SetTextChangeWindows(m, f)) {
                        rejected = true;
                        break;
                    }
                }
                bool matched = false;
                if (!rejected) {
                    m.records.clear();
                    bool walkEnded = false;
                    for (const RevisionData& revision : m.revisions) {
                        for (ReqFilter& f : filters) {
                            // A text change filter must keep the windows set above, which
                            // setRunWindows would clear.
                            if (f.FilterType != kChangeText)
                                setRunWindows(s, f, outside);
                            if (f.FilterType == kChangeParent)
                                MatchParentChange(m, revision, f);
                            else if (f.FilterType == kChangeText)
                                MatchTextChange(m, revision, f);
                            else if (f.FilterType == kChangeTrace)
                                MatchTraceChange(m, revision, f);
                            else if (f.FilterType == kChangeAttribute)
                                MatchAttributeChange(m, revision, f);
                            else if (f.FilterType == kChangeCreate) {
                                // Takes the context alone, not the revision at hand. With a time
                                // axis the first call also ends the walk.
                                MatchCreate(m, f);
                                if (!run.periods.empty()) {
                                    walkEnded = true;
                                    break;
                                }
                            }
                        }
                        if (walkEnded)
                            break;
                    }
                    // The filters are joined by AND: each needs a record with its FilterIndex and
                    // a satisfied score. A filter that recorded nothing fails the requirement.
                    matched = true;
                    for (const ReqFilter& f : filters) {
                        const auto record = std::find_if(m.records.begin(), m.records.end(),
                                                         [&](const MatchRecord& r) { return r.FilterIndex == f.FilterIndex; });
                        if (record == m.records.end() || !ScoreSatisfied(m.ops, *record, f)) {
                            matched = false;
                            break;
                        }
                    }
                }
                // Without a time axis a matching requirement counts once, however many events it
                // had. With one, each recorded period entry counts, and its PeriodIndex is the
                // grid row: three entries for period 5 add 3 to row 5.
                if (matched) {
                    if (run.periods.empty()) {
                        ++run.cells.Grid(1, column)->Data;
                    } else {
                        // Each event raises the cell of its own filter's result column.
                        for (const MatchRecord& record : m.records)
                            for (const Period& entry : record.periods)
                                for (size_t k = 0; k < filters.size(); ++k)
                                    if (filters[k].FilterIndex == record.FilterIndex)
                                        ++run.cells.Grid(entry.PeriodIndex, first + int32_t(k))->Data;
                    }
                    ++i;
                } else {
                    // The removal also keeps the rejected requirement out of the details, which
                    // read the same collection below.
                    com::callMethod(*requirements, "Remove", com::getProperty(*requirement, "Key"), kRemoveByKey);
                    --n;
                }
                m.records.clear();
            }
        }
        MetricsWindow& w = *s.window;
        n = com::getProperty(*requirements, "Count").toLong();
        if (n > 0 && (w.detailsValue() == 1 || w.attValueValue() == 1)) {
            Details details;
            const bool values = w.attValueValue() == 1;
            // Parsed afresh, because the details need the filters as the expression states them,
            // while the list above has been through ApplyCollectionFilters.
            const ReqFilters all = values ? ParseFilterExpression(s, reportColumn.expression) : ReqFilters();
            for (int32_t i = 1; i <= n; ++i) {
                com::Ptr<com::Dispatchable> requirement =
                    com::getProperty(*requirements, "Item", i, kRequirementByPosition).toObject();
                Detail& d = details.emplace_back();
                d.ReqText = com::getProperty(*requirement, "Tag", kTagFormat).toString() + QStringLiteral(": ") +
                            com::getProperty(*requirement, "Text").toString();
                // After PrepareColumnCells this is the report row's last result column, so the
                // details hang on that one even when the row has several.
                d.ColumnIndex = column;
                for (const ReqFilter& f : all) {
                    if (f.FilterType.compare(kAttribute, Qt::CaseInsensitive) != 0 &&
                        f.FilterType.compare(kChangeAttribute, Qt::CaseInsensitive) != 0)
                        continue;
                    com::Ptr<com::Dispatchable> attrValues = com::getProperty(*requirement, "AttrValues").toObject();
                    com::Ptr<com::Dispatchable> value = com::getProperty(*attrValues, "Item", f.BaseAttr, kAttributeByLabel).toObject();
                    // A requirement without the attribute still gets an entry, with empty text, so
                    // the entries follow the filters one to one.
                    d.AttRecs.push_back({value ? com::getProperty(*value, "Text").toString() : QString(), f.BaseAttr});
                }
            }
            if (RepColumn* target = run.columns.GetByColumnIdx(column))
                target->details = std::move(details);
        }
        return true;
    } catch (const com::Error& e) {
        if (e.number() == kQueryInvalid)
            s.showMessage(s.text(res::kQueryInvalid), ui::msgbox::Exclamation);
        else if (e.number() == kProjectGone)
            s.showMessage(s.text(res::kProjectDeleted), ui::msgbox::Exclamation);
        else
            s.showMessage(e.description(), ui::msgbox::Exclamation);
        return false;
    }
}

namespace {

// "Report complete", naming the workbook the output wrote.
QString reportDoneText(const MetricsState& s) {
    // A path alone does not mean the user has seen the workbook: the text differs when it was
    // neither saved on request nor shown.
    if (s.workbookPath.isEmpty())
        return s.text(res::kReportDone);
    return s.textS(s.saveWorkbook || s.workbookShown ? res::kReportDoneWorkbook : res::kReportDoneNotShown,
                   s.workbookPath);
}

}  // namespace

bool RunReport(MetricsState& s) {
    MetricsWindow& w = *s.window;
    ReportResult run;
    // The destructor drops the cache on each way out, early returns and exceptions included, so
    // the next run starts with a new one.
    struct CacheScope {
        MetricsState& s;
        explicit CacheScope(MetricsState& state) : s(state) { s.runCache = std::make_shared<RunCache>(); }
        ~CacheScope() { s.runCache.reset(); }
    } cacheScope(s);
    QString lastBaseView;
    try {
        // A copy, because status updates let window events run and baseViewVanished clears the
        // window's own rows.
        const std::vector<ListRow> columns = w.reportRows();
        bool allCreateText = !columns.empty();
        for (const ListRow& c : columns)
            if (!c.expression.contains(QStringLiteral("CHANGE CREATE")) && !c.expression.contains(QStringLiteral("CHANGE TEXT")) &&
                !c.expression.contains(QStringLiteral("IFCHANGED"))) {
                allCreateText = false;
                break;
            }
        BuildPeriods(s, allCreateText, run.periods);
        w.progress().minimum = 0;
        // One step per report row and one for the workbook: two rows give a maximum of 3.
        w.progress().maximum = int32_t(columns.size()) + 1;
        // The last result column in use. It is raised before each row, and EvaluateColumn moves it
        // on: a first row that takes columns 1 and 2 leaves 2 here, and the next row starts at 3.
        int32_t c = 0;
        // Interrupted (the batch run), the report ends before its next column or its workbook:
        // no workbook is written.
        const auto interrupted = [&] {
            if (win::interruptRequested())
                w.setStatusText(s.text(res::kReportFailed));
            return win::interruptRequested();
        };
        for (size_t k = 0; k < columns.size(); ++k) {
            if (interrupted())
                return false;
            const ListRow& column = columns[k];
            // A base in angle brackets is not looked up by name. For others the view is checked
            // first, so a deleted one ends the run before its column is queried. The name is kept
            // for the query message in the catch block.
            if (!column.expression.contains(QStringLiteral("BASE = <"))) {
                lastBaseView = baseViewName(column.expression);
                if (!baseViewExists(s, lastBaseView)) {
                    baseViewVanished(s);
                    return false;
                }
            }
            ++c;
            status(s, s.text(res::kEvaluatingColumn) + QString::number(c));
            if (!EvaluateColumn(s, run, column, c))
                throw com::Error(kColumnFailed);
            w.progress().value = int32_t(k + 1);
            w.repaintProgress();
        }
        if (interrupted())
            return false;
        const bool timeAxis = !run.periods.empty();
        w.setStatusText(s.text(res::kWritingResults));
        const bool written = WriteWorkbook(s, run.cells, run.columns, run.rowLabels, timeAxis, w.detailsValue() == 1,
                                           w.attValueValue() == 1);
        // The workbook is the last step: a finished report shows a full bar.
        w.progress().value = written ? w.progress().maximum : 0;
        w.repaintProgress();
        w.setStatusText(written ? reportDoneText(s) : s.text(res::kReportFailed));
        return written;
    } catch (const com::Error& e) {
        // Only errors with a negative number go on to the project check below; the others end with
        // their description.
        if (e.number() >= 0) {
            s.showMessage(e.description() + QLatin1Char('\n') + s.text(res::kFailureStep) + QStringLiteral(" 0"),
                          ui::msgbox::Exclamation);
            return false;
        }
        if (e.number() == kQueryInvalid)
            s.showMessage(s.textS(res::kViewQueryInvalid, lastBaseView), ui::msgbox::Exclamation);
        else
            s.showMessage(e.description(), ui::msgbox::OKOnly);
        // Decides how the window is left: activated again when there is a current project,
        // otherwise with an empty form and the failure in the status line.
        if (RefreshCurrentProject(s)) {
            w.ActivateNew();
        } else {
            s.showMessage(s.text(res::kNoCurrentProjectAfterFailure), ui::msgbox::Exclamation);
            w.ResetForm();
            w.progress().value = 0;
            w.setStatusText(s.text(res::kReportFailed));
        }
        return false;
    }
}

}  // namespace metrics
