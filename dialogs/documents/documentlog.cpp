/*
 * Defines the one logging category that the component's passed-over failures go to.
 */
#include "documentlog.h"

namespace vldocumentgui {

Q_LOGGING_CATEGORY(lcDocumentGui, "vl.documentgui")

}  // namespace vldocumentgui
