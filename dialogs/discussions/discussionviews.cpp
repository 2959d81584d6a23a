/*
 * Manages one discussions window, its filter and its tie to the Application. The window and the
 * filter are created on demand, and a query that differs from the one behind the listed
 * discussions is sent to the project and its result listed. The Application is reached through an
 * owning reference or a plain link, and holdApplication switches between the two. Taking up a
 * reference or showing the window restores ownership at once, while giving it up is queued on the
 * event loop and checked again there.
 */
#include "discussionviews.h"

#include "application.h"
#include "discussionfilter.h"
#include "discussionwindow.h"
#include "frmdiscussmain.h"
#include "textrules.h"

#include "com/error.h"
#include "ui/textbox.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

constexpr int32_t kUnshown = 2;
constexpr int32_t kUnshownFilter = 0;
constexpr int32_t kQueryText = 13;

}  // namespace

DiscussionViews::DiscussionViews() = default;

DiscussionViews::~DiscussionViews() {
    // The window goes first because it was given a raw pointer to this object and its signals call
    // back into it.
    m_form.reset();
    m_filter = {};
    releaseReferences();
}

com::Ptr<com::Dispatchable> DiscussionViews::application() const {
    return com::Ptr<com::Dispatchable>(owningApplication());
}

// The owning reference wins over the link; the result is null when there is neither.
Application* DiscussionViews::owningApplication() const { return owner() ? owner() : m_applicationLink; }

void DiscussionViews::forgetApplication(const Application* application) {
    // A different Application ending must not clear a link that is still good.
    if (m_applicationLink == application)
        m_applicationLink = nullptr;
}

void DiscussionViews::setProjectFriend(LateBound project) {
    setProject(std::move(project));
    mainForm();
}

FrmDiscussMain& DiscussionViews::mainForm() const {
    if (!m_form) {
        m_form = std::make_unique<FrmDiscussMain>();
        auto* self = const_cast<DiscussionViews*>(this);
        m_form->setVlDialog(self);
        // Hiding the window or finishing its last command can each remove the last need for the
        // Application, so both queue the check. With the form as context, the connections end with
        // it.
        QObject::connect(m_form.get(), &ui::Form::hidden, m_form.get(), [self] { self->scheduleLetGo(); });
        QObject::connect(m_form.get(), &FrmDiscussMain::commandsDone, m_form.get(), [self] { self->scheduleLetGo(); });
    }
    return *m_form;
}

ui::Form& DiscussionViews::window() const {
    FrmDiscussMain& form = mainForm();
    form.load();
    return form;
}

void DiscussionViews::setQueryString(const QString& query) {
    const com::Ptr<DiscussionFilter> queryFilter = filter();
    if (!queryFilter)
        throw com::Error(com::kErrObjectNotSet);
    // The filter and the description are updated even when the list turns out to need no reload.
    queryFilter->setQueryString(query);
    FrmDiscussMain& form = static_cast<FrmDiscussMain&>(window());
    form.txtFilterDescription->setText(restoreAnds(queryFilter->buildFilterDescription(query)));
    // The project is asked in the plain form, as the filter gives it to the window's own refresh.
    const QString plain = restoreAnds(query);
    // An equal query returns here, which leaves the expanded rows and the selection as they are.
    if (LateBound(discussions()).get("Query").toString() == plain)
        return;
    const LateBound found = project().object("GetDiscussions", plain, kQueryText);
    setDiscussions(found.ptr());
    form.displayRootDiscussions(found);
}

QString DiscussionViews::queryString() {
    const com::Ptr<DiscussionFilter> queryFilter = filter();
    return queryFilter ? queryFilter->queryString() : QString();
}

QString DiscussionViews::queryStringNoAnd() {
    const com::Ptr<DiscussionFilter> queryFilter = filter();
    return queryFilter ? queryFilter->queryStringNoAnd() : QString();
}

com::Ptr<DiscussionFilter> DiscussionViews::filter() {
    if (!m_filter) {
        Application* application = owningApplication();
        // Without an Application there is nobody to build the filter. Once setFilter has stored an
        // empty one, the next read comes through here again.
        if (!application)
            throw com::Error(com::kErrObjectNotSet);
        com::Variant projectArg(projectObject());
        m_filter = application->displayFilter(projectArg, kUnshown, kUnshownFilter);
    }
    return m_filter;
}

void DiscussionViews::unload() {
    for (DiscussionWindow* window : DiscussionWindow::windows()) {
        try {
            if (window->isLoaded())
                window->unload();
        } catch (...) {
        }
    }
}

void DiscussionViews::holdApplication(bool hold) {
    if (hold) {
        if (owner() || !m_applicationLink)
            return;
        // The raw link becomes a counted reference before it is handed on as owner.
        const com::Ptr<Application> application(m_applicationLink);
        setOwner(application);
        // A filter that already has an owner keeps it.
        if (m_filter && !m_filter->owner())
            m_filter->setOwner(application);
        return;
    }
    Application* application = owner();
    // Only an Application that keeps this object clears the link when it ends; any other is held.
    if (!application || application->viewsDialog().get() != this)
        return;
    // The link must be in place before the owner is dropped below: if the Application ends there,
    // it clears the link through forgetApplication.
    m_applicationLink = application;
    if (m_filter && m_filter->owner() == application)
        m_filter->setOwner({});
    setOwner({});  // the Application may end here
}

void DiscussionViews::ownShow(bool onTop) {
    // Ownership comes first, so that a visible window has its Application held.
    holdApplication(true);
    FrmDiscussMain& form = mainForm();
    if (!form.isVisible()) {
        form.showModeless();
        if (onTop)
            form.setTopMost();
        else
            form.setNotTopMost();
    }
    // A minimised window comes back top-most whatever onTop says.
    if (form.formWindowState() == ui::Form::WindowState::Minimized) {
        form.setFormWindowState(ui::Form::WindowState::Normal);
        form.setTopMost();
    }
    try {
        form.takeFocus();
    } catch (...) {
    }
}

void DiscussionViews::addRef() const noexcept {
    // Taken up again while only its Application held it: the new holder keeps both.
    if (referenceCount() == 1 && !owner() && m_applicationLink)
        const_cast<DiscussionViews*>(this)->holdApplication(true);
    com::Object::addRef();
}

void DiscussionViews::release() const noexcept {
    // Down to one holder, which may be its Application alone.
    if (referenceCount() == 2 && owner())
        const_cast<DiscussionViews*>(this)->scheduleLetGo();
    com::Object::release();
}

void DiscussionViews::scheduleLetGo() {
    // Requests made while one is pending collapse into a single check. Without an event loop
    // object the flag stays untouched.
    if (!QCoreApplication::instance() || std::exchange(m_letGoPending, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [alive = QPointer<QObject>(&m_lifetime), self = this] {
        if (!alive)
            return;
        // Cleared before the check, because the check may end this object and no member may be
        // touched afterwards.
        self->m_letGoPending = false;
        self->letGoWhenUnneeded();
    });
}

void DiscussionViews::letGoWhenUnneeded() {
    if (m_form && (m_form->isVisible() || m_form->isRunningCommand()))
        return;
    // Held by anyone but its Application: the holder keeps both.
    if (!owner() || referenceCount() > 1)
        return;
    holdApplication(false);  // the Application, and with it this object, may end here
}

const com::DispatchTable& DiscussionViews::dispatchTable() {
    using D = DiscussionViews;
    // Built on the first call and shared by the whole class.
    static const auto table = defaultInterface(
        u"DiscussionViews", kNoMembers,
        [](auto& own) {
            own.get("Discussions", &D::discussions)
                .let("QueryString", &D::setQueryString)
                .get("QueryString", &D::queryString)
                .set("Filter", &D::setFilter)
                .get("Filter", &D::filter);
        },
        [](auto& afterHelp) { afterHelp.method("Unload", &D::unload).get("QueryStringNoAnd", &D::queryStringNoAnd); });
    return table;
}

}  // namespace vldiscussiongui
