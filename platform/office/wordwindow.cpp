/*
 * Binds the window's read-only View member to the name used by dispatch.
 */
#include "office/wordwindow.h"

namespace office {

const com::DispatchTable& WordWindow::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordWindow>(QStringLiteral("Window")).get("View", &WordWindow::view);
    return table;
}

}  // namespace office
