#pragma once

#include "utilities/latebound.h"

#include "ui/form.h"

#include <QPointer>

namespace ui {
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace vldocumentgui {

class DocumentComponent;

// The offline information of a document taken offline: its name, the user,
// date and reason of its current version and its offline path, read-only.
// One window serves every picker; it is centred over the picker that opened
// it last and stays open, top-most, until closed.
class FrmOfflineInfo final : public ui::Form {
    Q_OBJECT
public:
    explicit FrmOfflineInfo(DocumentComponent& component);

    // Fills the boxes from a Veltra40.Document and locks them.
    void fill(const dialogs::LateBound& document);
    // Shows the window modeless over the picker window that asks.
    void showOver(ui::Form& picker);

    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_offline_information.html";

protected:
    void onLoad() override;
    void onActivate() override;

private:
    DocumentComponent& m_component;
    QPointer<ui::Form> m_openedBy;
    ui::TextBox* txtDocument;
    ui::TextBox* txtAuthor;
    ui::TextBox* txtDateTime;
    ui::TextBox* txtLocation;
    ui::TextBox* txtReason;
    ui::CommandButton* cmdClose;
    ui::CommandButton* cmdHelp;
};

}  // namespace vldocumentgui
