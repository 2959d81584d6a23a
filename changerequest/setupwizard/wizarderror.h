#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace setupwizard {

// The wizard's copy of the error class: newest procedure first, no kept trace, no serial
// numbers; generic texts 10000 and 10001 of the wizard's own resource object.
struct WizardErrorModule {
    static constexpr const char* kName = "PlexorSetupWiz";
    static constexpr int32_t kGenericMessageId = 10000;
    static constexpr int32_t kGenericInfoId = 10001;
    static constexpr bool kCountsInstances = false;
    static common::TraceSwitches traceSwitches() { return {true, false}; }
    static int32_t nextInstanceNumber() { return 0; }
    static com::Ptr<com::Dispatchable> resource();
};

// `error`: Assemble looks its texts up in the wizard's resource object, never in one passed in.
class Error : public common::BasicError<WizardErrorModule> {
public:
    Error& assemble(const QString& source, int32_t type, int32_t number, const QString& info = QString(),
                    const QString& helpFile = QString(), const QString& helpContext = QString(), bool resourceLookup = true);
};

// "PlexorSetupWiz.SeftonAdmInterface.<member>".
QString adminMemberName(const char* member);

// The error pattern of an administration interface member: a failure is raised again under
// the member's name.
template <class Body>
decltype(auto) adminGuarded(const char* member, Body&& body) {
    return common::guarded<WizardErrorModule>(adminMemberName(member), std::forward<Body>(body));
}

// A failure the member detects itself: resource text `id` under the member's name.
[[noreturn]] void raiseAdminError(const char* member, int32_t id);

}  // namespace setupwizard
