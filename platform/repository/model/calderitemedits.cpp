/*
 * Answers an item's application through its project, whose full class is needed here.
 */
#include "repository/model/application.h"
#include "repository/model/calderitem.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> CalderItem::application() const { return m_project->application(); }

}  // namespace repository
