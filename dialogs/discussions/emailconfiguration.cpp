/*
 * Walks from the discussion to its project's mail settings through late-bound calls and stops at
 * the first test that fails. A null discussion is ignored before reportFailure is entered.
 */
#include "emailconfiguration.h"

#include "errorbox.h"

#include "com/activation.h"

namespace vldiscussiongui {

namespace {
constexpr int32_t kMailNotConfigured = 5;

dialogs::LateBound projectMail(const dialogs::LateBound& discussion) {
    return discussion.object("Project").object("EMail");
}
}  // namespace

void checkEmailConfiguration(const dialogs::LateBound& discussion) {
    if (!discussion)
        return;
    reportFailure(QStringLiteral("CheckEmailConfiguration"), [&] {
        if (!discussion.get("WillDiscussionGenerateEmail").toBool())
            return;
        if (projectMail(discussion).get("DiscussionEMailConfigurationStatus").toLong() != kMailNotConfigured)
            return;
        // Creation may yield a null object, so it is tested before the call; Refresh runs only
        // after ConfigureOutBoundEmail answers true.
        const dialogs::LateBound manager(com::createObject(u"VlEmailServices.EmailManager"));
        if (manager && manager.call("ConfigureOutBoundEmail").toBool())
            projectMail(discussion).call("Refresh");
    });
}

}  // namespace vldiscussiongui
