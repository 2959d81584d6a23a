#pragma once

#include "newusecasepackages.h"

#include "com/latebound.h"
#include "ui/form.h"

#include <memory>

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class TextBox;
}  // namespace ui

namespace morvaneaddin {

struct AddinContext;
class UseCaseAssociation;

// A new use case named by the user in a package the user picks, associated with the requirement
// (requirement mode) or the document (document mode). The caller sets the caption, the members,
// the name box and the check box's visibility, calls FillPackagelist and shows it modally; then
// it reads m_bCloseUCList.
class frmNewUseCase final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 128;

    frmNewUseCase(AddinContext& context, UseCaseAssociation& association);
    ~frmNewUseCase() override;

    QString m_sPackageId;
    com::LateBound m_oRequirement;
    com::LateBound m_oDocument;
    bool m_bCloseUCList = false;

    void FillPackagelist();

    ui::TextBox& txtUseCaseName() const { return *m_name; }
    ui::CheckBox& chkReqCreate() const { return *m_createRequirement; }
    ui::ComboBox& cboPackage() const { return *m_packages; }

protected:
    void onLoad() override;

private:
    void enableOk();
    void enableOkFromList();
    void confirm();
    void help();
    const com::LateBound& projectOwner() const { return m_oRequirement ? m_oRequirement : m_oDocument; }

    AddinContext& m_context;
    UseCaseAssociation& m_association;
    ui::TextBox* m_name;
    ui::ComboBox* m_packages;
    ui::CheckBox* m_createRequirement;
    ui::CommandButton* m_ok;
    com::LateBound m_owner;
    std::unique_ptr<NewUseCasePackages> m_packageList;
};

}  // namespace morvaneaddin
