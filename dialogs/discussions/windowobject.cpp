/*
 * Lets late-bound callers read a form's name, caption and handle through a weak link that is
 * checked at each read.
 */
#include "windowobject.h"

#include "com/error.h"
#include "ui/form.h"

namespace vldiscussiongui {

com::Ptr<WindowObject> WindowObject::of(ui::Form& window) {
    return com::makeObject<WindowObject>(window);
}

WindowObject::WindowObject(ui::Form& window) : m_window(&window) {}

ui::Form& WindowObject::form() const {
    // The QPointer turns null when the form is destroyed, so a late caller gets an error instead
    // of a dangling reference.
    if (!m_window)
        throw com::Error(com::kErrObjectNotSet);
    return *m_window;
}

// Does not go through form(), so a type name is still answered once the window is gone.
QString WindowObject::typeName() const {
    return m_window ? m_window->objectName() : QStringLiteral("Nothing");
}

QString WindowObject::name() const { return form().objectName(); }
QString WindowObject::caption() const { return form().caption(); }
int32_t WindowObject::hwnd() const { return form().hwnd(); }

const com::DispatchTable& WindowObject::dispatchTable() {
    static const auto table = com::DispatchTable::of<WindowObject>(QStringLiteral("Form"))
        .get("Name", &WindowObject::name)
        .get("Caption", &WindowObject::caption)
        .get("hWnd", &WindowObject::hwnd);
    return table;
}

}  // namespace vldiscussiongui
