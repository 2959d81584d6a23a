#pragma once

#include "clsattrmapper.h"
#include "engineprojecttest.h"
#include "standinschedule.h"
#include "tasklinks.h"
#include "wizardstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace msprojectwiz::enginetesting {

// The proxies a requirement traces to, by key.
std::vector<int32_t> proxiesTracedFrom(const com::LateBound& requirement);

// The sample project with the schedule application in its own process as the program's, the
// proxy type and mappings set up, and a schedule of the given rows open, shown through a window
// of the given kind.
template <class Window>
class ScheduleProjectTestOn : public EngineProjectTestOn<Window> {
protected:
    void SetUp() override {
        EngineProjectTestOn<Window>::SetUp();
        wizardState().msProject = schedule.app;
        wizardState().skipAll = false;
        clsAttrMapper setup;
        setup.Load();
        ASSERT_TRUE(setup.SetupMapping(this->project));
    }
    void TearDown() override {
        wizardState().msProject = {};
        wizardState().skipAll = false;
        EngineProjectTestOn<Window>::TearDown();
    }

    com::LateBound requirement(int32_t key) const { return this->project.object("GetRequirement", key, 1); }
    // The n-th requirement the sample made (0-based).
    int32_t sampleKey(size_t n) const { return this->model.main().requirementKeys.at(n); }
    bool exists(int32_t key) const {
        try {
            return !requirement(key).isNothing();
        } catch (const com::Error&) {
            return false;
        }
    }
    QString field(int32_t row, int32_t number) const { return schedule.task(row).get("GetField", number).toString(); }
    int32_t rowCount() const { return schedule.app.object("ActiveProject").object("Tasks").get("Count").toLong(); }
    // The keys of the task proxies a requirement traces to.
    std::vector<int32_t> proxiesOf(int32_t requirementKey) const { return proxiesTracedFrom(requirement(requirementKey)); }

    StandInSchedule schedule;
};

// The same with the tests' window.
using ScheduleProjectTest = ScheduleProjectTestOn<TestWizardWindow>;

}  // namespace msprojectwiz::enginetesting
