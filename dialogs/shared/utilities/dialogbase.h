#pragma once

#include "utilities/componentversion.h"
#include "vlguiservices/idialog.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace dialogs {

// The plain state of a dialog object and its IDialog accessors: the
// repository object, display mode and type, caption, data, help file and
// context and result. T gives its class name, its window (caption, position,
// hwnd), its Application and its show; the hooks say what storing a value
// does beyond storing it.
template <class T>
class DialogBase : public com::AutomationObject<T, vlguiservices::IDialog> {
public:
    QString classVersion() const override { return componentVersion(); }
    QString classDescription() const override { return this->className(); }
    int32_t classId() const override { return int32_t(vlguiservices::InterfaceIdentifier::Dialog); }
    com::Ptr<com::Dispatchable> veiObject() const override { return m_veiObject; }
    void setVeiObject(com::Ptr<com::Dispatchable> object) override {
        m_veiObject = std::move(object);
        onVeiObjectSet();
    }
    int32_t displayMode() const override { return m_displayMode; }
    void setDisplayMode(int32_t mode) override { m_displayMode = mode; }
    int32_t displayType() const override { return m_displayType; }
    void setDisplayType(int32_t type) override {
        m_displayType = type;
        onDisplayTypeSet();
    }
    QString caption() const override { return m_caption; }
    void setCaption(const QString& caption) override {
        m_caption = caption;
        onCaptionSet(caption);
    }
    com::Variant data() const override { return m_data; }
    void letData(const com::Variant& value) override { m_data = value.dereferenced(); }
    void setData(com::Ptr<com::Dispatchable> object) override { m_data = com::Variant(std::move(object)); }
    QString helpFile() const override { return m_helpFile; }
    void setHelpFile(const QString& file) override { m_helpFile = file; }
    int32_t helpContextId() const override { return m_helpContextId; }
    void setHelpContextId(int32_t id) override { m_helpContextId = id; }
    vlguiservices::DialogResult result() const override { return m_result; }
    void setResult(vlguiservices::DialogResult result) override { m_result = result; }

protected:
    DialogBase() = default;
    ~DialogBase() override = default;

    virtual void onVeiObjectSet() {}
    virtual void onDisplayTypeSet() {}
    virtual void onCaptionSet(const QString&) {}

    // Releases the objects the state holds (the repository object, then data).
    void releaseDialogState() {
        m_veiObject = {};
        m_data = com::Variant();
    }

private:
    com::Ptr<com::Dispatchable> m_veiObject;
    int32_t m_displayMode = 0;
    int32_t m_displayType = 0;
    QString m_caption;
    com::Variant m_data;
    QString m_helpFile;
    int32_t m_helpContextId = 0;
    vlguiservices::DialogResult m_result = vlguiservices::DialogResult::Empty;
};

}  // namespace dialogs
