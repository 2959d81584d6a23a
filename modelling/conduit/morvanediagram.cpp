/*
 * Works on one diagram element: it opens the diagram, finds the view of a given item and checks
 * whether a window shows the diagram. ScrollToItem and Exists both rest on viewOf, which matches
 * views to items by unique ID. ScrollToItem activates the diagram first and looks for the view
 * afterwards, in a read transaction. IsActive has no window reference to go by and compares
 * captions instead.
 */
#include "morvanediagram.h"

#include "modproxy.h"
#include "morvaneitem.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

QString source(const char* member) { return sourceOf("MorvaneDiagram", member); }

// Number of characters between the model name and the rest of a qualified name; IsActive cuts them
// off together with the name.
constexpr qsizetype kSeparatorLength = 2;

QString idOfItem(const Ptr<IMorvaneItem>& item) {
    // The cast gives null for an empty pointer as well as for an IMorvaneItem that is not a
    // MorvaneItem; both end in the same error, as only the wrapper class exposes the element.
    const auto* wrapper = dynamic_cast<const MorvaneItem*>(item.get());
    if (wrapper == nullptr) {
        throw com::Error(com::kErrObjectNotSet);
    }
    return as<TessikElementReference>(wrapper->elementRef())->uniqueID();
}

}  // namespace

QString MorvaneDiagram::GetUniqueID() {
    return reporting(Tx::ReadJoining, source("GetUniqueID"), 170, [&] { return ModProxy::GetUniqueID(elementRef()); });
}

QString MorvaneDiagram::Name() {
    return reporting(Tx::Read, source("Name"), 175, [&] { return as<TessikElement>(elementRef())->name(); });
}

bool MorvaneDiagram::Activate() {
    return reporting(Tx::None, source("Activate"), 180, [&] {
        as<TessikModelingService>(ModProxy::GetModelingService())->diagramPresenter()->openDiagram(as<TessikElement>(elementRef()));
        return true;
    });
}

// Walks the views in order and compares the ID of each view's subject with the item's ID, so the
// cost grows with the number of views. An item that is not a MorvaneItem throws here rather than
// counting as not found.
Ptr<TessikElement> MorvaneDiagram::viewOf(const Ptr<IMorvaneItem>& item) {
    const QString id = idOfItem(item);
    const Ptr<TessikNamespace> views = as<TessikNamespace>(as<TessikDiagram>(elementRef())->views());
    const int32_t count = views->count();
    for (int32_t i = 1; i <= count; ++i) {
        const Ptr<TessikElement> view = views->item(i);
        if (as<TessikElementReference>(as<TessikView>(view)->subject()->target())->uniqueID() == id) {
            return view;
        }
    }
    return {};
}

// Returns false when the diagram has no view of the item, though the diagram has been opened by
// then. Other failures raise.
bool MorvaneDiagram::ScrollToItem(Ptr<IMorvaneItem>& item) {
    const QString name = source("ScrollToItem");
    Ptr<TessikDiagramPresenter> presenter;
    try {
        presenter = as<TessikModelingService>(ModProxy::GetModelingService())->diagramPresenter();
        // Runs before the read transaction below is begun, since Activate works with Tx::None. Its
        // error is caught here and raised again under ScrollToItem's name with text 185, the same
        // as for a failure in the second half.
        Activate();
    } catch (...) {
        ModCommon::RaiseError(name, resourceString(185), describeCurrentFailure());
    }
    return reporting(Tx::Read, name, 185, [&] {
        const Ptr<TessikElement> view = viewOf(item);
        if (!view) {
            return false;
        }
        presenter->scrollToView(as<TessikElement>(elementRef()), view);
        return true;
    });
}

bool MorvaneDiagram::Exists(Ptr<IMorvaneItem>& item) {
    return reporting(Tx::Read, source("Exists"), 190, [&] { return bool(viewOf(item)); });
}

bool MorvaneDiagram::IsActive() {
    return reporting(Tx::Read, source("IsActive"), 195, [&] {
        try {
            const Ptr<TessikElement> diagram = as<TessikElement>(elementRef());
            const QString modelName = as<TessikElement>(as<TessikNavigator>(diagram)->model()->rootElement())->name();
            // The window title is the qualified name without its model part, in brackets. For a
            // model named "Shop", 4 + 2 = 6 characters are dropped, so "Shop::Sales::Main" becomes
            // "[Sales::Main]".
            const QString title =
                u'[' + diagram->qualifiedName().mid(modelName.size() + kSeparatorLength) + u']';
            Ptr<TessikWindowList> windows;
            // The window manager is optional; without it the list comes from the window manager
            // service.
            if (const Ptr<TessikWindowManager> manager = ModProxy::GetWindowManager()) {
                windows = manager->windows();
            } else {
                windows = as<TessikWindowManagerService>(ModProxy::GetWindowManagerService())->windows();
            }
            const int32_t count = windows->count();
            for (int32_t i = 1; i <= count; ++i) {
                // The index only limits the number of calls, as the window itself comes from
                // nextWindow.
                const Ptr<TessikDocumentWindow> window = windows->nextWindow();
                if (as<TessikWindowCaption>(window)->caption().trimmed() == title.trimmed()) {
                    return true;
                }
            }
        } catch (...) {
        }
        return false;
    });
}

const com::DispatchTable& MorvaneDiagram::dispatchTable() {
    static const auto table = com::DispatchTable::of<MorvaneDiagram>(QStringLiteral("MorvaneDiagram"))
                                  .method("GetUniqueID", &MorvaneDiagram::GetUniqueID)
                                  .get("Name", &MorvaneDiagram::Name)
                                  .method("Activate", &MorvaneDiagram::Activate)
                                  .method("ScrollToItem", &MorvaneDiagram::ScrollToItem)
                                  .method("Exists", &MorvaneDiagram::Exists)
                                  .method("IsActive", &MorvaneDiagram::IsActive)
                                  .method("IsVisible", &MorvaneDiagram::IsVisible);
    return table;
}

}  // namespace vlmorvaneconduit
