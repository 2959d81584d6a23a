#pragma once

#include "requirements/picker/reqbrowser.h"

#include "com/object.h"

#include <cstdint>

namespace vlrequirementgui::picker {

// Application::DisplayBrowser: a new picker for the project, made by the
// component's entry object `application` (which it keeps). Display type 2
// also offers the shareable types of open related projects. With display
// mode 1 the picker is shown before this returns; otherwise it comes back
// filled and unshown. The arguments are not changed.
com::Ptr<ReqBrowser> displayBrowser(com::Ptr<com::Dispatchable> application, com::Ptr<com::Dispatchable>& project,
                                    int32_t& displayMode, int32_t& displayType);

}  // namespace vlrequirementgui::picker
