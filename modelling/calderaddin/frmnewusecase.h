#pragma once

#include "packagechoice.h"

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class TextBox;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// "New Use Case": one use case, named and placed by the user, made for a requirement or a
// document (with a new requirement when asked) and associated with it.
class frmNewUseCase final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 128;
    static constexpr int32_t kHelpContext = 31;

    explicit frmNewUseCase(AddinContext& context);

    // Fills the package list for the project of the requirement or the document.
    void FillPackagelist();

    ui::TextBox& txtUseCaseName() const { return *m_name; }
    ui::ComboBox& cboPackage() const { return *m_package; }
    ui::CheckBox& chkReqCreate() const { return *m_create; }
    ui::CommandButton& cmdOk() const { return *m_ok; }

    com::LateBound m_oDocument;
    com::LateBound m_oRequirement;
    QString m_sPackageId;

protected:
    void onLoad() override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void checkName();
    void confirm();
    com::LateBound project() const;

    AddinContext& m_context;
    ui::TextBox* m_name;
    ui::ComboBox* m_package;
    ui::CheckBox* m_create;
    ui::CommandButton* m_ok;
    PackageChoice m_packages;
};

}  // namespace calderaddin
