#pragma once

#include "errorclass.h"
#include "resourcemodule.h"

#include "com/dispatch.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// A deliverable's module for the tests of the shared code: the integration engine's name and
// resource library, trace switches the test may change, instances counted.
namespace common::testing {

struct TestModule {
    static constexpr const char* kName = "PlexorIntegration";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = true;

    static inline TraceSwitches switches{};
    static TraceSwitches traceSwitches() { return switches; }
    static int32_t nextInstanceNumber() { return ++lastInstance; }
    static inline int32_t lastInstance = 0;

    static com::Ptr<com::Dispatchable> resource() {
        static ResourceModule module(QCoreApplication::applicationDirPath(), QStringLiteral("PlexorIntegrationRes.dll"),
                                     QStringLiteral("PlexorIntegration"));
        return module.get();
    }
};

using Error = BasicError<TestModule>;

// The com::Error a call raises (a test failure when it raises none).
template <class F>
com::Error raised(F&& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e;
    }
    ADD_FAILURE() << "nothing raised";
    return com::Error(0);
}

// Registers the resource, utilities, scripting and cipher components for the test process.
void registerComponents();

}  // namespace common::testing
