#pragma once

#include "utilities/latebound.h"

namespace vldiscussiongui {

// modDiscuss::CheckEmailConfiguration: when the discussion will send notification mail and the
// project's discussion mail is not configured (status 5), the outside e-mail manager is asked to
// configure outbound mail; when it succeeds, the project's e-mail object is refreshed. Nothing is
// sent here. A failure is reported ("CheckEmailConfiguration").
void checkEmailConfiguration(const dialogs::LateBound& discussion);

}  // namespace vldiscussiongui
