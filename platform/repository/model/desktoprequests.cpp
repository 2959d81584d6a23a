// The asynchronous requests of the desktop application stand-in and its calls into the add-ins.
#include "repository/model/desktopapplication.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/latebound.h"
#include "com/runningobjects.h"
#include "repository/model/application.h"
#include "repository/model/document.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

#include <QMetaObject>

#include <algorithm>

namespace repository {

namespace {

// Stands in the call record for an argument that must not be shown; its fixed length gives away
// nothing about the real value's length.
constexpr auto kMasked = QLatin1String("********");

// An argument as the record shows it: an object by its name (a requirement by its tag).
QString describe(const com::Variant& argument) {
    // value() is taken first because callers pass by-reference arguments, and the checks below
    // must look at the value behind the reference.
    const com::Variant& v = argument.value();
    if (v.isMissing())
        return QStringLiteral("missing");
    // Plain values appear as their text, so the number 0 is recorded as 0 and the string ann as
    // ann.
    if (!v.isObject())
        return v.toString();
    // An object variant may still hold no object, and it has to be caught here because the lookups
    // below need a live pointer.
    const com::Ptr<com::Dispatchable> object = v.toObject();
    if (!object)
        return QStringLiteral("Nothing");
    // Tried before Name, since a requirement is to be recorded by its tag even if it also answers
    // to a name.
    if (const com::Ptr<Requirement> requirement = object.query<Requirement>())
        return requirement->tag();
    try {
        // Name is asked for late-bound, so any automation object can be described; one that raises
        // an error on it is recorded by its type name, and the request itself goes on.
        return com::getProperty(*object, "Name").toString();
    } catch (const com::Error&) {
        return object->typeName();
    }
}

// Calls a member of the callback; the caller may have dropped its interest, so failures are
// the caller's concern only.
void tell(const com::Ptr<com::Dispatchable>& callback, const char* member, std::vector<com::Variant> arguments) {
    // Only com::Error is swallowed, so an exception of another type still reaches the event loop
    // or the caller of request(). finish() sends several messages in a row, and a failure in one
    // does not stop the next.
    try {
        callback->invoke(com::MemberName(member), com::InvokeKind::Method, arguments);
    } catch (const com::Error&) {
    }
}

}  // namespace

// The project the desktop shows. One opened by a request or at start wins, even while m_closed is
// set; without it the attached project m_project counts until a close request marks it closed.
com::Ptr<Project> DesktopApplication::current() const {
    if (m_opened)
        return m_opened;
    return m_closed ? com::Ptr<Project>() : com::Ptr<Project>(m_project);
}

// The common path of the asynchronous requests: record the call, apply the script, then refuse,
// finish at once or queue. The return value says only whether the request was accepted; its
// outcome goes to the callback. An argument whose index equals secret is masked in the record, so
// a request with nothing to hide needs an index that matches no argument.
bool DesktopApplication::request(const char* name, std::vector<com::Variant*> arguments, com::Variant& callback,
                                 std::function<com::Variant()> complete, bool projectOpened, int secret) {
    requireAttached(name);
    QStringList shown;
    for (size_t i = 0; i < arguments.size(); ++i)
        shown << (int(i) == secret ? QString(kMasked) : describe(*arguments[i]));
    // Recorded before the script is applied, so the record shows the arguments as the caller
    // passed them and also holds refused requests.
    record(QStringLiteral("%1(%2)").arg(QLatin1String(name), shown.join(u',')));

    // The script is copied out here, so changing the scripts later does not affect a request
    // already made.
    const RequestScript script = m_script.forRequest(QLatin1String(name));
    // Positions outside the argument list are skipped. The values are written back even when the
    // request is then refused, and they do not reach complete, which captured its inputs before
    // this call.
    for (const auto& [position, value] : script.replacements)
        if (position >= 0 && size_t(position) < arguments.size())
            arguments[size_t(position)]->assign(value);
    // A callback that is not an object is accepted: the request then runs without anyone being
    // told.
    const com::Variant& cb = callback.value();
    const com::Ptr<com::Dispatchable> target = cb.isObject() ? cb.toObject() : com::Ptr<com::Dispatchable>();
    if (!script.accept) {
        // A refusal reports false, an empty result and the refusal text, and complete is never
        // run.
        if (target)
            tell(target, "SetReturnInformation", {com::Variant(false), com::Variant(), com::Variant(script.refusalText)});
        return false;
    }
    PendingRequest pending{m_nextRequest++, QLatin1String(name), target, 0, projectOpened, script.errorText, std::move(complete)};
    // Three cases come out of passes: none gives -1 and stays pending for good, 0 or less gives 0
    // and finishes at once, and 2 gives 2 event-loop passes.
    if (!script.passes)
        pending.remaining = -1;  // accepted, never completes
    else
        pending.remaining = std::max(0, *script.passes);
    if (pending.remaining == 0) {
        // The callback is told before request() returns true, so a caller may find the outcome
        // already there.
        finish(std::move(pending));
        return true;
    }
    // Both values are read before the request is moved into the list, as the moved-from object can
    // no longer be relied on. The queued call carries the id and not a pointer, because the list
    // may change before it runs.
    const uint64_t id = pending.id;
    const bool completes = pending.remaining > 0;
    m_pending.push_back(std::move(pending));
    // m_pump is the context object of the queued call; Qt drops the call if that object is
    // destroyed first, so step() does not run on a desktop whose pump is gone.
    if (completes)
        QMetaObject::invokeMethod(m_pump.get(), [this, id] { step(id); }, Qt::QueuedConnection);
    return true;
}

// Counts one pass of a pending request down and queues itself again until none is left. With
// passes 2 the first run leaves 1 and queues another, and the second reaches 0 and finishes.
void DesktopApplication::step(uint64_t id) {
    const auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const PendingRequest& r) { return r.id == id; });
    if (it == m_pending.end())
        return;
    if (--it->remaining > 0) {
        QMetaObject::invokeMethod(m_pump.get(), [this, id] { step(id); }, Qt::QueuedConnection);
        return;
    }
    // Taken out of the list before it is finished: the callback's handler may make new requests,
    // which would change m_pending while the iterator is in use.
    PendingRequest done = std::move(*it);
    m_pending.erase(it);
    finish(std::move(done));
}

// Runs the request's action and reports to the callback. A scripted error text skips the action,
// so a request scripted to fail changes nothing. A request without an action succeeds with an
// empty result.
void DesktopApplication::finish(PendingRequest request) {
    const com::Ptr<DesktopApplication> keepAlive(this);  // a callback's handler may drop the desktop
    QString error = request.errorText;
    com::Variant result;
    if (error.isEmpty() && request.complete) {
        try {
            result = request.complete();
        } catch (const com::Error& e) {
            // The text is what the callback receives, so an error without a description gets one
            // built from its number; an empty text would be taken for success below.
            error = e.description().isEmpty() ? QStringLiteral("The request failed (%1).").arg(e.number()) : e.description();
        }
    }
    // Checked only after the action has run, so a request without a callback still takes effect.
    if (!request.callback)
        return;
    if (!error.isEmpty()) {
        tell(request.callback, "SetErrorInformation", {com::Variant(error)});
        return;
    }
    // The result goes out before SetProjectOpened and SetDone, so a handler woken by either finds
    // it in place.
    tell(request.callback, "SetReturnInformation", {com::Variant(true), result, com::Variant(QString())});
    if (request.projectOpened)
        tell(request.callback, "SetProjectOpened", {com::Variant(true)});
    tell(request.callback, "SetDone", {com::Variant(true)});
}

void DesktopApplication::openProjectAtStart(const QString& file, const QString& login, const QString& password) {
    // Opens directly, without record, script or callback; an error goes to the caller and leaves
    // m_opened and m_closed as they were.
    m_opened = m_application->openProject(com::Variant(file), 1, login, password, 0, 3);
    m_closed = false;
}

bool DesktopApplication::openProjectRequest(com::Variant& path, com::Variant& kind, com::Variant& user,
                                            com::Variant& password, com::Variant& flags, com::Variant& callback) {
    // The inputs are copied now because the action may run passes later, when the caller's
    // variants may be gone or overwritten by the script.
    const QString file = path.toString();
    const QString login = user.toString();
    const QString secret = password.toString();
    // Flags that are missing or not a number count as 0 instead of raising a conversion error.
    const int32_t openFlags = flags.value().isNumeric() ? flags.toLong() : 0;
    // The trailing 3 is the position of password in the argument list and must move with it, or
    // the password would enter the record; the true before it makes finish() send
    // SetProjectOpened.
    return request("OpenProject", {&path, &kind, &user, &password, &flags}, callback, [this, file, login, secret, openFlags] {
        const com::Ptr<Application> application = m_project ? m_project->application() : m_application;
        const com::Ptr<Project> opened = application->openProject(com::Variant(file), 1, login, secret, openFlags, 3);
        // Assigned only after openProject() has returned, so a failed open keeps the project shown
        // so far.
        m_opened = opened;
        m_closed = false;
        return com::Variant(com::Ptr<com::Dispatchable>(opened));
    }, true, 3);
}

bool DesktopApplication::closeProjectRequest(com::Variant& project, com::Variant& prompt, com::Variant& callback) {
    // Resolved before request() applies replacements, so the project closed is the one the caller
    // passed.
    const com::Ptr<Project> target = com::objectAs<Project>(project.value());
    return request("CloseProject", {&project, &prompt}, callback, [this, target] {
        // Only a project the desktop opened itself is really closed. The attached one belongs to
        // its caller, so for it, or for no project at all, only m_closed is set.
        if (target && target == m_opened) {
            m_opened = {};
            target->closeProject();
        }
        if (!target || (m_project && target.get() == m_project))
            m_closed = true;
        // The open documents are forgotten whichever project was named.
        m_openDocuments.clear();
        closeDocumentWindows();
        return com::Variant();
    });
}

bool DesktopApplication::openDocument(com::Variant& document, com::Variant& mode, com::Variant& show, com::Variant& callback) {
    const com::Ptr<Document> target = com::objectAs<Document>(document.value());
    return request("openDocument", {&document, &mode, &show}, callback, [this, target] {
        if (target) {
            // Kept by key, so opening the same document twice leaves one entry; isOpen() reads
            // this set.
            m_openDocuments.insert(target->key());
            showDocumentWindow(target->key(), target->name());
        }
        return com::Variant();
    });
}

bool DesktopApplication::positionDocument(com::Variant& document, com::Variant& target, com::Variant& mode, com::Variant& callback) {
    if (const com::Ptr<Requirement> requirement = com::objectAs<Requirement>(target.value())) {
        // A local variant is enough, as request() does not keep the argument pointers after it
        // returns.
        com::Variant bookmark(requirement->bookmark());
        return request("positionDocument", {&document, &bookmark, &mode}, callback, {});
    }
    return request("positionDocument", {&document, &target, &mode}, callback, {});
}

bool DesktopApplication::insertRequirementInDocument(com::Variant& requirement, com::Variant& document, com::Variant& replace,
                                                     com::Variant& flag, com::Variant& callback) {
    return request("InsertRequirementInDocument", {&requirement, &document, &replace, &flag}, callback, {});
}

bool DesktopApplication::saveDocumentNoWait(com::Variant& document, com::Variant& callback) {
    return request("SaveDocumentNoWait", {&document}, callback, {});
}

bool DesktopApplication::createDocument(com::Variant& name, com::Variant& filePath, com::Variant& docTypeGuid,
                                        com::Variant& description, com::Variant& callback) {
    const QString documentName = name.toString();
    const QString file = filePath.toString();
    const QString type = docTypeGuid.toString();
    const QString text = description.toString();
    return request("CreateDocument", {&name, &filePath, &docTypeGuid, &description}, callback, [this, documentName, file, type, text] {
        // Looked up when the request completes, so a project opened or closed in the meantime
        // counts. The error thrown here is caught in finish() and reaches the callback as text.
        const com::Ptr<Project> project = current();
        if (!project)
            throw com::Error(com::kErrObjectNotSet, errorSource("GUIApp", "CreateDocument"), QStringLiteral("No project is open."));
        return com::Variant(com::Ptr<com::Dispatchable>(project->createDocument(documentName, file, type, text)));
    });
}

// Answers at once, without script or callback, but is recorded like a request.
bool DesktopApplication::isOpen(com::Variant& document, com::Variant&) {
    requireAttached("IsOpen");
    const com::Ptr<Document> target = com::objectAs<Document>(document.value());
    record(QStringLiteral("IsOpen(%1)").arg(describe(document)));
    return target && m_openDocuments.count(target->key()) > 0;
}

// Picks the add-in to call. With several modelling controllers running, the one whose application
// holds the subject's element is wanted; in other cases, or if none claims it, the first
// registered is taken.
com::Ptr<com::Dispatchable> DesktopApplication::runningAddin(QStringView controller,
                                                             const std::vector<com::Variant>& arguments) {
    const std::vector<com::Ptr<com::Dispatchable>> running = com::runningObjectTable().findAll(controller);
    if (running.empty())
        return {};
    const bool subjectGiven = !arguments.empty() && arguments.front().value().type() == com::VarType::Object &&
                              !arguments.front().value().toObject().isNothing();
    const bool modelling = controller.compare(QStringView(kModellingController), Qt::CaseInsensitive) == 0;
    if (running.size() > 1 && modelling && subjectGiven) {
        QString guid;
        try {
            guid = com::getProperty(*arguments.front().value().toObject(), "GUID").toString();
        } catch (const com::Error&) {
            // A subject without a GUID goes to the first registered.
        }
        for (const com::Ptr<com::Dispatchable>& candidate : running) {
            if (guid.isEmpty())
                break;
            try {
                // Each candidate is asked in turn and the first to say yes wins. An error from one
                // moves on to the next, so a single failing environment does not block the call.
                const com::LateBound application = com::LateBound::of(com::callMethod(*candidate, "getMorvaneApplication"));
                if (application && application.call("HoldsElementOf", guid).toBool())
                    return candidate;
            } catch (const com::Error&) {
                // An environment that cannot say is passed over.
            }
        }
    }
    return running.front();
}

com::Variant DesktopApplication::callAddin(QStringView controller, const char* member, std::vector<com::Variant> arguments) {
    requireAttached(member);
    const com::Ptr<com::Dispatchable> target = runningAddin(controller, arguments);
    // Thrown before the call is recorded, so the record holds only calls that had a target.
    if (!target)
        throw com::Error(com::kErrCantCreateObject, errorSource("GUIApp", member),
                         QStringLiteral("The add-in %1 is not running.").arg(controller));
    record(QStringLiteral("%1.%2").arg(controller, QLatin1String(member)));
    // Unlike tell(), this passes the add-in's result and its errors on to the caller.
    return target->invoke(com::MemberName(member), com::InvokeKind::Method, arguments);
}

}  // namespace repository
