#pragma once

#include "requirements/picker/requirementlistquery.h"
#include "requirements/picker/wordsearch.h"

#include "utilities/latebound.h"
#include "vlguiservices/classids.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ComboBox;
}

namespace vlrequirementgui::picker {

class FrmReqBrowser;

inline constexpr com::Guid kClsidReqBrowser = vlguiservices::kClsidRequirementPicker;
inline constexpr const char16_t* kProgIdReqBrowser = u"VlRequirementGUI.ReqBrowser";

// enumMultiSelectOption and enumSearchDirection of the component's type library.
enum class MultiSelectOption : int32_t { SingleSelect = 0, MultiSelectSimple = 1, MultiSelectExtended = 2 };
enum class SearchDirection : int32_t { Down = 1, Up = 2 };

// VlRequirementGUI.ReqBrowser: the requirement picker. The user narrows the
// project's requirements by type (display type 2 adds the shareable types of
// open related projects) and by location, selects rows and presses OK; the
// keys of the selected rows are then in RequirementKeys (an n x 1 array) and
// keys(). Every filter change that refills runs the list query at once. The
// picker owns its window; the window's link back is not counted.
class ReqBrowser final : public com::AutomationObject<ReqBrowser> {
public:
    ReqBrowser();
    ~ReqBrowser() override;

    // Public members, in the order of the interface.
    com::Ptr<com::Dispatchable> application() const { return m_application; }
    QString classDescription() const { return className(); }
    int32_t classId() const { return 502; }
    QString className() const { return QStringLiteral("VlRequirementGUI.ReqBrowser"); }
    QString classVersion() const;
    QString caption() const;
    void setCaption(const QString& caption);
    int32_t left() const;
    void setLeft(int32_t twips);
    int32_t top() const;
    void setTop(int32_t twips);
    // The list's selection is always extended; a value set is ignored.
    MultiSelectOption multiselect() const { return MultiSelectOption::MultiSelectExtended; }
    void setMultiselect(int32_t) {}
    // Modal; returns when OK or Cancel hid the window. bOnTop has no effect.
    void show(const com::Variant& onTop = com::Variant::missing());
    int32_t hwnd();
    bool allReqTypes() const { return m_allReqTypes; }
    void setAllReqTypes(bool all);
    int32_t helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int32_t id) { m_helpContextId = id; }
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }
    bool allLocations() const { return m_allLocations; }
    void setAllLocations(bool all);
    bool dbOnly() const { return m_dbOnly; }
    void setDbOnly(bool dbOnly);
    // Nothing keeps the restriction to the type set before (AllReqTypes lifts it).
    com::Ptr<com::Dispatchable> reqType() const { return m_reqType.ptr(); }
    void setReqType(com::Ptr<com::Dispatchable> type);
    int32_t documentKey() const { return m_documentKey; }
    void setDocumentKey(int32_t key);
    com::Variant requirementKeys() const { return m_requirementKeys; }
    // Only "" or "AND VLREQUIREMENTS.ID <> <key>"; other text raises 5.
    QString additionalCriteria() const { return m_additionalCriteria; }
    void setAdditionalCriteria(const QString& criteria);
    int32_t displayMode() const { return m_displayType; }
    void setDisplayType(int32_t type) { m_displayType = type; }
    void refreshProject();
    bool createButtonVisible() const;
    void setCreateButtonVisible(bool visible);

    // The keys of the last OK with a selection, in row order (empty before).
    std::vector<int32_t> keys() const;

    // Used by the component's entry object and by the windows.
    void attachApplication(com::Ptr<com::Dispatchable> application);
    void setProject(dialogs::LateBound project);
    const dialogs::LateBound& project() const { return m_project; }
    // The project the rows come from: the picker's, or that of the listed type.
    const dialogs::LateBound& listingProject() const { return m_listingProject ? m_listingProject : m_project; }
    FrmReqBrowser& browserForm();
    void processSelection();
    void buildReqKeysArray();
    void enableCreateButton(dialogs::LateBound type);
    static void selectComboItem(int32_t value, ui::ComboBox& box);
    int32_t keyOfRow(int row) const;
    void createRequirement();
    // Whether a requirement type is one of the picker's project (by project file path).
    bool isOwnType(const dialogs::LateBound& type) const;
    void findRequirement(const QString& searchText, SearchDirection direction, const SearchOptions& options);

    static const com::DispatchTable& dispatchTable();

private:
    void populateReqTypeList();
    void populateDocumentsList();
    void gatherData(LocationFilter location, int32_t documentKey);
    std::optional<int> searchPass(const QString& searchText, SearchDirection direction, const SearchOptions& options,
                                  int first) const;
    QString candidateText(int row) const;
    void report(const QString& source) const;

    com::Ptr<com::Dispatchable> m_application;
    dialogs::LateBound m_project;
    dialogs::LateBound m_listingProject;
    std::unique_ptr<FrmReqBrowser> m_window;
    bool m_allReqTypes = true;
    dialogs::LateBound m_reqType;
    bool m_allLocations = true;
    bool m_dbOnly = false;
    int32_t m_documentKey = 0;
    QString m_additionalCriteria;
    std::optional<int32_t> m_excludedKey;
    int32_t m_displayType = 0;
    QString m_helpFile;
    int32_t m_helpContextId = 0;
    com::Variant m_requirementKeys;
    // The requirement key of each list row.
    std::vector<int32_t> m_reqKeys;
};

}  // namespace vlrequirementgui::picker
