/*
 * Remembers the pointer in force before setting the hourglass, so nested objects each put back
 * what they found.
 */
#include "waitpointer.h"

#include "ui/cursorservice.h"
#include "ui/services.h"

namespace plexorconnector {

WaitPointer::WaitPointer() : m_cursor(ui::Services::current().cursor()), m_previous(m_cursor.screenPointer()) {
    m_cursor.setScreenPointer(ui::MousePointer::Hourglass);
}

WaitPointer::~WaitPointer() { m_cursor.setScreenPointer(m_previous); }

}  // namespace plexorconnector
