#pragma once

#include "testwizardwindow.h"
#include "wizardstate.h"

#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "testing/testmodule.h"

#include <gtest/gtest.h>

namespace msprojectwiz::enginetesting {

// The sample project opened by its administrator as the program's open project, on the
// engine of the test's parameter, with a window of the given kind and the program title.
template <class Window>
class EngineProjectTestOn : public ::testing::TestWithParam<repository::Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    void SetUp() override {
        project = com::LateBound(model.open());
        ASSERT_FALSE(project.isNothing());
        ScheduleWizardState& state = wizardState();
        state.window = &window;
        state.project = project;
        state.title = resourceText(8100);
        state.proxyTypeCreated = false;
        window.setLocation(model.mainPath());
    }
    void TearDown() override {
        wizardState().project = {};
        wizardState().window = nullptr;
    }

    repository::testing::SampleModel model{GetParam()};
    com::LateBound project;
    Window window;
};

// The same with the tests' window.
using EngineProjectTest = EngineProjectTestOn<TestWizardWindow>;

inline std::string engineName(const ::testing::TestParamInfo<repository::Engine>& info) {
    return repository::testing::engineLabel(info.param);
}

}  // namespace msprojectwiz::enginetesting
