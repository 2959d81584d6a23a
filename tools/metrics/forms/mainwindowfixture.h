/*
 * Gives tests a loaded main window on top of MetricsTest, with helpers that put filter rows in and
 * read column labels out. The window lives from SetUp to TearDown, and the shared state s points
 * to it meanwhile.
 */
#pragma once

#include "frmmetrics.h"

#include "testing/metricsfixture.h"
#include "ui/commandbutton.h"
#include "ui/msgboxstyle.h"
#include "ui/testing/harness.h"

#include <QFileInfo>

#include <memory>

namespace metrics::testing {

constexpr int kAnswerYes = ui::msgbox::AnswerYes;
constexpr int kAnswerNo = ui::msgbox::AnswerNo;
constexpr int kAnswerCancel = ui::msgbox::AnswerCancel;
constexpr int kAnswerOK = ui::msgbox::AnswerOK;

// The main window loaded on the sample project with the test's scripted services.
class MainWindow : public MetricsTest {
protected:
    void SetUp() override {
        // Qt requires the application object before any widget is constructed, so this precedes
        // the window.
        ui::testing::Harness::ensureApplication();
        MetricsTest::SetUp();
        form = std::make_unique<FrmMetrics>(s, services);
        // Set before load so that code running during the load already finds the window in the
        // state.
        s.window = form.get();
        form->load();
        // Drops messages collected while loading, so a test sees just those it causes itself.
        takeMessages();
    }
    void TearDown() override {
        // Clears the changed mark before the window is destroyed. The window goes before the base
        // tear-down because it was built on that fixture's state and services.
        s.reportChanged = false;
        form.reset();
        MetricsTest::TearDown();
    }

    // A row as a filter dialog adds it.
    void stageFilter(const QString& label, const QString& expression, const QString& query = QString()) {
        // Writes to the window's rows directly, without a dialog, then refreshes the report state
        // and enables deletion by hand.
        std::vector<ListRow>& rows = form->filterRows();
        rows.push_back({label, expression, query, false});
        form->ActivateReportClick();
        form->cmdDelFilter->setEnabled(true);
    }
    QStringList columnLabels() {
        QStringList labels;
        for (const ListRow& row : form->reportRows())
            labels << row.label;
        form->ActivateReportClick();
        return labels;
    }
    QString folder() { return QFileInfo(pathInTestFolder(QStringLiteral("x"))).absolutePath(); }

    std::unique_ptr<FrmMetrics> form;
};

// The main window on each engine.
using MainWindowOnEngines = OnEngines<MainWindow>;

}  // namespace metrics::testing
