/*
 * Keeps one user name object for the run, owned by the wizard state and created on first use.
 */
#include "clsregistry.h"

#include "usersettings.h"
#include "wizardstate.h"

namespace msprojectwiz {

namespace {

const QString kNoLoginId = QStringLiteral("ERR");
const QString kDefaultUserName = QStringLiteral("Wizard User");

}  // namespace

clsRegistry::clsRegistry() {
    const QString last = modReqMSPrj::GetLastLoginID();
    m_lastUserName = last.isEmpty() || last == kNoLoginId ? kDefaultUserName : last;
}

void clsRegistry::Init() { shared(); }

clsRegistry& clsRegistry::shared() {
    std::shared_ptr<clsRegistry>& instance = wizardState().registry;
    // Uses new because the constructor is private, out of reach of std::make_shared.
    if (!instance)
        instance.reset(new clsRegistry);
    return *instance;
}

}  // namespace msprojectwiz
