/*
 * Implements the application-level calls of the conduit by handing them to ModProxy, which gives
 * access to the session, client, shell and explorer. OpenModel carries most of the logic: it
 * closes an open undo interval and stops event forwarding before the load, then restores both on
 * success and on failure. The window methods share one handle lookup that gives 0 when the handle
 * cannot be read. Some methods turn a failure into a raised error with a resource text, while
 * others swallow it and return false or 0, so the caller's view of a failure depends on the
 * method.
 */
#include "morvaneapplication.h"

#include "modcommon.h"
#include "modproxy.h"
#include "morvanepathmap.h"

#include "ui/windowfunctions.h"

#include <limits>

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

// Ids of the resource texts used when CurrentModel and OpenModel raise.
constexpr int32_t kCurrentModelMessage = 140;
constexpr int32_t kOpenModelMessage = 145;
constexpr char kReopenedInterval[] = "Re-open undo interval after Open Model";

// The member name is plain text, so renaming a method does not change what errors report; keep the
// two in step by hand.
QString source(const char* member) { return sourceOf("MorvaneApplication", member); }

// The first open model whose file name equals the path, letter case aside.
Ptr<TessikModel> openModelOf(const QString& path) {
    const Ptr<TessikModelCollection> models = ModProxy::GetSession()->openModels();
    const int32_t count = models->count();
    // The collection is indexed from 1 to count inclusive.
    for (int32_t i = 1; i <= count; ++i) {
        const Ptr<TessikModel> model = models->item(i);
        // Only letter case is ignored: "C:\M\a" matches "c:\m\A", but the same file spelled with
        // other separators or as a relative path does not match.
        if (model->fileName().toUpper() == path.toUpper()) {
            return model;
        }
    }
    return {};
}

}  // namespace

MorvaneApplication::MorvaneApplication() { loadResourceTexts(false); }

Ptr<IMorvaneModel> MorvaneApplication::CurrentModel() {
    try {
        return ModProxy::GetCurrentModel();
    } catch (...) {
        // RaiseError has to leave by throwing, because no return follows it in this non-void
        // function.
        ModCommon::RaiseError(source("CurrentModel"), resourceString(kCurrentModelMessage), describeCurrentFailure());
    }
}

// Opens the model and makes it the current one. Without a file opener the session's result is used
// directly and the root is selected in the explorer, if there is one. With an opener the model is
// looked up by path afterwards.
Ptr<IMorvaneModel> MorvaneApplication::OpenModel(const com::Variant& modelPath) {
    // Both flags stand outside the try block so that the handler can see which changes still have
    // to be undone.
    bool intervalWasOpen = false;
    bool forwardingCleared = false;
    try {
        const QString path = modelPath.toString();
        const Ptr<TessikFileOpener> opener = ModProxy::GetFileOpener();
        Ptr<TessikModel> found;
        if (!opener) {
            found = ModProxy::GetSession()->openModel(path);
            if (const Ptr<TessikModelExplorer> explorer = ModProxy::GetModelExplorer()) {
                const Ptr<TessikElementCollection> selection = found->newElementCollection();
                const Ptr<TessikElement> root = as<TessikElement>(found->rootElement());
                selection->add(root);
                explorer->select(selection);
                explorer->reveal(root, 0);
            }
        } else {
            if (ModProxy::GetClient()->isUndoIntervalOpen()) {
                // CloseUndoInterval swallows its own failures, so the flag is set, and an interval
                // opened again later, even when closing failed.
                CloseUndoInterval();
                intervalWasOpen = true;
            }
            // Forwarding stays off across both open calls below. The flag is set only after this
            // call succeeds, so the handler does not switch on what was never switched off.
            ModProxy::SetForwardingEvents(false);
            forwardingCleared = true;
            ModProxy::GetSession()->openModel(path);
            int32_t state = 0;
            opener->openFile(0, 0, path, state);
            ModProxy::SetForwardingEvents(true);
            // Cleared only after forwarding is back on; if the call above throws, the handler
            // tries it once more.
            forwardingCleared = false;
            if (intervalWasOpen) {
                // Cleared before the interval is opened, so a later failure, for example in
                // SetCurrentModel, does not make the handler open a second one.
                intervalWasOpen = false;
                OpenUndoInterval(QString::fromLatin1(kReopenedInterval));
            }
            found = openModelOf(path);
        }
        ModProxy::SetCurrentModel(found);
        return ModProxy::GetCurrentModel();
    } catch (...) {
        // The failure text is taken before the restoring calls, which do work of their own.
        const QString description = describeCurrentFailure();
        if (forwardingCleared) {
            ModProxy::SetForwardingEvents(true);
        }
        if (intervalWasOpen) {
            OpenUndoInterval(QString::fromLatin1(kReopenedInterval));
        }
        ModCommon::RaiseError(source("OpenModel"), resourceString(kOpenModelMessage), description);
    }
}

// Takes the handle straight from the main window, without the fallback of getShellWindowHandle,
// and lets failures pass to the caller. The result is false even when the close request went
// through.
bool MorvaneApplication::ExitShell() {
    ModProxy::CloseWindow(ModProxy::GetShell()->mainWindow()->handle());
    return false;
}

bool MorvaneApplication::Visible() { return ui::winapi::IsWindowVisible(getShellWindowHandle()); }

void MorvaneApplication::setVisible(bool visible) {
    const int32_t handle = getShellWindowHandle();
    if (visible) {
        ModProxy::ShowWindow(handle);
    } else {
        ModProxy::HideWindow(handle);
    }
}

Ptr<IMorvanePathMap> MorvaneApplication::PathMap() { return com::makeObject<MorvanePathMap>(); }

// Prefers the shell's handle and asks ModProxy for the main window's only when that handle is 0.
// An exception from either source gives 0, so a throwing shell does not reach the fallback.
int32_t MorvaneApplication::getShellWindowHandle() {
    try {
        const int32_t handle = ModProxy::GetShell()->mainWindow()->handle();
        return handle != 0 ? handle : ModProxy::GetMainWindowHandle();
    } catch (...) {
        return 0;
    }
}

// The shell property is a negative one, so false enables. A failure is dropped, and the caller
// cannot tell that the state did not change.
void MorvaneApplication::EnableShell() {
    try {
        ModProxy::GetShell()->setDisabled(false);
    } catch (...) {
    }
}

void MorvaneApplication::DisableShell() {
    try {
        ModProxy::GetShell()->setDisabled(true);
    } catch (...) {
    }
}

bool MorvaneApplication::OpenUndoInterval(const QString& description) {
    try {
        ModProxy::GetClient()->openUndoInterval(QString::fromLatin1(kClientName), description, true);
        return true;
    } catch (...) {
        return false;
    }
}

// Narrows the client's 32-bit id to the 16 bits of the interface. An id of 32767 is returned as it
// is, while 32768 gives 0 instead of wrapping to a negative number. A failure gives 0 too.
int16_t MorvaneApplication::CloseUndoInterval() {
    try {
        const int32_t id = ModProxy::GetClient()->closeUndoInterval();
        if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max()) {
            return 0;
        }
        return static_cast<int16_t>(id);
    } catch (...) {
        return 0;
    }
}

// Unlike the two interval methods above, this one raises on failure, so it returns true or does
// not return.
bool MorvaneApplication::UndoThroughInterval(int16_t id) {
    try {
        ModProxy::GetClient()->undoThroughInterval(id);
        return true;
    } catch (...) {
        ModCommon::RaiseError(source("UndoThroughInterval"), QStringLiteral("Unable to undo the interval."),
                              describeCurrentFailure());
    }
}

bool MorvaneApplication::HoldsElementOf(const QString& guid) {
    try {
        return ModProxy::HoldsElementTiedTo(guid);
    } catch (...) {
        return false;
    }
}

const com::DispatchTable& MorvaneApplication::dispatchTable() {
    // Built once, on the first call, and shared by all instances. Visible is entered twice, as
    // getter and as setter. The quoted names are separate from the C++ names and do not follow a
    // rename.
    static const auto table = com::DispatchTable::of<MorvaneApplication>(QStringLiteral("MorvaneApplication"))
                                  .method("CurrentModel", &MorvaneApplication::CurrentModel)
                                  .method("OpenModel", &MorvaneApplication::OpenModel)
                                  .method("ExitShell", &MorvaneApplication::ExitShell)
                                  .get("Visible", &MorvaneApplication::Visible)
                                  .let("Visible", &MorvaneApplication::setVisible)
                                  .method("PathMap", &MorvaneApplication::PathMap)
                                  .method("getShellWindowHandle", &MorvaneApplication::getShellWindowHandle)
                                  .method("EnableShell", &MorvaneApplication::EnableShell)
                                  .method("DisableShell", &MorvaneApplication::DisableShell)
                                  .method("OpenUndoInterval", &MorvaneApplication::OpenUndoInterval)
                                  .method("CloseUndoInterval", &MorvaneApplication::CloseUndoInterval)
                                  .method("UndoThroughInterval", &MorvaneApplication::UndoThroughInterval)
                                  .method("HoldsElementOf", &MorvaneApplication::HoldsElementOf);
    return table;
}

}  // namespace vlmorvaneconduit
