/*
 * Connects the wizard to its two automation servers, the repository and the scheduling tool, and
 * leaves both objects in the shared wizard state, where the steps pick them up. Main sets the
 * title that the message boxes here use, so it has to run before the loaders. A condition that
 * ends the program is thrown as ProgramEnd, so the stack unwinds on the way out. The other
 * functions are helpers for the steps, such as the walk through a tree in display order.
 */
#include "mdlmain.h"

#include "modreqmsprj.h"
#include "programend.h"
#include "usersettings.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/hresult.h"
#include "com/remote/busycalls.h"
#include "com/runningobjects.h"
#include "repository/model/classids.h"
#include "ui/msgboxstyle.h"
#include "ui/treenode.h"
#include "vb/collection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <chrono>

namespace msprojectwiz::mdlMain {
namespace {

constexpr auto kBusyTimeout = std::chrono::milliseconds(5000);
constexpr int32_t kNoRepository = 8004;
constexpr int32_t kNoScheduleTool = 8005;
constexpr int32_t kScheduleToolBusy = 8072;
constexpr int32_t kRepositoryClassUnavailable = 8081;
constexpr int32_t kTitle = 8100;
constexpr int32_t kOtherVersion = 2042;
constexpr auto kOtherVersionSentence = "The wizard has found another version of MS Project which it will use.";
constexpr auto kRepositoryClass = u"Veltra40.Application";
// Names no version, so COM resolves it to whichever version is registered as the current one.
constexpr auto kVersionFreeClass = u"MSProject.Application";

ScheduleWizardState& state() { return wizardState(); }

void inform(int32_t id) {
    state().wizard().messageBox(resourceText(id), ui::msgbox::Information, state().title);
}

}  // namespace

void Main() {
    state().title = resourceText(kTitle);
    QCoreApplication::setApplicationName(state().title);
    // The cast gives null when the process runs without a GUI application object; the display name
    // is then left alone.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(state().title);
    com::setServerBusyTimeout(kBusyTimeout);
}

bool LoadReqServer() {
    try {
        // An object from an earlier call is kept, so calling this again starts no second server.
        if (state().repositoryApp.isNothing())
            state().repositoryApp = com::LateBound(com::createObject(kRepositoryClass));
    } catch (const com::Error& e) {
        if (e.hresult() == com::CLASS_E_CLASSNOTAVAILABLE) {
            inform(kRepositoryClassUnavailable);
            throw ProgramEnd();
        }
        // A plain failure to create the object falls through: repositoryApp is still empty, and
        // the test below gives the message and ends the program.
        if (e.number() != com::kErrCantCreateObject) {
            modReqMSPrj::ReportError(QStringLiteral("LoadReqServer"), e);
            return false;
        }
    }
    if (state().repositoryApp.isNothing()) {
        // Without the repository nothing the wizard offers can be done.
        inform(kNoRepository);
        throw ProgramEnd();
    }
    return true;
}

bool LoadMSProjectServer() {
    const QString progId = modReqMSPrj::ScheduleApplicationClass(modReqMSPrj::GetDesiredProjectVersion());
    // Only a busy tool leads to another round; every other path returns or throws.
    for (;;) {
        try {
            state().msProject = com::LateBound(com::createObject(progId));
            if (state().msProject.isNothing()) {
                inform(kNoScheduleTool);
                return false;
            }
            // A busy answer here also starts the round again, so the object is created anew, not
            // just the call repeated.
            state().msProject.call("AppMinimize");
            return true;
        } catch (const com::Error& e) {
            if (modReqMSPrj::isBusyError(e)) {
                inform(kScheduleToolBusy);
                continue;
            }
            if (e.number() == com::kErrMemberNotSupported)
                return false;
            if (e.number() != com::kErrCantCreateObject) {
                modReqMSPrj::ReportError(QStringLiteral("LoadMSProjectServer"), e);
                return false;
            }
        }
        // The preferred version is not registered: any version will do, after one notice.
        try {
            state().msProject = com::LateBound(com::createObject(kVersionFreeClass));
        } catch (const com::Error&) {
            // An object left by an earlier call would pass the test below, so the member is
            // emptied when creation fails.
            state().msProject = {};
        }
        if (state().msProject.isNothing()) {
            inform(kNoScheduleTool);
            // Throws, so the code below can count on an object.
            ShutDown();
        }
        WizardWindow& window = state().wizard();
        // The window interface need not be a QWidget; if it is none, the program's title heads the
        // box.
        const auto* widget = dynamic_cast<const QWidget*>(&window);
        window.messageBox(resourceText(kOtherVersion) + QStringLiteral("\r\n") + QLatin1String(kOtherVersionSentence),
                          ui::msgbox::Information, widget ? widget->windowTitle() : state().title);
        // A tool that refuses to minimise can still be used, so the error is dropped.
        try {
            state().msProject.call("AppMinimize");
        } catch (const com::Error&) {
        }
        return true;
    }
}

void ShutDown() { throw ProgramEnd(); }

int32_t CustomMsgBox(const QString& message, const QString& title, bool& applyToAll) {
    try {
        return state().wizard().customMessageBox(message, title, applyToAll);
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("CustomMsgBox"), e);
        // An error counts as Skip All, so a caller that asks item by item can stop asking.
        return kCustomSkipAll;
    }
}

// Moves one step at a time and reads the level back after each. From level 1 with 5 wanted, under
// a row at level 1, the first indent gives 2, the second leaves 2, and the loop ends there.
void SetIOutlineLevel(const com::LateBound& task, int32_t wantedLevel) {
    try {
        int32_t level = task.get("OutlineLevel").toLong();
        while (level != wantedLevel) {
            task.call(level > wantedLevel ? "OutlineOutdent" : "OutlineIndent");
            const int32_t after = task.get("OutlineLevel").toLong();
            if (after == level)
                return;  // the schedule cannot take the task further
            level = after;
        }
    } catch (const com::Error& e) {
        modReqMSPrj::CheckMSProjectConnection();
        modReqMSPrj::ReportError(QStringLiteral("SetIOutlineLevel"), e);
    }
}

void RemoveAll(vb::Collection& collection) {
    try {
        // The collection counts from 1 and closes up after each removal, so removing item 1 once
        // per original member empties it.
        for (int32_t n = collection.count(); n > 0; --n)
            collection.remove(com::Variant(int32_t(1)));
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("RemoveAll"), e);
    }
}

namespace {

// The node after `node` in display order without going into its children.
ui::TreeNode nextOutside(ui::TreeNode node) {
    // Climbs until an ancestor has a next sibling. In a tree where A1a is the only child of A1 and
    // A2 follows A1, A1a leads to A2; from the last row the climb passes the root and gives null.
    while (node) {
        if (ui::TreeNode sibling = node.next())
            return sibling;
        node = node.parent();
    }
    return {};
}

}  // namespace

// Changes its argument, so a caller that still needs the start node passes a copy. With 0 steps
// the result is the start node itself.
ui::TreeNode GetNodeAt(ui::TreeNode& node, int32_t steps) {
    ui::TreeNode at = node;
    for (int32_t i = 0; i < steps && at; ++i) {
        if (ui::TreeNode first = at.child())
            at = first;
        else
            at = nextOutside(at);
    }
    node = at ? at.child() : ui::TreeNode();
    return at;
}

// Counts all depths but not the node itself: a node with two children, one of which has a child,
// gives 3.
int16_t CountDescendantNodes(const ui::TreeNode& node) {
    int16_t count = 0;
    for (const ui::TreeNode& child : node.children())
        count = int16_t(count + 1 + CountDescendantNodes(child));
    return count;
}

bool DesktopClientRunning() {
    return bool(com::getActiveObject(repository::kProgIdDesktopApplication));
}

}  // namespace msprojectwiz::mdlMain
