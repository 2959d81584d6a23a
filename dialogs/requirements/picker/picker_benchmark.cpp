// Opening the picker on a project of about 10,000 requirements: DisplayBrowser
// (the boxes, the list query, the rows), then the window shown and painted.
// SQLite, the sample at scale 36; run on the offscreen platform.

#include "requirements/picker/displaybrowser.h"
#include "requirements/picker/frmreqbrowser.h"

#include "requirements/application.h"

#include "dialogstesting.h"

#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace vlrequirementgui::picker {
namespace {

// The order of the members matters: the model is made first because the project is opened from it,
// and the project is released first.
struct LargeProject {
    LargeProject() : model(repository::Engine::SQLite, 36), project(model.open()) {}
    repository::testing::SampleModel model;
    com::Ptr<repository::Project> project;
};

void OpenPickerOnLargeProject(benchmark::State& state) {
    // Static, so the large sample is built once and before the timed loop starts.
    static LargeProject large;
    ui::testing::Harness harness;
    const com::Ptr<Application> application = com::makeObject<Application>();
    int rows = 0;
    for (auto _ : state) {
        com::Ptr<com::Dispatchable> project(large.project);
        // Display type 2 makes the picker look for the types of related projects too.
        int32_t mode = 2, type = 2;
        const com::Ptr<ReqBrowser> picker = displayBrowser(com::Ptr<com::Dispatchable>(application), project, mode, type);
        FrmReqBrowser& window = picker->browserForm();
        window.showModeless();
        // Painting and the pending events are forced here, so that they fall inside the measured
        // time.
        window.lReqs->repaint();
        QApplication::processEvents();
        rows = window.lReqs->listCount();
        // Hiding the window is left out of the measurement. The picker is released at the end of
        // the loop body, after timing resumes.
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(OpenPickerOnLargeProject)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vlrequirementgui::picker

// The platform name is set before QApplication is constructed, because Qt chooses its platform
// plugin there. The components are registered before a benchmark makes a picker.
int main(int argc, char** argv) {
    testing_env::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices, dialogs::testing::Component::Utilities});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
