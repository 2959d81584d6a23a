#pragma once

#include "com/dispatch.h"

#include <QPointer>

namespace ui {
class Form;
}

namespace vldiscussiongui {

// A window of the component as the outside services see it when it is handed to them (the
// font service's SetFormFont): its type name is the window's name; Name, Caption and hWnd
// answer by name. The link to the window is weak: once the window is gone the members raise 91.
class WindowObject final : public com::AutomationObject<WindowObject> {
public:
    static com::Ptr<WindowObject> of(ui::Form& window);
    explicit WindowObject(ui::Form& window);

    QString typeName() const override;
    QString name() const;
    QString caption() const;
    int32_t hwnd() const;

    static const com::DispatchTable& dispatchTable();

private:
    ui::Form& form() const;

    QPointer<ui::Form> m_window;
};

}  // namespace vldiscussiongui
