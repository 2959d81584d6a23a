/*
 * Fills the picker's tree one level at a time and opens the way down to a given package. Expanding
 * walks the package's hierarchy keys from the top and loads the children of each node, which
 * creates the node that the next step looks up. The rows come from a query on the component's
 * data-services object, which has to be set before loading; without it nothing is added and no
 * error is shown.
 */
#include "packagetreeloader.h"

#include "childpackagequery.h"
#include "packagecomponent.h"

#include "utilities/currenterror.h"

#include "com/safearray.h"
#include "ui/controlerror.h"
#include "ui/treeview.h"

namespace vlpackagesgui {

namespace {
constexpr int32_t kReadingChildPackages = 16804;
constexpr int32_t kShowingThePath = 16805;
}  // namespace

// Sets the node's Checked flag at the end but does not consult it, so each call queries and adds
// the rows again. A failed query has already been shown by getChildPackages and arrives here as an
// empty recordset, so the user sees one message and the result is true.
bool PackageTreeLoader::loadChildPackages(const ui::TreeNode& node, int32_t packageKey) {
    if (!node)
        return true;
    try {
        const dialogs::LateBound rows = getChildPackages(packageKey);
        if (!rows)
            return true;
        const QString parentKey = nodeKey(packageKey);
        while (!rows.get("EOF").toBool()) {
            // The placeholder goes once there is a first row to put in its place; on later rows
            // the lookup finds nothing.
            if (m_tree.node(placeholderKey(packageKey)))
                m_tree.removeNode(placeholderKey(packageKey));
            const dialogs::LateBound fields = rows.object("Fields");
            const int32_t child = fields.object("Item", 0).get("Value").toLong();
            const QString name = fields.object("Item", 1).get("Value").toString();
            const ui::TreeNode added = m_tree.addNode(parentKey, ui::TreeView::Relationship::Child, nodeKey(child), name,
                                                      QStringLiteral("closed"));
            if (added) {
                ui::TreeNode(added).setTag(QString::number(child));
                // The third column decides whether the child can be opened: when it is not null,
                // child 8 gets node "8P" with a placeholder "8D" below it.
                if (!fields.object("Item", 2).get("Value").isNull())
                    m_tree.addNode(nodeKey(child), ui::TreeView::Relationship::Child, placeholderKey(child),
                                   QStringLiteral("D"), QStringLiteral("closed"));
            }
            rows.call("MoveNext");
        }
        ui::TreeNode(node).setChecked(true);
        return true;
    } catch (...) {
        m_component.utilities().showError(dialogs::currentError(), 0, kReadingChildPackages);
        return false;
    }
}

dialogs::LateBound PackageTreeLoader::getChildPackages(int32_t packageKey) {
    const dialogs::LateBound& data = m_component.dataServices();
    if (!data)
        return {};
    try {
        const int32_t kind = data.get("DatabaseKind").toLong();
        const QString sql = buildChildPackageQuery(packageKey, kind);
        com::Variant status(int32_t(0));
        return dialogs::LateBound::of(
            data.call("OpenRecordset", sql, int32_t(0), int32_t(1), int32_t(0), com::Variant::byRef(status), int32_t(0)));
    } catch (...) {
        m_component.utilities().showError(dialogs::currentError(), 0, kReadingChildPackages);
        return {};
    }
}

bool PackageTreeLoader::expandToPackage(const dialogs::LateBound& project, int32_t packageKey, int32_t rootKey) {
    if (packageKey <= 0 || !project)
        return true;
    try {
        ui::TreeNode node;
        const auto nodeOf = [&](int32_t key) {
            const ui::TreeNode found = m_tree.node(nodeKey(key));
            if (!found)
                ui::ControlError::raise(ui::ControlError::ElementNotFound);
            return found;
        };
        // The root is selected directly, without reading a hierarchy or loading its children.
        if (packageKey == rootKey) {
            node = nodeOf(packageKey);
        } else if (const dialogs::LateBound package = project.object("GetPackage", packageKey, int32_t(0))) {
            const com::Variant keys = package.get("GetHierarchyKeys");
            const com::SafeArray& path = keys.toArray();
            // The path array is read from 1. For keys 3, 8, 21, loading 3 adds "8P" and loading 8
            // adds "21P"; a key without a node raises ElementNotFound, which the handler below
            // reports.
            for (int32_t i = 1; i <= path.upperBound(); ++i) {
                const int32_t key = path.get(i).toLong();
                node = nodeOf(key);
                const int32_t packageOnPath = project.object("GetPackage", key, int32_t(0)).get("Key").toLong();
                if (!loadChildPackages(node, packageOnPath))
                    break;
            }
        }
        // The node stays empty when the project returns no package; nothing is selected then and
        // the call still succeeds.
        if (node) {
            node.setSelected(true);
            node.ensureVisible();
        }
        return true;
    } catch (...) {
        m_component.utilities().showError(dialogs::currentError(), 0, kShowingThePath);
        return false;
    }
}

}  // namespace vlpackagesgui
