#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// VlEmailServices.EmailManager: the outbound-mail set-up. ConfigureOutBoundEmail answers True
// when the user's outbound mail settings (mailsettings.h) are complete; it shows no window of
// its own and records the request (servicecalls.h).
class EmailManager final : public ModelObject<EmailManager> {
public:
    static constexpr const char16_t* kClassName = u"VlEmailServices.EmailManager";
    static constexpr int32_t kClassId = 24;

    bool configureOutBoundEmail();

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
