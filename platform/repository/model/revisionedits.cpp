/*
 * Hands out the revision list as an enumerator over newly made Revision objects, and a revision's
 * application through its project.
 */
#include "repository/model/application.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"

#include "com/enumerator.h"

namespace repository {

com::Variant Revisions::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Revision::application() const { return m_project->application(); }

}  // namespace repository
