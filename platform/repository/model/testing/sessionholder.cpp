// A second process for session tests: opens a project through the model, reports the outcome on
// its standard output and holds the session until its standard input ends.
//   vl_session_holder <project file> <user> <password> <flags>
// Prints "open <IsOpenedExclusive 0|1>" or "error <number in hex>". Then each line "lock" or
// "unlock" of its standard input runs LockProject / UnlockProject on the project and prints
// "locked", "unlocked" or "error <number in hex>".
#include "com/error.h"
#include "repository/model/application.h"
#include "repository/model/project.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: vl_session_holder <project file> <user> <password> <flags>\n");
        return 2;
    }
    const auto application = com::makeObject<repository::Application>();
    com::Ptr<repository::Project> project;
    try {
        project = application->openProject(QString::fromLocal8Bit(argv[1]), 1, QString::fromLocal8Bit(argv[2]),
                                           QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]), 2);
        std::printf("open %d\n", project->isOpenedExclusive() ? 1 : 0);
    } catch (const com::Error& e) {
        std::printf("error %x\n", static_cast<unsigned>(e.number()));
    }
    std::fflush(stdout);
    QString lockId;
    for (std::string line; std::getline(std::cin, line);) {
        if (!project)
            continue;
        try {
            if (line == "lock") {
                lockId = application->lockProject(com::Variant(project), 5);
                std::printf("locked\n");
            } else if (line == "unlock") {
                application->unlockProject(lockId, com::Variant(project), 5);
                std::printf("unlocked\n");
            }
        } catch (const com::Error& e) {
            std::printf("error %x\n", static_cast<unsigned>(e.number()));
        }
        std::fflush(stdout);
    }
    return 0;
}
