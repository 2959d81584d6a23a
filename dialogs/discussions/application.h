#pragma once

#include "utilities/latebound.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vldiscussiongui {

class DiscussionProperty;
class DiscussionResponse;
class DiscussionFilter;
class DiscussionViews;

// Where the Discussions window stood when it last closed other than maximised (twips).
struct ViewsPlacement {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t windowState = 0;  // 0 normal, 1 minimised, 2 maximised
    bool saved = false;       // until the window first stores its place it opens at its design size
};

// VlDiscussionGUI.Application: the component's entry object. The broker makes one per request
// and calls a Display method by name; the component's windows open every further dialog through
// the Application of their own dialog object, so that those dialogs share what it holds: the
// message-box title, the desktop application object, the Discussions window object and its
// placement, and the last tab of the properties dialog. Nothing of it outlives the object.
class Application final : public com::AutomationObject<Application> {
public:
    static constexpr int32_t kClassId = 502;

    // Reads the message title (resource text 500); a failure fails the creation.
    Application();
    ~Application() override;

    // _Application.
    QString classDescription() const;
    int32_t classId() const { return kClassId; }
    QString className() const;
    QString classVersion() const;
    com::Ptr<com::Dispatchable> owningObject() const { return m_owningObject; }
    void setOwningObject(com::Ptr<com::Dispatchable> owner) { m_owningObject = std::move(owner); }
    com::Variant displayDiscussionMainForm(com::Variant& queryString, const com::Variant& queryType);
    void displayDiscussionPropertyForm(const com::Variant& discussion);
    bool passProjectReference(com::Variant& project);
    bool passVeltraGUI(const com::Variant& veltraGUI);
    com::Ptr<com::Dispatchable> createNewDiscussion(const com::Variant& requirementKeys);
    void terminateClass();
    // DisplayProperties(project, mode, type, [discussion], [data]): type 3 makes a new discussion
    // of the project (data: requirement keys to add); other types show `discussion`.
    com::Ptr<DiscussionProperty> displayProperties(com::Variant& project, int32_t displayMode, int32_t displayType,
                                                   com::Variant& discussion, const com::Variant& data);
    com::Ptr<DiscussionResponse> displayResponse(com::Variant& project, int32_t displayMode, int32_t displayType,
                                                 com::Variant& response, const com::Variant& data);
    // DisplayFilter(project, mode, type): a filter dialog for the project (its lists filled).
    com::Ptr<DiscussionFilter> displayFilter(com::Variant& project, int32_t displayMode, int32_t displayType);
    // DisplayViews(project, mode, type, [discussions], [query]): the Application's one Discussions
    // window object, made on the first call (the discussions given, or those of the query); later
    // calls show the same object and ignore their arguments.
    com::Ptr<DiscussionViews> displayViews(com::Variant& project, int32_t displayMode, int32_t displayType,
                                           com::Variant& discussions, const com::Variant& data);

    // What the component's windows share.
    const QString& messageTitle() const { return m_messageTitle; }
    void setMessageTitle(const QString& title) { m_messageTitle = title; }
    const dialogs::LateBound& guiApp() const { return m_guiApp; }
    void setGuiApp(dialogs::LateBound guiApp) { m_guiApp = std::move(guiApp); }
    com::Ptr<com::Dispatchable> viewsDialog() const { return m_viewsDialog; }
    void setViewsDialog(com::Ptr<com::Dispatchable> views) { m_viewsDialog = std::move(views); }
    ViewsPlacement& viewsPlacement() { return m_viewsPlacement; }
    int16_t propertyTabIndex() const { return m_propertyTabIndex; }
    void setPropertyTabIndex(int16_t index) { m_propertyTabIndex = index; }

    // Binds the running desktop application once it runs; an object once bound stays bound.
    void setVeltraGUIObject();
    // A window of the component has the Discussions window's caption (resource text 201).
    bool isMainLoaded();
    // Unloads every window of the component.
    void unloadAll();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_owningObject;
    QString m_messageTitle;
    dialogs::LateBound m_guiApp;
    com::Ptr<com::Dispatchable> m_viewsDialog;
    ViewsPlacement m_viewsPlacement;
    int16_t m_propertyTabIndex = 0;
};

}  // namespace vldiscussiongui
