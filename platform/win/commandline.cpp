/*
 * Answers help requests and reports wrong command lines, writing the usage text and handing back
 * the exit code for the caller to end with.
 */
#include "win/commandline.h"

#include <cstdio>
#include <cstring>

namespace win::commandline {

bool asksForHelp(int argc, char** argv) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return true;
    }
    return false;
}

int showUsage(const char* usage) {
    std::fputs(usage, stdout);
    std::fflush(stdout);
    return kExitDone;
}

int refuse(const char* program, const QString& mistake, const char* usage) {
    if (!mistake.isEmpty())
        std::fprintf(stderr, "%s: %s\n", program, mistake.toLocal8Bit().constData());
    std::fputs(usage, stderr);
    return kExitUsage;
}

}  // namespace win::commandline
