#pragma once

#include "packagechoice.h"

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class ComboBox;
class CommandButton;
class ListBox;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// "New Use Cases from Requirements": one use case per chosen unmapped requirement of the
// document, named after its text, in one package, each associated with the document and its
// requirement.
class frmNewUCByReq final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int32_t kHelpContext = 35;

    explicit frmNewUCByReq(AddinContext& context);

    void FillPackagelist();

    ui::ListBox& lstReqs() const { return *m_requirements; }
    ui::ComboBox& cboPackage() const { return *m_package; }
    ui::CommandButton& cmdOk() const { return *m_ok; }

    com::LateBound m_oDocument;
    QString m_sPackageId;

protected:
    void onLoad() override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void confirm();

    AddinContext& m_context;
    ui::ListBox* m_requirements;
    ui::ComboBox* m_package;
    ui::CommandButton* m_ok;
    PackageChoice m_packages;
};

}  // namespace calderaddin
