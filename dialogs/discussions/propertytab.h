#pragma once

#include "com/dispatch.h"

#include <QPointer>

#include <cstdint>

namespace vldiscussiongui {

class FrmDiscussProperty;

// PropertyTab: one tab of the discussion properties window, by its position. Visible and
// Caption read and write the tab control each time; ReadOnly switches the tab's edit controls,
// which it recognises by the tab's current caption. The link to the window does not keep it.
class PropertyTab final : public com::AutomationObject<PropertyTab> {
public:
    PropertyTab(int32_t index, FrmDiscussProperty& form);

    int32_t index() const { return m_index; }
    bool visible() const;
    void setVisible(bool visible);
    QString caption() const;
    void setCaption(const QString& caption);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    static const com::DispatchTable& dispatchTable();

private:
    FrmDiscussProperty& form() const;
    void applyReadOnly();

    int32_t m_index;
    QPointer<FrmDiscussProperty> m_form;
    bool m_readOnly = false;
};

}  // namespace vldiscussiongui
