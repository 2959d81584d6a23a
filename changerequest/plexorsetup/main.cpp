// PlexorSetup: creates, removes and lists integration setups (README.md).
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return plexorsetup::run(application.arguments().mid(1));
}
