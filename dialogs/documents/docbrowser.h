#pragma once

#include "com/eventsinks.h"
#include "utilities/latebound.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class ComboBox;
class ListBox;
}  // namespace ui

namespace vldocumentgui {

class FrmDocBrowser;

// enumMultiSelectOption.
enum class MultiSelectOption : int32_t { SingleSelect = 0, MultiSelectSimple = 1, MultiSelectExtended = 2 };

// The document picker (DocBrowser): the user chooses one requirement document
// of a project, optionally of one document type; OK leaves the choice in
// DocumentKeys. Made by the component's DisplayBrowser only. Show is modeless
// and waits, dispatching messages, until the window is hidden. The Create
// button raises CreateClicked to the sinks advised on the picker.
class DocBrowser final : public com::AutomationObject<DocBrowser> {
public:
    DocBrowser();
    ~DocBrowser() override;

    // Public members.
    int32_t callingFromHWnd() const { return m_callingFromHWnd; }
    void setCallingFromHWnd(int32_t& hwnd) { m_callingFromHWnd = hwnd; }
    com::Ptr<com::Dispatchable> application() const { return m_application; }
    QString className() const { return QStringLiteral("VlDocumentGUI.DocBrowser"); }
    QString classDescription() const { return className(); }
    int32_t classId() const { return 502; }
    QString classVersion() const;
    QString caption() const;
    void setCaption(const QString& caption);
    int32_t left() const;
    void setLeft(int32_t twips);
    int32_t top() const;
    void setTop(int32_t twips);
    MultiSelectOption multiselect() const { return MultiSelectOption::SingleSelect; }
    void setMultiselect(MultiSelectOption) {}
    int32_t helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int32_t id) { m_helpContextId = id; }
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }
    int32_t hwnd();
    // bOnTop (optional, by reference) has no effect.
    void show(com::Variant& onTop);
    bool allDocTypes() const { return m_allDocTypes; }
    void setAllDocTypes(bool all);
    int32_t docTypeKey() const { return m_docTypeKey; }
    void setDocTypeKey(int32_t key);
    com::Variant documentKeys() const { return m_documentKeys; }
    int32_t displayMode() const { return m_displayType; }
    void setDisplayType(int32_t& type) { m_displayType = type; }
    void refreshProject();
    bool createButtonVisible() const;
    void setCreateButtonVisible(bool& visible);
    // The source interface: sinks with a CreateClicked member.
    int32_t advise(com::Ptr<com::Dispatchable> sink) { return int32_t(m_sinks.advise(std::move(sink))); }
    void unadvise(int32_t cookie) { m_sinks.unadvise(uint32_t(cookie)); }

    // Members the component and the window use.
    void attachApplication(com::Ptr<com::Dispatchable> application);
    void setProject(dialogs::LateBound project);
    const dialogs::LateBound& project() const { return m_project; }
    FrmDocBrowser& browserForm();
    void setDocumentKeys(const com::Variant& keys) { m_documentKeys = keys; }
    void raiseCreateClicked();
    // The document key kept for a list entry.
    int32_t documentKeyOfEntry(int entry) const;
    static void selectComboItem(int32_t value, ui::ComboBox& box);
    static std::vector<int> getSelectedIndexes(const ui::ListBox& list);
    void populateDocTypeList();
    void processSelection();
    void gatherData();
    void buildReqKeysArray();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_application;
    dialogs::LateBound m_project;
    std::unique_ptr<FrmDocBrowser> m_window;
    bool m_allDocTypes = true;
    int32_t m_docTypeKey = 0;
    com::Variant m_documentKeys;
    int32_t m_displayType = 0;
    int32_t m_callingFromHWnd = 0;
    QString m_helpFile;
    int32_t m_helpContextId = 0;
    // Element i + 1 holds the document key of list entry i.
    std::vector<int32_t> m_keyTable{0};
    // The window was unloaded (its close box) since the list was filled.
    bool m_listLost = false;
    com::EventSinks m_sinks;
};

}  // namespace vldocumentgui
