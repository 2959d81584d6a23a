#pragma once

#include "metricsstate.h"
#include "plainmetricswindow.h"

#include "repository/model/testing/samplemodel.h"
#include "ui/testing/scriptedservices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace metrics::testing {

// Registers the components the engine creates by name (resource texts, general utilities,
// query engine, spreadsheet) into the test's registry, once per process.
void registerComponents();

// The sample project opened as admin, the process's state pointed at it with its resource texts
// and a plain window; the state is restored to a fresh one afterwards. The sample is made once
// per suite and engine: SQLite unless a derived fixture answers another `engine()`.
class MetricsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    virtual repository::Engine engine() const { return repository::Engine::SQLite; }
    // Once per new sample, after `project` was opened as admin.
    virtual void prepareSample(repository::testing::SampleModel&) {}

    // The prompts of the message boxes shown so far, cleared.
    QStringList takeMessages();
    // A fresh file path in the test's own folder.
    QString pathInTestFolder(const QString& name) const;

    MetricsState& s = state();
    ui::testing::ScriptedServices services;
    ui::Services* previousServices = nullptr;
    std::unique_ptr<PlainMetricsWindow> window;
    repository::testing::SampleModel* sample = nullptr;
    com::Ptr<repository::Project> project;

private:
    struct Opened {
        std::unique_ptr<repository::testing::SampleModel> sample;
        com::Ptr<repository::Project> project;
    };
    static std::map<repository::Engine, Opened>& opened();
};

// A fixture of these tests run on both engines (its tests are TEST_P, instantiated with
// VL_METRICS_ON_BOTH_ENGINES).
template <class Fixture>
class OnEngines : public Fixture, public ::testing::WithParamInterface<repository::Engine> {
protected:
    repository::Engine engine() const override { return GetParam(); }
};

#define VL_METRICS_ON_BOTH_ENGINES(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL), \
                             [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; })

// A resource service bound to the metrics program's texts.
com::Ptr<com::Dispatchable> metricsResources();

// Points a fresh state at the sample's main project (opened as `project`), with the texts and
// the window.
void pointStateAt(MetricsState& s, repository::testing::SampleModel& sample, const com::Ptr<repository::Project>& project,
                  MetricsWindow& window);

// A top-level requirement of the type whose text may be changed (not held in a document); its
// text is already changed, unsaved. Nothing when the sample has none.
com::Ptr<repository::Requirement> editableRequirement(repository::testing::SampleModel& sample,
                                                      const com::Ptr<repository::Project>& project, const QString& prefix);

}  // namespace metrics::testing
