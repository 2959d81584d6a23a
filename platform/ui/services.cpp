/*
 * Picks the services in force: an installed set, or else a desktop set built on first use.
 * Installing returns null if none was installed, and passing that null back restores the desktop
 * set.
 */
#include "ui/services.h"

#include "ui/desktopservices.h"

namespace ui {
namespace {
Services*& installed() {
    static Services* services = nullptr;
    return services;
}

Services& desktop() {
    static DesktopServices services;
    return services;
}
}  // namespace

Services& Services::current() { return installed() ? *installed() : desktop(); }

Services* Services::install(Services* services) {
    Services* previous = installed();
    installed() = services;
    return previous;
}

}  // namespace ui
