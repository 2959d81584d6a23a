#pragma once

#include "com/dispatch.h"
#include "com/error.h"
#include "com/object.h"
#include "ui/tabcontrol.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace dialogs {

// One tab of a properties window's tab control vsTab1, by its 0-based
// position (PropertyTab): Visible and Caption read and write the tab control
// each time; ReadOnly stores the flag and hands it to the tab's controls
// (applyReadOnly). The link to the window does not keep it: a tab that
// outlives its window raises 91.
template <class Tab, class Window>
class PropertyTabBase : public com::AutomationObject<Tab> {
public:
    int32_t index() const { return m_index; }
    bool visible() const { return window().vsTab1->isTabVisible(m_index); }
    void setVisible(bool visible) { window().vsTab1->setTabVisible(m_index, visible); }
    QString caption() const { return window().vsTab1->tabCaption(m_index); }
    void setCaption(const QString& caption) { window().vsTab1->setTabCaption(m_index, caption); }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) {
        m_readOnly = readOnly;
        applyReadOnly();
    }

protected:
    PropertyTabBase(int32_t index, Window* window) : m_index(index), m_window(window) {}
    ~PropertyTabBase() override = default;

    Window& window() const {
        if (!m_window)
            throw com::Error(com::kErrObjectNotSet);
        return *m_window;
    }
    // Switches the controls of the tab to the stored flag.
    virtual void applyReadOnly() = 0;

    // The members every PropertyTab starts with, in their order.
    static com::DispatchTable::Builder<Tab> tabMembers() {
        auto table = com::DispatchTable::of<Tab>(QStringLiteral("PropertyTab"));
        table.let("Visible", &Tab::setVisible)
            .get("Visible", &Tab::visible)
            .let("Caption", &Tab::setCaption)
            .get("Caption", &Tab::caption)
            .let("ReadOnly", &Tab::setReadOnly)
            .get("ReadOnly", &Tab::readOnly);
        return table;
    }

private:
    int32_t m_index;
    QPointer<Window> m_window;
    bool m_readOnly = false;
};

}  // namespace dialogs
