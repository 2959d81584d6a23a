#pragma once

#include "vlguiservices/idialog.h"

namespace vlguiservices {

// The class IDialog of the broker's type library: a bare declaration whose
// identity answers "VlGUIServices.Dialog" and 502 and whose other members do
// nothing and answer 0, an empty text, Nothing or Empty.
class BareDialog final : public com::AutomationObject<BareDialog, IDialog> {
public:
    QString className() const override { return QStringLiteral("VlGUIServices.Dialog"); }
    QString classVersion() const override;
    QString classDescription() const override { return className(); }
    int32_t classId() const override { return int32_t(InterfaceIdentifier::Dialog); }
    com::Ptr<com::Dispatchable> veiObject() const override { return {}; }
    void setVeiObject(com::Ptr<com::Dispatchable>) override {}
    int32_t displayMode() const override { return 0; }
    void setDisplayMode(int32_t) override {}
    int32_t displayType() const override { return 0; }
    void setDisplayType(int32_t) override {}
    QString caption() const override { return QString(); }
    void setCaption(const QString&) override {}
    com::Variant data() const override { return com::Variant(); }
    void letData(const com::Variant&) override {}
    void setData(com::Ptr<com::Dispatchable>) override {}
    int32_t top() override { return 0; }
    void setTop(int32_t) override {}
    int32_t left() override { return 0; }
    void setLeft(int32_t) override {}
    com::Ptr<com::Dispatchable> application() const override { return {}; }
    void setApplication(com::Ptr<com::Dispatchable>) override {}
    void show(bool&) override {}
    int32_t hwnd() override { return 0; }
    QString helpFile() const override { return QString(); }
    void setHelpFile(const QString&) override {}
    int32_t helpContextId() const override { return 0; }
    void setHelpContextId(int32_t) override {}
    DialogResult result() const override { return DialogResult::Empty; }
    void setResult(DialogResult) override {}

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlguiservices
