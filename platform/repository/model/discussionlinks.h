#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class Discussion;
class Project;

// Veltra40.DiscussionLinks: the users, groups or requirements linked to a discussion; keys.
// Add and Delete change the discussion object at once (its Save stores them).
class DiscussionLinks final : public ModelObject<DiscussionLinks, IDiscussionLinks> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.DiscussionLinks";
    static constexpr int32_t kClassId = 22;

    enum class Kind { Users, Groups, Requirements };

    DiscussionLinks(com::Ptr<Discussion> discussion, Kind kind);

    int32_t count() const;
    // Item(position from 1, 2) -> the key; Empty when absent.
    com::Variant item(const com::Variant& value, std::optional<int32_t> kind) const;
    // Refusals: 0x80040492 already linked; 0x80040841 not a requirement of the discussion's
    // project; 0x800403F4 no such user or group; 0x800403E8 read-only project, a closed
    // discussion, or no right. The author and administrators change every link; anybody else
    // may only add himself to a discussion that is not restricted, and remove himself.
    bool add(int32_t key, std::optional<com::Variant> result);
    bool remove(int32_t key);
    com::SafeArray newEnum() const;

    // The members the bridges reach (discussionlinksedits.cpp). The name is the kind's
    // ("Users", "Groups", "Requirements"); the links are the discussion's, stored by its Save,
    // so IsModified is the discussion's.
    QString discussionLinkName() const;
    com::Variant enumerator() const;
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const;
    bool isModified() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<int32_t>& keys() const;
    std::vector<com::Variant> entries() const;
    void requireRight(int32_t key, bool adding, const char* member) const;

    com::Ptr<Discussion> m_discussion;
    Kind m_kind;
};

}  // namespace repository
