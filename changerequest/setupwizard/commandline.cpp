/*
 * Puts a path that was split at its blanks together again.
 */
#include "commandline.h"

#include "wizardmodule.h"

namespace setupwizard {

bool CommandLine::getCommandLineArg(const QStringList& arguments) {
    m_file = stripQuotes(arguments.join(u' '));
    return !m_file.isEmpty();
}

}  // namespace setupwizard
