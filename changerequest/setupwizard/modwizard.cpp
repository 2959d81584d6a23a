#include "modwizard.h"

#include "commandline.h"
#include "frmwizard.h"
#include "plexorsetupinfo.h"
#include "seftonadminterface.h"
#include "startup.h"
#include "wizardclock.h"
#include "wizardmodule.h"

#include "com/error.h"

namespace setupwizard::modWizard {
namespace {

// The administration interface's logons, stored setups and URLs for the window.
WizardCalls adminCalls(SeftonAdmInterface&) { return {}; }

}  // namespace

int Main(const QStringList& arguments, const MainOptions& options) {
    if (options.anotherInstanceRuns) {
        showMessage(kAnotherInstance);
        return AnotherInstance;
    }
    try {
        PlexorSetupInfo info;
        CommandLine commandLine;
        SeftonAdmInterface admin;
        if (!initApplication(arguments, admin, commandLine))
            return StartUpFailed;
        SystemClock clock;
        FrmWizard window(admin, info, adminCalls(admin), clock);
        window.load();
        window.hide();
        window.showModal();
        return Finished;
    } catch (const com::Error& error) {
        showError(QStringLiteral("Modwizard.Main"), QString(), &error);
        return UnexpectedError;
    }
}

}  // namespace setupwizard::modWizard
