#pragma once

#include "application.h"

#include "utilities/componentversion.h"
#include "utilities/latebound.h"
#include "vlguiservices/idialog.h"

#include "com/dispatch.h"
#include "com/variant.h"
#include "ui/form.h"

#include <QString>

namespace vldiscussiongui {

// What the component's dialog objects share: the dialog contract IDialog over one window, the
// owning Application, the project and the repository object, the values callers store (data,
// help file and context, result) and the bOnTop of the last Show. T names its programmatic
// identifier in kClassName and gives its window and its own show.
template <class T>
class DialogObject : public com::AutomationObject<T, vlguiservices::IDialog> {
public:
    static constexpr int32_t kClassId = int32_t(vlguiservices::InterfaceIdentifier::Dialog);

    // IDialog.
    QString className() const override { return QString::fromUtf16(T::kClassName); }
    QString classVersion() const override { return dialogs::componentVersion(); }
    QString classDescription() const override { return className(); }
    int32_t classId() const override { return kClassId; }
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
    QString caption() const override { return window().caption(); }
    void setCaption(const QString& caption) override { window().setCaption(caption); }
    com::Variant data() const override { return m_data; }
    void letData(const com::Variant& value) override { m_data = value.value(); }
    void setData(com::Ptr<com::Dispatchable> object) override { m_data = com::Variant(std::move(object)); }
    int32_t top() override { return com::Variant(window().topTwips()).toLong(); }
    void setTop(int32_t twips) override { window().setTopTwips(twips); }
    int32_t left() override { return com::Variant(window().leftTwips()).toLong(); }
    void setLeft(int32_t twips) override { window().setLeftTwips(twips); }
    com::Ptr<com::Dispatchable> application() const override { return com::Ptr<com::Dispatchable>(m_application); }
    void setApplication(com::Ptr<com::Dispatchable> application) override {
        m_application = com::Ptr<Application>(dynamic_cast<Application*>(application.get()));
    }
    void show(bool& onTop) override {
        m_onTop = onTop;
        ownShow(onTop);
    }
    int32_t hwnd() override { return window().hwnd(); }
    QString helpFile() const override { return m_helpFile; }
    void setHelpFile(const QString& file) override { m_helpFile = file; }
    int32_t helpContextId() const override { return m_helpContextId; }
    void setHelpContextId(int32_t id) override { m_helpContextId = id; }
    vlguiservices::DialogResult result() const override { return m_result; }
    void setResult(vlguiservices::DialogResult result) override { m_result = result; }

    // Public Show: bOnTop is optional and True when left off.
    void showOnTop(com::Variant& onTop) {
        bool value = onTop.isMissing() || onTop.value().isEmpty() ? true : onTop.toBool();
        show(value);
    }

    // Inside the component.
    Application* owner() const { return m_application.get(); }
    void setOwner(com::Ptr<Application> application) { m_application = std::move(application); }
    const dialogs::LateBound& project() const { return m_project; }
    com::Ptr<com::Dispatchable> projectObject() const { return m_project.ptr(); }
    void setProject(dialogs::LateBound project) { m_project = std::move(project); }
    bool onTop() const { return m_onTop; }

protected:
    DialogObject() = default;
    ~DialogObject() override = default;

    // The dialog's window, made and loaded when needed.
    virtual ui::Form& window() const = 0;
    virtual void ownShow(bool onTop) = 0;
    virtual void onVeiObjectSet() {}
    virtual void onDisplayTypeSet() {}

    // Releases what the object holds (its Application last).
    void releaseReferences() {
        m_veiObject = {};
        m_project = {};
        m_data = com::Variant();
        m_application = {};
    }

private:
    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    com::Ptr<com::Dispatchable> m_veiObject;
    int32_t m_displayMode = 0;
    int32_t m_displayType = 0;
    com::Variant m_data;
    QString m_helpFile;
    int32_t m_helpContextId = 0;
    vlguiservices::DialogResult m_result = vlguiservices::DialogResult::Empty;
    bool m_onTop = false;
};

}  // namespace vldiscussiongui
