#pragma once

#include "utilities/latebound.h"

#include "ui/treeview.h"

#include <QString>

#include <cstdint>

namespace vlpackagesgui {

class PackageComponent;

// Reads the package tree lazily into the picker's tree: one query per
// package whose children are shown, each child with a placeholder child while
// its own children are unread. Nodes are keyed by the package key followed by
// "P", placeholders by the key followed by "D"; a node's tag is its key and
// its Checked flag marks it loaded. Failures go to the component's error box.
class PackageTreeLoader {
public:
    PackageTreeLoader(ui::TreeView& tree, PackageComponent& component) : m_tree(tree), m_component(component) {}

    static QString nodeKey(int32_t packageKey) { return QString::number(packageKey) + u'P'; }
    static QString placeholderKey(int32_t packageKey) { return QString::number(packageKey) + u'D'; }

    // LoadChildPackages: True when the children were read or there was nothing
    // to read (no node, no data services, a query that failed); False when
    // adding them failed.
    bool loadChildPackages(const ui::TreeNode& node, int32_t packageKey);
    // GetChildPackages: the recordset of the children; Nothing without data
    // services or after a failure.
    dialogs::LateBound getChildPackages(int32_t packageKey);
    // ExpandToPackage: reads the path down to the package and selects it.
    bool expandToPackage(const dialogs::LateBound& project, int32_t packageKey, int32_t rootKey);

private:
    ui::TreeView& m_tree;
    PackageComponent& m_component;
};

}  // namespace vlpackagesgui
