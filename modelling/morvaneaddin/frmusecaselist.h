#pragma once

#include "com/latebound.h"
#include "ui/form.h"

namespace ui {
class CommandButton;
class CommonDialog;
class Frame;
class ImageList;
class TextBox;
class TreeView;
}  // namespace ui

namespace morvaneaddin {

struct AddinContext;
class UseCaseAssociation;

// The use-case association window: a model's packages and the use cases without document and
// requirement, another model by Browse and Apply, Associate (requirement mode), Create, Refresh.
// Requirement mode with m_oRequirement, document mode with m_oDocument.
class frmUseCaseList final : public ui::Form {
    Q_OBJECT
public:
    frmUseCaseList(AddinContext& context, UseCaseAssociation& association);

    com::LateBound m_oRequirement;
    com::LateBound m_oDocument;
    bool m_bLaunchedMorvane = false;

    // False only when the user cancels the question whether to save the model first.
    bool LoadMorvaneModelName();

    ui::TextBox& txtCalderModel() const { return *m_modelBox; }
    ui::TreeView& TreeUseCases() const { return *m_tree; }
    ui::CommandButton& cmdAssociate() const { return *m_associate; }
    ui::CommandButton& cmdApply() const { return *m_apply; }
    ui::Frame& Frame2() const { return *m_treeFrame; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    bool documentMode() const { return bool(m_oDocument); }
    com::LateBound project() const;
    void loadTree();
    void browse();
    void apply();
    void associate();
    void create();
    void help();
    void followSelection();
    void enableModelCommands(bool enabled);

    AddinContext& m_context;
    UseCaseAssociation& m_association;
    ui::TextBox* m_modelBox;
    ui::CommandButton* m_apply;
    ui::Frame* m_treeFrame;
    ui::TreeView* m_tree;
    ui::CommandButton* m_associate;
    ui::CommandButton* m_create;
    ui::CommandButton* m_refresh;
    ui::CommonDialog* m_dialog;
    ui::ImageList* m_images;
};

}  // namespace morvaneaddin
