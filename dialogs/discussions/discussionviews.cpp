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
    m_form.reset();
    m_filter = {};
    releaseReferences();
}

com::Ptr<com::Dispatchable> DiscussionViews::application() const {
    return com::Ptr<com::Dispatchable>(owningApplication());
}

Application* DiscussionViews::owningApplication() const { return owner() ? owner() : m_applicationLink; }

void DiscussionViews::forgetApplication(const Application* application) {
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
        QObject::connect(m_form.get(), &ui::Form::hidden, m_form.get(), [self] { self->windowHidden(); });
        QObject::connect(m_form.get(), &FrmDiscussMain::commandsDone, m_form.get(), [self] { self->windowHidden(); });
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
    queryFilter->setQueryString(query);
    FrmDiscussMain& form = static_cast<FrmDiscussMain&>(window());
    form.txtFilterDescription->setText(restoreAnds(queryFilter->buildFilterDescription(query)));
    // The project is asked in the plain form, as the filter gives it to the window's own refresh.
    const QString plain = restoreAnds(query);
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
        const com::Ptr<Application> application(m_applicationLink);
        setOwner(application);
        if (m_filter && !m_filter->owner())
            m_filter->setOwner(application);
        return;
    }
    Application* application = owner();
    // Only an Application that keeps this object clears the link when it ends; any other is held.
    if (!application || application->viewsDialog().get() != this)
        return;
    m_applicationLink = application;
    if (m_filter && m_filter->owner() == application)
        m_filter->setOwner({});
    setOwner({});  // the Application may end here
}

void DiscussionViews::ownShow(bool onTop) {
    holdApplication(true);
    FrmDiscussMain& form = mainForm();
    if (!form.isVisible()) {
        form.showModeless();
        if (onTop)
            form.setTopMost();
        else
            form.setNotTopMost();
    }
    if (form.formWindowState() == ui::Form::WindowState::Minimized) {
        form.setFormWindowState(ui::Form::WindowState::Normal);
        form.setTopMost();
    }
    try {
        form.takeFocus();
    } catch (...) {
    }
}

void DiscussionViews::windowHidden() {
    // Once the window stays hidden, the Application is only linked (by this object and its filter):
    // when nobody else holds the two objects they end, after the hide has been handled, never inside
    // the window's own events nor while one of its commands runs (its end checks again).
    QPointer<FrmDiscussMain> form(m_form.get());
    QTimer::singleShot(0, QCoreApplication::instance(), [form, self = this] {
        if (!form || form->isVisible() || form->isRunningCommand() || !self->owner())
            return;
        const com::Ptr<DiscussionViews> keep(self);
        self->holdApplication(false);
    });
}

const com::DispatchTable& DiscussionViews::dispatchTable() {
    using D = DiscussionViews;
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
