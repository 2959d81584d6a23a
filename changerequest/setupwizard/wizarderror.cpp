/*
 * Binds the shared error code to the wizard: its own resource object supplies the texts, and
 * failures carry the full member name as their source.
 */
#include "wizarderror.h"

#include "wizardmodule.h"

namespace setupwizard {

com::Ptr<com::Dispatchable> WizardErrorModule::resource() { return setupwizard::resource(); }

// Returns the derived type, so a call such as raise can be chained.
Error& Error::assemble(const QString& source, int32_t type, int32_t number, const QString& info, const QString& helpFile,
                       const QString& helpContext, bool resourceLookup) {
    BasicError::assemble(WizardErrorModule::resource(), source, type, number, info, helpFile, helpContext, resourceLookup);
    return *this;
}

QString adminMemberName(const char* member) {
    return QStringLiteral("PlexorSetupWiz.SeftonAdmInterface.") + QString::fromLatin1(member);
}

void raiseAdminError(const char* member, int32_t id) { common::raiseOwn<WizardErrorModule>(adminMemberName(member), id); }

}  // namespace setupwizard
