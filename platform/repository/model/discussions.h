#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/discussionstore.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <vector>

namespace repository {

class Discussion;
class Project;
class VeltraCollection;

// Veltra40.Discussions: the discussions of a project that a query text selects, those that are
// restricted only for their participants, their author and administrators.
class Discussions final : public ModelObject<Discussions, IDiscussions> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Discussions";
    static constexpr int32_t kClassId = 22;

    // Six statements (discussioncriteria.h gives the query text).
    static com::Ptr<Discussions> fetch(com::Ptr<Project> project, const QString& query);

    Discussions(com::Ptr<Project> project, std::vector<ThreadPtr> threads, QString query);

    int32_t count() const { return int32_t(m_threads.size()); }
    // Item(x[, k]): k 1 key, 2 (or omitted) position from 1; Nothing when absent.
    com::Ptr<Discussion> item(const com::Variant& value, std::optional<int32_t> kind);
    // A new discussion, stored by its Save. Priority 1-3, restriction 1 restricted / 2 open;
    // the collections hold user, group and requirement keys. Refusals: 0x800403E8 in a
    // read-only project, 0x80040841 a requirement not of this project.
    com::Ptr<Discussion> add(const QString& subject, const QString& text, int32_t priority, int32_t restricted,
                             const com::Ptr<VeltraCollection>& users, const com::Ptr<VeltraCollection>& groups,
                             const com::Ptr<VeltraCollection>& requirements);
    // Delete(key, 1): the discussion with its responses; 0x800403E8 unless the current user is
    // its author or an administrator.
    void remove(const com::Variant& value, int32_t kind);
    QString query() const { return m_query; }
    com::SafeArray newEnum();

    // The members the bridges reach (discussionsedits.cpp). IsModified: a discussion added and
    // not saved yet; Refresh and Revert read the list of the query again, dropping those.
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isModified() const;
    void refresh(bool);
    void revert();

    static const com::DispatchTable& dispatchTable();

private:
    static std::vector<ThreadPtr> load(Project& project, const QString& query);
    com::Ptr<Discussion> at(size_t position);
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::vector<ThreadPtr> m_threads;
    std::vector<com::Ptr<Discussion>> m_objects;
    QString m_query;
};

}  // namespace repository
