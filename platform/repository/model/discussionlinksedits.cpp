#include "repository/model/application.h"
#include "repository/model/discussion.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

namespace repository {

QString DiscussionLinks::discussionLinkName() const {
    switch (m_kind) {
    case Kind::Users: return QStringLiteral("Users");
    case Kind::Groups: return QStringLiteral("Groups");
    default: return QStringLiteral("Requirements");
    }
}

com::Variant DiscussionLinks::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> DiscussionLinks::application() const { return project()->application(); }

com::Ptr<Project> DiscussionLinks::project() const { return m_discussion->project(); }

bool DiscussionLinks::isModified() const { return m_discussion->isModified(); }

}  // namespace repository
