#pragma once

#include "dialogobject.h"
#include "discussionfilter.h"

#include <QObject>

#include <memory>

namespace vldiscussiongui {

class FrmDiscussMain;

// DiscussionViews: the dialog object of the Discussions window. It holds the discussions the
// window lists and the filter object whose query selected them; its window is made when the
// Application gives it the project and loaded on first need. Show shows the window modeless and
// returns at once; closing the window only hides it.
//
// The object and its Application keep each other: while its window is visible, one of its
// commands runs or anyone but its Application holds it, the object holds its Application (and
// lets its filter hold it); otherwise it and its filter hold the Application by a link only, so
// that nothing is left when nobody holds either.
class DiscussionViews final : public DialogObject<DiscussionViews> {
public:
    static constexpr const char16_t* kClassName = u"VlDiscussionGUI.DiscussionViews";

    DiscussionViews();
    ~DiscussionViews() override;

    // _DiscussionViews. Caption is kept in the object; the window's comes from its resources.
    QString caption() const override { return dialogs::DialogBase<DiscussionViews>::caption(); }
    void setCaption(const QString& caption) override { dialogs::DialogBase<DiscussionViews>::setCaption(caption); }
    com::Ptr<com::Dispatchable> application() const override;
    com::Ptr<com::Dispatchable> projectGet() const { return projectObject(); }
    com::Ptr<com::Dispatchable> discussions() const { return veiObject(); }
    // The filter object's query and the description in the window; a query other than the
    // discussions' own is asked of the project and listed.
    void setQueryString(const QString& query);
    // The query text in force (the filter's, AND markers turned back into words).
    QString queryString();
    // The query text as the filter keeps it, with the AND markers.
    QString queryStringNoAnd();
    // The filter object; the first read makes an unshown one for the project (display type 0).
    com::Ptr<DiscussionFilter> filter();
    void setFilter(com::Ptr<DiscussionFilter> filter) { m_filter = std::move(filter); }
    // Unloads every loaded window of the component, whatever fails.
    void unload();

    // Inside the component.
    // Stores the project and binds the window (made here when there is none).
    void setProjectFriend(dialogs::LateBound project);
    void setDiscussions(com::Ptr<com::Dispatchable> discussions) { setVeiObject(std::move(discussions)); }
    // The window, made on first use (not loaded).
    FrmDiscussMain& mainForm() const;
    // The Application, held or linked.
    Application* owningApplication() const;
    // The Application ends: the link goes with it.
    void forgetApplication(const Application* application);

    static const com::DispatchTable& dispatchTable();

    // A holder other than the Application comes or goes: the hold on the Application follows.
    void addRef() const noexcept override;
    void release() const noexcept override;

protected:
    ui::Form& window() const override;
    void ownShow(bool onTop) override;

private:
    // Lets go of the Application once the current events are handled, if by then nothing needs
    // it: never inside the window's own events nor while one of its commands runs.
    void scheduleLetGo();
    void letGoWhenUnneeded();
    // Holds the Application (and lets the filter hold it), or only links it.
    void holdApplication(bool hold);

    mutable std::unique_ptr<FrmDiscussMain> m_form;
    com::Ptr<DiscussionFilter> m_filter;
    com::Observer<Application> m_applicationLink = nullptr;
    bool m_letGoPending = false;
    // Lives as long as the object: a scheduled let-go checks it first.
    QObject m_lifetime;
};

}  // namespace vldiscussiongui
