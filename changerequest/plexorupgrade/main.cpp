// PlexorUpgrade: turns the requirement links of a change-request database into the current
// form (README.md).
#include "program.h"

#include "ui/application.h"

int main(int argc, char* argv[]) {
    const auto application = ui::makeApplication(argc, argv);
    return plexorupgrade::run(application->arguments().mid(1));
}
