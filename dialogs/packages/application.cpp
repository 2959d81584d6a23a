/*
 * Carries one pick from the project to the answer: it takes the project's data services, builds
 * the window with its root node, opens the path to the given package, shows the window modally and
 * compares the two keys. The entry objects share one PackageComponent, which holds the data
 * services for the length of a pick. A failure anywhere in displayBrowser ends in a message and
 * False, not in an exception to the caller.
 */
#include "application.h"

#include "frmpackagepicker.h"
#include "packagecomponent.h"
#include "packagetreeloader.h"

#include "utilities/currenterror.h"

#include "ui/doevents.h"
#include "ui/treeview.h"

#include <memory>

namespace vlpackagesgui {

namespace {
constexpr int32_t kDisplayBrowserFailure = 16803;
}  // namespace

Application::Application() {
    PackageComponent::instance().entryCreated();
}

Application::~Application() {
    PackageComponent::instance().entryEnded();
}

bool Application::displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& packageKey,
                                 std::optional<int32_t> callerHwnd) {
    PackageComponent& component = PackageComponent::instance();
    bool result = false;
    std::unique_ptr<FrmPackagePicker> window;
    try {
        if (project) {
            const dialogs::LateBound p(project);
            const com::Variant instance = p.object("Application").object("ServerInformation").get("Instance");
            component.setDataServices(p.object("DataServices", instance));
            const dialogs::LateBound root = p.object("GetRootPackage", int32_t(0));
            if (root) {
                window = std::make_unique<FrmPackagePicker>(component);
                // The given key is the starting choice, so a window left without OK compares equal
                // below.
                window->setChosenPackageKey(packageKey);
                window->load();
                const int32_t rootKey = root.get("Key").toLong();
                ui::TreeNode rootNode = window->tree().addNode(QString(), ui::TreeView::Relationship::Last,
                                                               PackageTreeLoader::nodeKey(rootKey), p.get("Name").toString(),
                                                               QStringLiteral("open"));
                rootNode.setTag(QString::number(rootKey));
                if (window->loader().loadChildPackages(rootNode, rootKey)) {
                    ui::doEvents();
                    window->loader().expandToPackage(p, packageKey, rootKey);
                    // Expanding raises the window's nodeExpand handler, which queries the children
                    // again unless the root is already checked as loaded.
                    rootNode.setExpanded(true);
                    component.utilities().setZOrder(window->hwnd(), callerHwnd.value_or(0));
                    window->showModal();
                }
            }
        }
        if (!window)  // there is no window whose choice could be read
            throw com::Error(com::kErrObjectNotSet);
        // Given 5 and chosen 9, the caller's variable becomes 9 and the answer is True; chosen 5
        // leaves it untouched.
        if (packageKey != window->chosenPackageKey()) {
            packageKey = window->chosenPackageKey();
            result = true;
        }
    } catch (...) {
        component.utilities().showError(dialogs::currentError(), 0, kDisplayBrowserFailure);
        result = false;
    }
    // Reached after success and failure alike. The window works on the component, so it goes
    // before the component drops its data services.
    window.reset();
    component.releaseSharedObjects();
    return result;
}

const com::DispatchTable& Application::dispatchTable() {
    static const auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"))
        .method("DisplayBrowser", &Application::displayBrowser);
    return table;
}

}  // namespace vlpackagesgui
