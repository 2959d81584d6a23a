/*
 * Implements the entry object that callers reach by member name through the dispatch table. A
 * Display method makes a dialog object, hands it this Application as owner and the project, binds
 * the desktop application if it runs, sets what the dialog is to show, and shows it last if the
 * mode asks for that. The work runs inside trapped, so a failure ends in an error box and the
 * method still goes on to its return. The Discussions window object is the exception to one dialog
 * per call: it is kept in m_viewsDialog and used again.
 */
#include "application.h"

#include "componentresources.h"
#include "desktoplink.h"
#include "discussionfilter.h"
#include "discussionproperty.h"
#include "discussionresponse.h"
#include "discussionviews.h"
#include "discussionwindow.h"
#include "errorbox.h"

#include "utilities/componentversion.h"
#include "utilities/currenterror.h"
#include "vlguiservices/idialog.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Gives the method name shown in the error box, for example "clsDiscussion - DisplayFilter".
QString place(const char* member) {
    return QStringLiteral("clsDiscussion - ") + QLatin1String(member);
}

// Runs `work`; a failure goes to the Application's own error box.
template <class F>
void trapped(const char* member, F&& work) {
    // Catches exceptions of every type, so what work did before it failed stays done and the
    // caller carries on after the call. Results must therefore live in variables outside the
    // lambda.
    try {
        work();
    } catch (...) {
        showApplicationError(place(member), dialogs::currentError());
    }
}

// The repository object a Display method was given, as the class it must be: Nothing stays
// Nothing, anything else than an object of that class is a type mismatch.
com::Ptr<com::Dispatchable> objectOfClass(const com::Variant& value, const QString& className) {
    const com::Variant& v = value.value();
    // An argument that was left out, or is Empty, Null or Nothing, counts as no object and raises
    // no error.
    if (v.isMissing() || v.isEmpty() || v.isNull() || v.isNothing())
        return {};
    if (!v.isObject())
        throw com::Error(com::kErrTypeMismatch);
    const LateBound object(v.toObject());
    // The class is told by the object's own ClassName, without regard to case. A requirement
    // passed where "Veltra40.Discussion" is wanted ends here with error 13.
    if (object.get("ClassName").toString().compare(className, Qt::CaseInsensitive) != 0)
        throw com::Error(com::kErrTypeMismatch);
    return object.ptr();
}

// A dialog object of class D, the one being built or, when none was made, a new one; a new
// one that cannot be made is the caller's failure, never Nothing.
template <class D>
com::Ptr<D> builtOrNew(com::Ptr<D> dialog) {
    // A dialog whose setup failed halfway is returned as it stands; a new one is made only when
    // the first creation failed. This second attempt runs outside trapped, so its exception
    // reaches the caller.
    return dialog ? dialog : com::makeObject<D>();
}

// The last steps of a Display method: the display mode, then the type; mode 1 shows at once.
template <class D>
void setDisplayAndShow(D& dialog, int32_t displayMode, int32_t displayType) {
    dialog.setDisplayMode(displayMode);
    dialog.setDisplayType(displayType);
    if (vlguiservices::display::showsAtOnce(displayMode)) {
        bool onTop = true;
        dialog.show(onTop);
    }
}

}  // namespace

Application::Application() : m_messageTitle(ComponentResources::text(500)) {}

Application::~Application() {
    // The Discussions window object is reference counted and may be held elsewhere too, so it is
    // told before the member releases it. The cast gives null, and nothing happens, when there is
    // none or the stored object is of another class.
    if (auto* views = dynamic_cast<DiscussionViews*>(m_viewsDialog.get()))
        views->forgetApplication(this);
}

QString Application::classDescription() const { return className(); }
QString Application::className() const { return QStringLiteral("VlDiscussionGUI.Application"); }
QString Application::classVersion() const { return dialogs::componentVersion(); }

// This method and the five after it ignore their arguments and give fixed answers: Empty, nothing,
// false, true, a null object and nothing.
com::Variant Application::displayDiscussionMainForm(com::Variant&, const com::Variant&) { return com::Variant(); }
void Application::displayDiscussionPropertyForm(const com::Variant&) {}
bool Application::passProjectReference(com::Variant&) { return false; }
bool Application::passVeltraGUI(const com::Variant&) { return true; }
com::Ptr<com::Dispatchable> Application::createNewDiscussion(const com::Variant&) { return {}; }
void Application::terminateClass() {}

com::Ptr<DiscussionProperty> Application::displayProperties(com::Variant& project, int32_t displayMode, int32_t displayType,
                                                            com::Variant& discussion, const com::Variant& data) {
    com::Ptr<DiscussionProperty> dialog;
    trapped("DisplayProperties", [&] {
        // Assigned to the outer variable before any setup, so that a later failure still returns
        // this object with the settings made so far.
        dialog = com::makeObject<DiscussionProperty>();
        dialog->setOwner(com::Ptr<Application>(this));
        dialog->setProject(LateBound::of(project.value()));
        dialog->setDisplayMode(displayMode);
        dialog->setDisplayType(displayType);
        // Has its own trapped call: a failure here is reported as SetVeltraGUIObject and the setup
        // of the dialog goes on.
        setVeltraGUIObject();
        // A new discussion needs the project's discussions collection and takes requirement keys
        // from data; the discussion argument is not looked at. The other types do the reverse and
        // ignore data.
        if (displayType == vlguiservices::display::kNewObject) {
            dialog->setDiscussions(dialog->project().object("GetDiscussions", int32_t(1), int32_t(1)).ptr());
            if (!data.isMissing())
                dialog->addRequirements(data);
        } else {
            dialog->setDiscussion(objectOfClass(discussion, QStringLiteral("Veltra40.Discussion")));
        }
        // Showing comes last, because the dialog must already have its project, type and
        // discussion.
        if (vlguiservices::display::showsAtOnce(displayMode)) {
            bool onTop = true;
            dialog->show(onTop);
        }
    });
    return builtOrNew(std::move(dialog));
}

com::Ptr<DiscussionResponse> Application::displayResponse(com::Variant& project, int32_t displayMode, int32_t displayType,
                                                          com::Variant& response, const com::Variant&) {
    com::Ptr<DiscussionResponse> dialog;
    trapped("DisplayResponse", [&] {
        dialog = com::makeObject<DiscussionResponse>();
        dialog->setOwner(com::Ptr<Application>(this));
        dialog->setProject(LateBound::of(project.value()));
        setVeltraGUIObject();
        // Must come before the show in setDisplayAndShow. A wrong class throws here, so the mode
        // and type are then not set and the dialog is not shown.
        dialog->setResponse(objectOfClass(response, QStringLiteral("Veltra40.Response")));
        setDisplayAndShow(*dialog, displayMode, displayType);
    });
    return builtOrNew(std::move(dialog));
}

com::Ptr<DiscussionFilter> Application::displayFilter(com::Variant& project, int32_t displayMode, int32_t displayType) {
    com::Ptr<DiscussionFilter> dialog;
    trapped("DisplayFilter", [&] {
        dialog = com::makeObject<DiscussionFilter>();
        dialog->setOwner(com::Ptr<Application>(this));
        dialog->setProjectFriend(LateBound::of(project.value()));
        setVeltraGUIObject();
        setDisplayAndShow(*dialog, displayMode, displayType);
    });
    return builtOrNew(std::move(dialog));
}

com::Ptr<DiscussionViews> Application::displayViews(com::Variant& project, int32_t displayMode, int32_t displayType,
                                                    com::Variant& discussions, const com::Variant& data) {
    // Null on the first call, and also when m_viewsDialog holds an object of another class; in
    // both cases a new one is built below.
    com::Ptr<DiscussionViews> views(dynamic_cast<DiscussionViews*>(m_viewsDialog.get()));
    trapped("DisplayViews", [&] {
        if (!views) {
            views = com::makeObject<DiscussionViews>();
            views->setOwner(com::Ptr<Application>(this));
            views->setProjectFriend(LateBound::of(project.value()));
            setVeltraGUIObject();
            // Given discussions win over the query in data, and the query string is then read from
            // them, so that string and collection belong together.
            if (const LateBound given = LateBound::of(discussions.value())) {
                views->setDiscussions(given.ptr());
                views->setQueryString(given.get("Query").toString());
            } else {
                // A query that was left out is passed on as an empty Variant.
                const com::Variant query = data.isMissing() ? com::Variant() : data.value();
                views->setDiscussions(views->project().object("GetDiscussions", query, int32_t(13)).ptr());
                views->setQueryString(query.toString());
            }
            views->setDisplayMode(displayMode);
            views->setDisplayType(displayType);
            // Stored only once the whole setup has succeeded. After a failure midway this call
            // returns the partly set object, but the next call builds a fresh one.
            m_viewsDialog = views;
        }
        // Stands outside the creation branch, so the mode of each call decides whether the window
        // is shown, even when the object already exists and keeps its first mode and type.
        if (vlguiservices::display::showsAtOnce(displayMode)) {
            bool onTop = true;
            views->show(onTop);
        }
    });
    return views;
}

void Application::setVeltraGUIObject() {
    trapped("SetVeltraGUIObject", [&] {
        // There is no else branch: when the desktop application is not running, an earlier binding
        // is left as it is.
        if (DesktopLink::isRunning())
            m_guiApp = DesktopLink::running();
    });
}

bool Application::isMainLoaded() {
    bool loaded = false;
    trapped("IsMainLoaded", [&] {
        const QString caption = ComponentResources::text(201);
        for (DiscussionWindow* window : DiscussionWindow::windows())
            if (window->isLoaded() && window->caption() == caption) {
                loaded = true;
                // Leaves only the lambda; the result travels out through loaded, which also stays
                // false when the search fails.
                return;
            }
    });
    return loaded;
}

void Application::unloadAll() {
    trapped("UnloadAll", [&] {
        for (DiscussionWindow* window : DiscussionWindow::windows())
            window->unload();
    });
}

const com::DispatchTable& Application::dispatchTable() {
    using A = Application;
    // Built once, on the first call, and shared by all instances. Callers find members by these
    // strings, so renaming one breaks them without a compile error.
    static const auto table = com::DispatchTable::of<A>(QStringLiteral("Application"))
        .get("ClassDescription", &A::classDescription)
        .get("ClassID", &A::classId)
        .get("ClassName", &A::className)
        .get("ClassVersion", &A::classVersion)
        .get("OwningObject", &A::owningObject)
        .set("OwningObject", &A::setOwningObject)
        .method("DisplayDiscussionMainForm", &A::displayDiscussionMainForm)
        .method("DisplayDiscussionPropertyForm", &A::displayDiscussionPropertyForm)
        .method("PassProjectReference", &A::passProjectReference)
        .method("PassVeltraGUI", &A::passVeltraGUI)
        .method("CreateNewDiscussion", &A::createNewDiscussion)
        .method("TerminateClass", &A::terminateClass)
        .method("DisplayProperties", &A::displayProperties)
        .method("DisplayResponse", &A::displayResponse)
        .method("DisplayFilter", &A::displayFilter)
        .method("DisplayViews", &A::displayViews);
    return table;
}

}  // namespace vldiscussiongui
