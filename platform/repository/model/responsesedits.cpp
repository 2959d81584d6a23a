/*
 * Supplies the list's application through its project, and an enumerator filled with the entries
 * made at that call.
 */
#include "repository/model/application.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"

#include "com/enumerator.h"

namespace repository {

com::Variant Responses::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Responses::application() const { return m_project->application(); }

}  // namespace repository
