#pragma once

#include <QtGlobal>

#include <cstdint>

namespace morvaneaddin {

// What is selected when a menu command comes.
enum class Selected { UseCase, DesignElement, Package, Model, Nothing };

// The dispatcher's decision for a command: run it, or show the message (text 0: none) and
// answer the status.
struct MenuRoute {
    bool run = false;
    qint32 text = 0;
    qint32 title = 0;
    int16_t status = 2;
};

// The command of `eMenu` for the selection on a model that can be modified or not; an element
// that cannot be modified stops the commands of its kind. On a model that cannot be modified
// only the opening and synchronising commands run, whatever the element allows.
MenuRoute routeMenuCommand(int32_t eMenu, bool modelModifiable, Selected selected, bool elementModifiable);

}  // namespace morvaneaddin
