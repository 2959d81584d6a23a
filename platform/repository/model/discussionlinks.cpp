#include "repository/model/discussionlinks.h"

#include "repository/database/database.h"
#include "repository/model/discussion.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/userdirectory.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "DiscussionLinks";
}

DiscussionLinks::DiscussionLinks(com::Ptr<Discussion> discussion, Kind kind) : m_discussion(std::move(discussion)), m_kind(kind) {}

std::vector<int32_t>& DiscussionLinks::keys() const {
    DiscussionLinkSets& links = m_discussion->workingLinks();
    switch (m_kind) {
    case Kind::Users: return links.users;
    case Kind::Groups: return links.groups;
    default: return links.requirements;
    }
}

int32_t DiscussionLinks::count() const {
    return int32_t(keys().size());
}

com::Variant DiscussionLinks::item(const com::Variant& value, std::optional<int32_t> kind) const {
    const int32_t k = kind.value_or(2);
    if (k != 2 && k != 1)
        raiseBadLookupKind(kClass, "Item", k);
    const std::vector<int32_t>& list = keys();
    if (k == 1) {
        const int32_t key = value.toLong();
        return std::find(list.begin(), list.end(), key) != list.end() ? com::Variant(key) : com::Variant();
    }
    const int32_t position = value.toLong();
    return position >= 1 && position <= count() ? com::Variant(list[size_t(position - 1)]) : com::Variant();
}

void DiscussionLinks::requireRight(int32_t key, bool adding, const char* member) const {
    const com::Ptr<Project> project = m_discussion->project();
    project->requireWritable(kClass, member);
    if (m_discussion->isClosed())
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("A closed discussion must be reopened before it is changed."));
    if (m_discussion->mayManage())
        return;
    const bool ownEntry = m_kind == Kind::Users && key == project->userKey();
    if (!ownEntry || (adding && m_discussion->restricted() == 1))
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("Only the author or an administrator may change the participants."));
}

bool DiscussionLinks::add(int32_t key, std::optional<com::Variant>) {
    const com::Ptr<Project> project = m_discussion->project();
    requireRight(key, true, "Add");
    std::vector<int32_t>& list = keys();
    if (std::find(list.begin(), list.end(), key) != list.end())
        raiseModelError(modelerr::AlreadyExists, kClass, "Add", QStringLiteral("%1 is linked already.").arg(key));
    switch (m_kind) {
    case Kind::Users:
        if (!project->directory()->user(key))
            raiseModelError(modelerr::NotFound, kClass, "Add", QStringLiteral("There is no user %1 in the project.").arg(key));
        break;
    case Kind::Groups:
        if (!project->directory()->group(key))
            raiseModelError(modelerr::NotFound, kClass, "Add", QStringLiteral("There is no group %1 in the project.").arg(key));
        break;
    case Kind::Requirements:
        if (!project->database()
                 .scalar(QStringLiteral("SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
                                        "WHERE PR.PROJECTID = ? AND R.ID = ? AND COALESCE(R.DELETED, 0) = 0"),
                         {project->key(), key})
                 .isValid())
            raiseModelError(modelerr::LinkRefused, kClass, "Add",
                            QStringLiteral("The requirement %1 is not a requirement of this project.").arg(key));
        break;
    }
    list.push_back(key);
    m_discussion->linksChanged();
    return true;
}

bool DiscussionLinks::remove(int32_t key) {
    m_discussion->project()->requireWritable(kClass, "Delete");
    std::vector<int32_t>& list = keys();
    auto it = std::find(list.begin(), list.end(), key);
    if (it == list.end())
        return false;
    requireRight(key, false, "Delete");
    list.erase(it);
    m_discussion->linksChanged();
    return true;
}

std::vector<com::Variant> DiscussionLinks::entries() const {
    std::vector<com::Variant> entries;
    for (int32_t key : keys())
        entries.emplace_back(key);
    return entries;
}

com::SafeArray DiscussionLinks::newEnum() const { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& DiscussionLinks::dispatchTable() {
    using C = DiscussionLinks;
    static const auto table = collectionTable(modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .get("DiscussionLinkName", &C::discussionLinkName)
        .method("Add", &C::add)
        .method("Delete", &C::remove));
    return table;
}

}  // namespace repository
