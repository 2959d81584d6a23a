#pragma once

#include "ui/form.h"
#include "utilities/latebound.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace ui {
class CommandButton;
class Pane;
class TabControl;
}  // namespace ui

namespace vlrequirementgui {

class AttributeEditor;
class AttributePanel;
class GeneralTab;
class HierarchyTab;
class RevisionTab;
class SaveSequence;
class TraceabilityTab;
class VozOvaperty;

// Indexes of the tab control's tabs (0-based). Tabs::Item counts the same tabs
// from 1: Item(1) is TabIndex::General.
enum class TabIndex : int { General = 0, Revision = 1, Attributes = 2, Traceability = 3, Hierarchy = 4 };

// The state the window's parts share while it is open.
struct WindowMembers {
    // The mouse was last over Cancel or Help: leaving an attribute box then
    // neither checks nor writes.
    bool overButton = false;
    // Top of the last attribute label placed, twips.
    int32_t attrTop = 0;
    // The next Activate only clears this instead of rebuilding the attribute
    // rows (set before a modal window or message box of this window).
    bool skipActivate = false;
    // The user chose a parent; OK assigns it.
    bool parentChanged = false;
    // The type list is being filled: its Click does nothing.
    bool fillingTypes = false;
    // The package OK adds the requirement to (the root package for one
    // without package, the package picked with Browse); Nothing: no change.
    dialogs::LateBound package;
};

// The requirement properties window (frmVozOvaperty): one requirement on five
// tabs (General, Revision, Attributes, Traceability, Hierarchy). The dialog
// object makes and loads it and links itself through Owner, a non-owning
// link; every handler reads the display type, the requirement and the
// project from there. Its parts (general tab, revision tab, attribute panel
// and editor, traceability and hierarchy tabs, save sequence) share the
// controls and WindowMembers.
class FrmVozOvaperty final : public ui::Form {
    Q_OBJECT
public:
    FrmVozOvaperty();
    ~FrmVozOvaperty() override;

    // The dialog object this window belongs to.
    void setOwner(com::Observer<VozOvaperty> owner) { m_owner = owner; }
    VozOvaperty& owner() const;
    bool hasOwner() const { return m_owner != nullptr; }

    // Fills every tab from the dialog's requirement; a failure is reported in
    // the component's error box and leaves what was filled before it.
    void populateVozOvaperties();
    // Chooses the type of a new requirement (which creates it): the entry of
    // that key, else the first; a key below 1 picks the "FEAT" type if listed.
    void setReqType(int32_t typeKey);
    // The index of the tab shown.
    int16_t activeTab() const;
    dialogs::LateBound newRequirement() const { return m_newRequirement; }
    void setNewRequirement(dialogs::LateBound requirement) { m_newRequirement = std::move(requirement); }
    // The attribute rows' public members.
    int32_t getHiddenAttrCount(const dialogs::LateBound& attrValues) const;

    // The tab captions of resource text 16001 in tab order, read at load.
    const QStringList& tabCaptions() const { return m_tabCaptions; }
    // Resource text 16001 split at "|": an empty piece between two "|" is an
    // entry, a "|" at the very end adds none.
    static QStringList splitTabCaptions(const QString& text);
    // The controls of the tab whose caption is that entry of tabCaptions()
    // follow its read-only flag.
    void applyTabReadOnly(int captionEntry, bool readOnly);

    // Hides the floating lists of the attribute panel.
    void hideAttrLists();
    // Runs a message box of this window (the next Activate is not a rebuild).
    int messageBoxKeepingRows(const QString& prompt, int style, const QString& title);
    // The component's error box for this window.
    void reportError(const QString& source);

    ui::TabControl* vsTab1 = nullptr;
    ui::Pane* vsElasticText = nullptr;
    ui::Pane* vsElasticRevision = nullptr;
    ui::Pane* vsElasticAttribs = nullptr;
    ui::Pane* vsElasticTrace = nullptr;
    ui::Pane* vsElasticHierarchy = nullptr;
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;
    ui::CommandButton* cmdHelp = nullptr;

    GeneralTab& general() const { return *m_general; }
    RevisionTab& revision() const { return *m_revision; }
    AttributePanel& attributes() const { return *m_attributes; }
    AttributeEditor& editor() const { return *m_editor; }
    TraceabilityTab& traceability() const { return *m_traceability; }
    HierarchyTab& hierarchy() const { return *m_hierarchy; }
    SaveSequence& saving() const { return *m_saving; }

    WindowMembers m;

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;

private:
    void design();
    void onTabSwitch();
    void onHelp();

    com::Observer<VozOvaperty> m_owner = nullptr;
    dialogs::LateBound m_newRequirement;
    QStringList m_tabCaptions;
    std::unique_ptr<GeneralTab> m_general;
    std::unique_ptr<RevisionTab> m_revision;
    std::unique_ptr<AttributePanel> m_attributes;
    std::unique_ptr<AttributeEditor> m_editor;
    std::unique_ptr<TraceabilityTab> m_traceability;
    std::unique_ptr<HierarchyTab> m_hierarchy;
    std::unique_ptr<SaveSequence> m_saving;
};

}  // namespace vlrequirementgui
