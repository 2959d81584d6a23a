/*
 * Stands in for the main window where there is no display, keeping its lists, status and options
 * as plain values. LoadViews fills the view entries with their criteria, MakeSelectedView picks
 * one, and setBaseRow turns the pick into the first filter row. The save, reset and close calls
 * are counted, and the save answer is preset, so a caller can steer and check them.
 */
#include "plainmetricswindow.h"

#include "metricsstate.h"
#include "metricstexts.h"
#include "recentfiles.h"

#include "com/error.h"

namespace metrics {

namespace {
constexpr int32_t kByPosition = 2;
constexpr int32_t kTypeByPosition = 3;
constexpr int32_t kAttributeMatrix = 1;
}

int32_t PlainMetricsWindow::save(bool, bool) {
    ++saveCount;
    // Answering No gives up the changes, so the report no longer counts as changed.
    if (saveAnswer == detail::kNoAnswer)
        m_state.reportChanged = false;
    return saveAnswer;
}

void PlainMetricsWindow::ResetForm() {
    ++resetCount;
    m_filterRows.clear();
    m_reportRows.clear();
    m_progress.value = 0;
    m_status = m_state.text(res::kReady);
    m_state.reportPath.clear();
    m_details = 0;
    m_attValue = 0;
    m_showRequirements = false;
    m_state.resetTimeSettings();
    LoadRecentFiles(m_state);
    if (m_state.project)
        LoadViews();
    else
        m_views.clear();
    // Entry 1 is the first requirement type, after the all-types entry. With no project the list
    // is empty and no base row is made.
    MakeSelectedView(1);
}

void PlainMetricsWindow::ProjectClosed() {
    ++projectClosedCount;
    m_views.clear();
    m_viewCriteria.clear();
    m_filterRows.clear();
    m_reportRows.clear();
}

void PlainMetricsWindow::ActivateNew() {
    // When the check fails there is nothing left to do: a project switch has already asked to save
    // and reset the form.
    if (VerifyCurrentProject(m_state, 0) && save(m_state.reportChanged, true) != 2)
        ResetForm();
}

// Entries and criteria are parallel lists, filled in pairs: with three types, 0 is all types, 1 to
// 3 are the types, and views start at 4.
void PlainMetricsWindow::LoadViews() {
    m_views.clear();
    m_viewCriteria.clear();
    m_selectedView = -1;
    if (!m_state.project)
        return;
    m_views << m_state.text(res::kAllTypes);
    m_viewCriteria.push_back(kAllTypesCriterion);
    com::Ptr<com::Dispatchable> types = com::getProperty(*m_state.project, "ReqTypes").toObject();
    const int32_t typeCount = com::getProperty(*types, "Count").toLong();
    for (int32_t i = 1; i <= typeCount; ++i) {
        com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", i, kTypeByPosition).toObject();
        m_views << m_state.text(res::kTypeEntryStart) + com::getProperty(*type, "ReqPrefix").toString() +
                       m_state.text(res::kTypeEntryEnd);
        // A type with key 7 gets the criterion "ReqType.Key(7)".
        m_viewCriteria.push_back(QStringLiteral("ReqType.Key(%1)").arg(com::getProperty(*type, "Key").toLong()));
    }
    com::Ptr<com::Dispatchable> views = com::getProperty(*m_state.project, "Views").toObject();
    const int32_t viewCount = com::getProperty(*views, "Count").toLong();
    for (int32_t i = 1; i <= viewCount; ++i) {
        com::Ptr<com::Dispatchable> view;
        try {
            view = com::getProperty(*views, "Item", i, kByPosition).toObject();
        } catch (const com::Error&) {
            continue;  // a view of a related project that is not open
        }
        // Views of other kinds are left out, so a position in this list is not a position in the
        // project's views.
        if (!view || com::getProperty(*view, "ViewType").toLong() != kAttributeMatrix)
            continue;
        com::Ptr<com::Dispatchable> type = com::getProperty(*view, "PrimaryReqType").toObject();
        com::Ptr<com::Dispatchable> query = com::getProperty(*view, "PrimaryQuery").toObject();
        m_views << com::getProperty(*type, "ReqPrefix").toString() + m_state.text(res::kViewEntrySeparator) +
                       com::getProperty(*view, "Name").toString();
        m_viewCriteria.push_back(query ? com::getProperty(*query, "QueryString").toString().trimmed() : QString());
    }
}

void PlainMetricsWindow::MakeSelectedView(int32_t index) {
    // An unusable index, such as the -1 of a failed search, keeps the present selection and base
    // row; setBaseRow relies on this check for its indexing.
    if (m_views.size() <= 1 || index < 0 || index >= m_views.size())
        return;
    m_selectedView = index;
    setBaseRow();
}

void PlainMetricsWindow::setBaseRow() {
    ListRow base{m_state.text(res::kBaseLabel), m_state.text(res::kBaseExpression) + m_views[m_selectedView],
                 m_viewCriteria[size_t(m_selectedView)], false};
    // Replacing an existing base keeps one base row when the view changes, with the other filters
    // left in place behind it.
    if (!m_filterRows.empty() && m_filterRows.front().label == base.label)
        m_filterRows.front() = base;
    else
        m_filterRows.insert(m_filterRows.begin(), base);
}

}  // namespace metrics
