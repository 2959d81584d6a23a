#pragma once

#include <QStringList>

namespace setupwizard {

class CommandLine;
class SeftonAdmInterface;

// The start-up checks: the console setup tool (10100), the administration project file on the
// command line (10028) and its logon (10029, CR LF and the path). False, after the message,
// when one fails: the program then ends.
bool initApplication(const QStringList& arguments, SeftonAdmInterface& admin, CommandLine& commandLine);

}  // namespace setupwizard
