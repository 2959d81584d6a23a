// PlexorSetup: creates, removes and lists integration setups (README.md).
#include "program.h"

#include "ui/application.h"

int main(int argc, char* argv[]) {
    const auto application = ui::makeApplication(argc, argv);
    return plexorsetup::run(application->arguments().mid(1));
}
