#pragma once

#include "com/dispatch.h"
#include "com/object.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace vlrequirementgui {

class FrmVozOvaperty;

// One tab of the requirement properties dialog (PropertyTab): shows or hides
// it, renames it, makes it read-only (its controls follow at once) or the tab
// that is shown. Its index is the tab control's 0-based index.
class PropertyTab final : public com::AutomationObject<PropertyTab> {
public:
    PropertyTab(int32_t index, FrmVozOvaperty* window);

    int32_t index() const { return m_index; }

    bool visible() const;
    void setVisible(bool visible);
    QString caption() const;
    void setCaption(const QString& caption);
    bool readOnly() const { return m_readOnly; }
    // Applies the flag to the controls of the tab whose caption (now) equals a
    // tab caption of the resource text, compared without regard to case.
    void setReadOnly(bool readOnly);
    bool activeTab() const { return m_active; }
    // True on a visible tab clears the flag of the other tabs and shows this one.
    void setActiveTab(bool active);

    static const com::DispatchTable& dispatchTable();

private:
    FrmVozOvaperty& window() const;

    int32_t m_index;
    QPointer<FrmVozOvaperty> m_window;
    bool m_readOnly = false;
    bool m_active = false;
};

}  // namespace vlrequirementgui
