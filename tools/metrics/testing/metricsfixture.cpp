/*
 * Gives each metrics test a fresh state, window and set of services over a sample project that is
 * costly enough to share. The first test on an engine opens the sample and later tests of the
 * suite reuse it, so edits to the model carry over between them. The suite's start registers the
 * component libraries, which the resource object made for every state is created from. The suite's
 * end drops the samples, and the next suite opens its own.
 */
#include "testing/metricsfixture.h"

#include "com/activation.h"
#include "com/error.h"
#include "repository/model/requirement.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include <QDir>

#include <QStringList>

namespace metrics::testing {

std::map<repository::Engine, MetricsTest::Opened>& MetricsTest::opened() {
    static std::map<repository::Engine, Opened> samples;
    return samples;
}

// Registration runs once per process, stopping at the first library that fails. The result is
// kept, so a later call fails again without a retry.
void registerComponents() {
    static const bool done = [] {
        const QStringList libraries = {QStringLiteral(VL_RESOURCES_LIBRARY), QStringLiteral(VL_UTILITIES_LIBRARY),
                                       QStringLiteral(VL_QUERYENGINE_LIBRARY), QStringLiteral(VL_EXCEL_LIBRARY),
                                       QStringLiteral(VL_VELTRA_LIBRARY)};
        for (const QString& library : libraries)
            if (testing_env::regsvr({library}) != 0)
                return false;
        return true;
    }();
    ASSERT_TRUE(done);
}

com::Ptr<com::Dispatchable> metricsResources() {
    com::Ptr<com::Dispatchable> resource = com::createObject(u"VlResourceServices.Resource");
    com::callMethod(*resource, "LoadResources", QStringLiteral("vlMetricsRes.dll"), QStringLiteral("vlMetricsGUI"));
    return resource;
}

void pointStateAt(MetricsState& s, repository::testing::SampleModel& sample, const com::Ptr<repository::Project>& project,
                  MetricsWindow& window) {
    // The reset must come first, as it would wipe the fields set below.
    s = MetricsState();
    s.resource = metricsResources();
    s.project = project;
    s.veltraApp = sample.application();
    s.projectPath = com::getProperty(*project, "VLSFilepath").toString();
    s.window = &window;
}

// Finds a requirement by attempting the edit: one that raises com::Error is passed over, and the
// one returned already carries the changed text. Keys containing a dot are skipped, and the result
// is null when none accepts the edit.
com::Ptr<repository::Requirement> editableRequirement(repository::testing::SampleModel& sample,
                                                      const com::Ptr<repository::Project>& project, const QString& prefix) {
    for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it) {
        if (!it.key().startsWith(prefix) || it.key().contains(u'.'))
            continue;
        com::Ptr<repository::Requirement> r = project->getRequirement(it.value(), 1);
        try {
            r->setText(QStringLiteral("Changed for the report"));
            return r;
        } catch (const com::Error&) {
        }
    }
    return {};
}

void MetricsTest::SetUpTestSuite() {
    registerComponents();
}

void MetricsTest::TearDownTestSuite() {
    // All projects are released before any sample that opened them is destroyed.
    for (auto& [engine, o] : opened())
        o.project = {};
    opened().clear();
}

QStringList MetricsTest::takeMessages() {
    QStringList prompts;
    for (const ui::testing::ShownMessageBox& box : services.messageBoxes().shown())
        prompts << box.request.prompt;
    services.messageBoxes().clear();
    return prompts;
}

QString MetricsTest::pathInTestFolder(const QString& name) const {
    // The folder is named after the running test, so this may be called only while a test runs.
    const QString folder = QDir(testing_env::processFolder())
                               .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void MetricsTest::SetUp() {
    // The reference stays valid because map entries do not move when others are added.
    Opened& o = opened()[engine()];
    if (!o.sample) {
        o.sample = std::make_unique<repository::testing::SampleModel>(engine());
        o.project = o.sample->open();
        prepareSample(*o.sample);
    }
    sample = o.sample.get();
    project = o.project;
    previousServices = ui::Services::install(&services);
    window = std::make_unique<PlainMetricsWindow>(s);
    pointStateAt(s, *sample, project, *window);
}

void MetricsTest::TearDown() {
    // Clears the state's pointer to this fixture's window, which does not outlive the test.
    s = MetricsState();
    ui::Services::install(previousServices);
}

}  // namespace metrics::testing
