#include "sample.h"

#include "repository/model/relatedprojectcontexts.h"

namespace veltrabridgetest {

Sample::Sample()
    : m_model(std::make_unique<repository::testing::SampleModel>(repository::Engine::SQLite)), m_project(m_model->open()) {}

com::Ptr<com::Dispatchable> Sample::relatedProjectContexts() const {
    return com::Ptr<com::Dispatchable>(m_project->relatedProjectContexts());
}

const com::DispatchTable& Sample::dispatchTable() {
    static const auto table = com::DispatchTable::of<Sample>(QStringLiteral("Sample"))
        .get("Project", &Sample::project)
        .get("RelatedProjectContexts", &Sample::relatedProjectContexts);
    return table;
}

}  // namespace veltrabridgetest
