#pragma once

#include "repository/model/testing/samplemodel.h"

#include "com/dispatch.h"

#include <memory>

namespace veltrabridgetest {

inline constexpr com::Guid kClsidSampleBridge = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30001}");
inline constexpr com::Guid kClsidSample = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30002}");

class ISample : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30003}");
};

// The sample pair of projects on SQLite with the main project open: the first
// objects of the bridge tests until the application's natives exist.
class Sample final : public com::AutomationObject<Sample, ISample> {
public:
    Sample();

    com::Ptr<repository::Project> project() const { return m_project; }
    com::Ptr<com::Dispatchable> relatedProjectContexts() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::unique_ptr<repository::testing::SampleModel> m_model;
    com::Ptr<repository::Project> m_project;
};

}  // namespace veltrabridgetest
