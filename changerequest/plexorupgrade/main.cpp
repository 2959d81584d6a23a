// PlexorUpgrade: turns the requirement links of a change-request database into the current
// form (README.md).
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return plexorupgrade::run(application.arguments().mid(1));
}
