/*
 * Runs three start-up checks in order and stops at the first that fails, after its message; the
 * command line must be read before the logon, which takes the project path from it.
 */
#include "startup.h"

#include "commandline.h"
#include "seftonadminterface.h"
#include "wizardmodule.h"

namespace setupwizard {

bool initApplication(const QStringList& arguments, SeftonAdmInterface& admin, CommandLine& commandLine) {
    if (!admin.validateActionExecuter()) {
        showMessage(text(10100));
        return false;
    }
    if (!commandLine.getCommandLineArg(arguments)) {
        showMessage(text(10028));
        return false;
    }
    if (!admin.kaLogon(commandLine.kaProjFile())) {
        showMessage(text(10029) + QStringLiteral("\r\n") + commandLine.kaProjFile());
        return false;
    }
    return true;
}

}  // namespace setupwizard
