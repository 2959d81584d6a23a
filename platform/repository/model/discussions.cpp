#include "repository/model/discussions.h"

#include "repository/model/discussion.h"
#include "repository/model/discussioncriteria.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/veltracollection.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "Discussions";

bool visibleTo(const Project& project, const DiscussionThread& t) {
    if (t.root.restricted != 1 || project.isCurrentUserAdmin() || t.root.authorKey == project.userKey())
        return true;
    const auto& u = t.links.users;
    const auto& g = t.links.groups;
    return std::find(u.begin(), u.end(), project.userKey()) != u.end() ||
           std::find(g.begin(), g.end(), project.userGroupKey()) != g.end();
}
}  // namespace

std::vector<ThreadPtr> Discussions::load(Project& project, const QString& query) {
    const DiscussionCriteria criteria = DiscussionCriteria::parse(query);
    std::vector<ThreadPtr> threads = DiscussionStore(project).load(criteria.predicate, criteria.parameters);
    threads.erase(std::remove_if(threads.begin(), threads.end(), [&](const ThreadPtr& t) { return !visibleTo(project, *t); }),
                  threads.end());
    return threads;
}

com::Ptr<Discussions> Discussions::fetch(com::Ptr<Project> project, const QString& query) {
    std::vector<ThreadPtr> threads = load(*project, query);
    return com::makeObject<Discussions>(std::move(project), std::move(threads), query);
}

Discussions::Discussions(com::Ptr<Project> project, std::vector<ThreadPtr> threads, QString query)
    : m_project(std::move(project)), m_threads(std::move(threads)), m_objects(m_threads.size()), m_query(std::move(query)) {}

com::Ptr<Discussion> Discussions::at(size_t position) {
    if (!m_objects[position])
        m_objects[position] = com::makeObject<Discussion>(m_project, m_threads[position]);
    return m_objects[position];
}

com::Ptr<Discussion> Discussions::item(const com::Variant& value, std::optional<int32_t> kind) {
    const int32_t k = kind.value_or(2);
    if (k == 1) {
        const int32_t key = value.toLong();
        for (size_t i = 0; i < m_threads.size(); ++i)
            if (m_threads[i]->root.key == key)
                return at(i);
        return {};
    }
    if (k != 2)
        raiseBadLookupKind(kClass, "Item", k);
    const int32_t position = value.toLong();
    return position >= 1 && position <= count() ? at(size_t(position - 1)) : com::Ptr<Discussion>();
}

com::Ptr<Discussion> Discussions::add(const QString& subject, const QString& text, int32_t priority, int32_t restricted,
                                      const com::Ptr<VeltraCollection>& users, const com::Ptr<VeltraCollection>& groups,
                                      const com::Ptr<VeltraCollection>& requirements) {
    m_project->requireWritable(kClass, "Add");
    if (priority < 1 || priority > 3 || restricted < 1 || restricted > 2)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource(kClass, "Add"),
                         QStringLiteral("Priority must be 1 to 3 and the restriction 1 or 2."));
    auto thread = std::make_shared<DiscussionThread>();
    thread->root.subject = subject;
    thread->root.message = text;
    thread->root.priority = priority;
    thread->root.status = 1;
    thread->root.restricted = restricted;
    thread->root.authorKey = m_project->userKey();
    auto discussion = com::makeObject<Discussion>(m_project, thread);
    const auto link = [&](const com::Ptr<VeltraCollection>& keys, DiscussionLinks::Kind kind) {
        if (!keys)
            return;
        const auto links = com::makeObject<DiscussionLinks>(discussion, kind);
        for (int32_t key : keys->keys())
            links->add(key, std::nullopt);
    };
    link(users, DiscussionLinks::Kind::Users);
    link(groups, DiscussionLinks::Kind::Groups);
    link(requirements, DiscussionLinks::Kind::Requirements);
    m_threads.push_back(thread);
    m_objects.push_back(discussion);
    return discussion;
}

void Discussions::remove(const com::Variant& value, int32_t kind) {
    if (kind != 1)
        raiseBadLookupKind(kClass, "Delete", kind);
    m_project->requireWritable(kClass, "Delete");
    const int32_t key = value.toLong();
    ThreadPtr thread = DiscussionStore(*m_project).loadOne(key);
    if (!thread)
        raiseModelError(modelerr::NotFound, kClass, "Delete", QStringLiteral("There is no discussion %1.").arg(key));
    if (!m_project->isCurrentUserAdmin() && thread->root.authorKey != m_project->userKey())
        raiseModelError(modelerr::WriteRefused, kClass, "Delete", QStringLiteral("Only the author or an administrator may delete a discussion."));
    DiscussionStore(*m_project).deleteThread(key);
    for (size_t i = 0; i < m_threads.size(); ++i)
        if (m_threads[i]->root.key == key) {
            m_threads.erase(m_threads.begin() + qsizetype(i));
            m_objects.erase(m_objects.begin() + qsizetype(i));
            break;
        }
}

std::vector<com::Variant> Discussions::entries() {
    std::vector<com::Variant> entries;
    for (size_t i = 0; i < m_threads.size(); ++i)
        entries.emplace_back(at(i));
    return entries;
}

com::SafeArray Discussions::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Discussions::dispatchTable() {
    using C = Discussions;
    static const auto table = modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("Refresh", &C::refresh)
        .method("Add", &C::add)
        .method("Delete", &C::remove)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .get("Application", &C::application)
        .get("Query", &C::query)
        .get("Project", &C::project)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
