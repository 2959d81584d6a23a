#pragma once

#include "dialogobject.h"

#include <memory>

namespace vldiscussiongui {

class FrmDiscussProperty;
class Tabs;

// DiscussionProperty: the dialog object of the discussion properties window, for a new
// discussion (display type 3), an existing one to edit (2) or to view read-only (1). Its window
// is made and loaded with the object and unloaded when the object ends. Show returns when the
// window has been hidden (OK, Cancel or the close box); the caller then reads Discussion, which
// holds the created discussion after OK on a new one.
class DiscussionProperty final : public DialogObject<DiscussionProperty> {
public:
    static constexpr const char16_t* kClassName = u"VlDiscussionGUI.DiscussionProperty";

    DiscussionProperty();
    ~DiscussionProperty() override;

    // _DiscussionProperty.
    com::Ptr<com::Dispatchable> discussion() const { return veiObject(); }
    com::Ptr<com::Dispatchable> projectGet() const { return projectObject(); }
    com::Ptr<Tabs> tabs();
    // The project's discussions (GetDiscussions(1, 1)), fetched on the first read and kept.
    com::Ptr<com::Dispatchable> discussions();
    void setDiscussions(com::Ptr<com::Dispatchable> discussions) { m_discussions = std::move(discussions); }
    // Lists the requirements of the keys (an array; Empty does nothing) that are not listed or
    // associated yet; an existing discussion opened for editing associates them at once.
    void addRequirements(const com::Variant& requirementKeys);

    // Inside the component.
    FrmDiscussProperty& propertyForm() const;
    void setDiscussion(com::Ptr<com::Dispatchable> discussion) { setVeiObject(std::move(discussion)); }
    bool isRequirementPresent(int32_t key);
    // The first visible tab becomes the current one.
    void setCurrentTab();
    // Display type 1 makes every tab read-only, 2 and 3 every tab editable.
    void setTabsDisplayType();

    static const com::DispatchTable& dispatchTable();

protected:
    ui::Form& window() const override;
    void ownShow(bool onTop) override;
    void onVeiObjectSet() override;
    void onDisplayTypeSet() override { setTabsDisplayType(); }

private:
    void populateDiscussionPropertyDialog();
    void populateParticipants(const dialogs::LateBound& discussion);
    void populateRequirements(const dialogs::LateBound& discussion);

    mutable std::unique_ptr<FrmDiscussProperty> m_form;
    com::Ptr<Tabs> m_tabs;
    com::Ptr<com::Dispatchable> m_discussions;
};

}  // namespace vldiscussiongui
