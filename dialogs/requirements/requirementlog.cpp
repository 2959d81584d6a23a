/*
 * Defines the log category under which this component records passed-over failures.
 */
#include "requirements/requirementlog.h"

namespace vlrequirementgui {

Q_LOGGING_CATEGORY(lcRequirementGui, "vl.requirementgui")

}  // namespace vlrequirementgui
