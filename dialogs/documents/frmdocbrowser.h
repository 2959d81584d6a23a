#pragma once

#include "com/object.h"
#include "ui/form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
}  // namespace ui

namespace vldocumentgui {

class DocBrowser;
class DocumentComponent;

// The document picker's window: a document-type filter and the project's
// documents, with OK, Cancel, Offline Info, Create (hidden unless the caller
// shows it) and Help. It reaches its picker only through the non-owning link
// Owner, so that it does not keep the picker alive.
class FrmDocBrowser final : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDocBrowser(DocumentComponent& component);

    com::Observer<DocBrowser> owner() const { return m_owner; }
    void setOwner(com::Observer<DocBrowser> owner) { m_owner = owner; }

    ui::ComboBox* cmbDocsOfType;
    ui::ListBox* lDocs;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdOfflineInfo;
    ui::CommandButton* cmdCreate;
    ui::CommandButton* cmdHelp;

    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_open_document_dialog_box.html";

protected:
    void onLoad() override;

private:
    void onTypeChosen();
    void onListGotFocus();
    void onListMouseDown();
    void onListMouseUp();
    void onOk();
    void onOfflineInfo();

    DocumentComponent& m_component;
    com::Observer<DocBrowser> m_owner = nullptr;
};

}  // namespace vldocumentgui
