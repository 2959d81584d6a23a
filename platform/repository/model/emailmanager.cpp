#include "repository/model/emailmanager.h"

#include "repository/model/mailsettings.h"
#include "repository/model/servicecalls.h"

namespace repository {

bool EmailManager::configureOutBoundEmail() {
    const bool configured = MailSettings::read().configured();
    recordServiceCall(QStringLiteral("EmailManager.ConfigureOutBoundEmail() = %1").arg(configured ? u"True" : u"False"));
    return configured;
}

const com::DispatchTable& EmailManager::dispatchTable() {
    static const auto table = modelTable<EmailManager>().method("ConfigureOutBoundEmail", &EmailManager::configureOutBoundEmail);
    return table;
}

}  // namespace repository
