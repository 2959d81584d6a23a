/*
 * Answers the bridge calls on a discussion list from the threads it holds, and rebuilds the list
 * by running its stored query again.
 */
#include "repository/model/application.h"
#include "repository/model/discussion.h"
#include "repository/model/discussions.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

com::Variant Discussions::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Discussions::application() const { return m_project->application(); }

bool Discussions::isModified() const {
    return std::any_of(m_threads.begin(), m_threads.end(), [](const ThreadPtr& t) { return t->root.key == 0; });
}

void Discussions::refresh(bool) { revert(); }

void Discussions::revert() {
    m_threads = load(*m_project, m_query);
    // Gives each thread an empty slot, so positions in both vectors keep matching.
    m_objects.assign(m_threads.size(), nullptr);
}

}  // namespace repository
