#include "projectwork.h"

#include "com/error.h"

#include <utility>

namespace msprojectwiz {

ProjectWork::ProjectWork(com::LateBound project) : m_project(std::move(project)) {
    try {
        m_project.call("BeginWork_");
        m_open = true;
    } catch (const com::Error&) {
        m_open = false;  // each save commits on its own
    }
}

ProjectWork::~ProjectWork() {
    if (!m_open)
        return;
    try {
        m_project.call("CommitWork_");
    } catch (const com::Error&) {
        // The run already ends with its own failure.
    }
}

void ProjectWork::commit() {
    if (!m_open)
        return;
    m_open = false;
    m_project.call("CommitWork_");
}

}  // namespace msprojectwiz
