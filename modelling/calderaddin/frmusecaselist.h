#pragma once

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class CommandButton;
class Frame;
class ImageList;
class TextBox;
class TreeNode;
class TreeView;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// The use-case association list: the model to work in, its packages and unassociated use cases,
// and Associate and Create for the requirement or the document of AddinContext::useCaseList (an
// empty document is requirement mode). It closes after an association or creation, or by Cancel.
class frmUseCaseList final : public ui::Form {
    Q_OBJECT
public:
    static constexpr qint32 kRequirementCaption = 920;
    static constexpr qint32 kDocumentCaption = 910;
    static constexpr qint32 kAssociateCaption = 171;
    static constexpr qint32 kRequirementHeading = 901;
    static constexpr qint32 kDocumentHeading = 900;

    explicit frmUseCaseList(AddinContext& context);

    // The model box and tree from the current model (or the project's recorded model); False
    // when the user cancelled the save question, and the dialog is then not shown.
    bool LoadCalderModelName();

    ui::TextBox& txtCalderModel() const { return *m_model; }
    ui::TreeView& TreeUseCases() const { return *m_tree; }
    ui::Frame& Frame2() const { return *m_items; }
    ui::CommandButton& cmdApply() const { return *m_apply; }
    ui::CommandButton& cmdAssociate() const { return *m_associate; }
    ui::CommandButton& cmdCreate() const { return *m_create; }
    ui::CommandButton& cmdRefresh() const { return *m_refresh; }
    // The name of the model applied last in this showing.
    const QString& appliedModel() const { return m_applied; }

protected:
    void onLoad() override;
    void onActivate() override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    bool requirementMode() const;
    com::LateBound project() const;
    void LoadUseCaseTree();
    QString GetSelectedPackageId() const;
    bool GetSelectedUseCaseId(QString& id) const;
    void txtCalderModel_Change();
    void cmdApply_Click();
    void cmdBrowse_Click();
    void nodeClick(const ui::TreeNode& node);
    void cmdAssociate_Click();
    void cmdCreate_Click();
    void createOne(const QString& packageId);
    void showHelp();

    AddinContext& m_context;
    ui::TextBox* m_model;
    ui::CommandButton* m_apply;
    ui::Frame* m_items;
    ui::TreeView* m_tree;
    ui::CommandButton* m_associate;
    ui::CommandButton* m_create;
    ui::CommandButton* m_refresh;
    ui::ImageList* m_images;
    QString m_applied;
    QString m_browseFolder;
};

}  // namespace calderaddin
