#pragma once

#include <QString>

namespace win {

// The command-line conventions of the platform's own programs: "-h" or "--help" prints the
// usage on standard output and ends with kExitDone; a mistake prints what is wrong and the
// usage on standard error and ends with kExitUsage. Programs keep their other exit codes.
namespace commandline {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 2;

// True when an argument before "--" is "-h" or "--help". Read from argv so that a program can
// answer before it makes its application object (and opens no window or server).
bool asksForHelp(int argc, char** argv);
// Writes the usage to standard output; returns kExitDone.
int showUsage(const char* usage);
// Writes "<program>: <mistake>" (when a mistake is given) and the usage to standard error;
// returns kExitUsage.
int refuse(const char* program, const QString& mistake, const char* usage);

}  // namespace commandline
}  // namespace win
