#pragma once

#include "newusecasepackages.h"

#include "com/latebound.h"
#include "ui/form.h"

#include <memory>

namespace ui {
class ComboBox;
class CommandButton;
class ListBox;
}  // namespace ui

namespace morvaneaddin {

struct AddinContext;
class UseCaseAssociation;

// One new use case for each requirement of a document the user picks (rows of "tag: text", the
// requirement's key as item data), in one package, each associated with the document and its
// requirement. The caller sets the caption and the members, fills lstReqs, calls FillPackagelist
// and shows it modally; then it reads m_bCloseUCList.
class frmNewUCByReq final : public ui::Form {
    Q_OBJECT
public:
    frmNewUCByReq(AddinContext& context, UseCaseAssociation& association);
    ~frmNewUCByReq() override;

    QString m_sPackageId;
    com::LateBound m_oDocument;
    bool m_bCloseUCList = false;

    void FillPackagelist();

    ui::ListBox& lstReqs() const { return *m_requirements; }
    ui::ComboBox& cboPackage() const { return *m_packages; }

protected:
    void onLoad() override;

private:
    void confirm();
    void help();

    AddinContext& m_context;
    UseCaseAssociation& m_association;
    ui::ListBox* m_requirements;
    ui::ComboBox* m_packages;
    ui::CommandButton* m_ok;
    std::unique_ptr<NewUseCasePackages> m_packageList;
};

}  // namespace morvaneaddin
