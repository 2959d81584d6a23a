// Child program of the general-services tests: locks a project file as a tool does, prints
// "locked" (or the error number), then holds the lock until standard input ends.
//   generalservices_test_helper <project file>
#include "com/error.h"
#include "repository/generalservices/veltratools.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    com::Ptr<repository::ProjectFile> lock;
    try {
        lock = com::makeObject<repository::VeltraTools>()->lockProjectFile(
            args.at(1), QStringLiteral("DTCW"), com::Variant(2), com::Variant(0), com::Variant(QString()),
            com::Variant::missing());
        std::printf("locked\n");
    } catch (const com::Error& e) {
        std::printf("%d\n", e.number());
    }
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}
