/*
 * Runs the wizard from start to exit code: a second instance or a failed start-up ends it before
 * any window is built, and a com::Error thrown on the way is shown and becomes UnexpectedError.
 */
#include "modwizard.h"

#include "commandline.h"
#include "frmlogin.h"
#include "frmwizard.h"
#include "plexorsetupinfo.h"
#include "seftonadminterface.h"
#include "startup.h"
#include "wizardclock.h"
#include "wizardmodule.h"

#include "com/error.h"
#include "win/singleinstance.h"

namespace setupwizard::modWizard {

int Main(const QStringList& arguments) {
    const win::SingleInstance instance(QStringLiteral("PlexorSetupWiz"));
    if (instance.prevInstance()) {
        showMessage(kAnotherInstance);
        return AnotherInstance;
    }
    try {
        // Declared before the window, which is built from these objects, so they are destroyed
        // after it.
        PlexorSetupInfo info;
        CommandLine commandLine;
        SeftonAdmInterface admin;
        FrmLogin login;
        if (!initApplication(arguments, admin, commandLine))
            return StartUpFailed;
        SystemClock clock;
        FrmWizard window(admin, info, login, clock);
        window.load();
        window.hide();
        window.showModal();
        // Wrapped so that a failing shutdown does not turn a finished run into UnexpectedError.
        ignoringErrors([&] { admin.shutDown(); });
        return Finished;
    } catch (const com::Error& error) {
        showError(QStringLiteral("Modwizard.Main"), QString(), &error);
        return UnexpectedError;
    }
}

}  // namespace setupwizard::modWizard
