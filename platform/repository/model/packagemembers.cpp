/*
 * Answers a package node's element kind, its parent package and its move right: a package key of 0
 * or less yields a null parent, and moving needs the delete right.
 */
#include "repository/model/package.h"

#include "repository/model/packagetree.h"

namespace repository {

int32_t PackageNode::elementType() const { return elementkind::Package; }

com::Ptr<ElementPackage> PackageNode::parentPackage() const {
    return packageKey() > 0 ? m_project->elementPackage(packageKey()) : com::Ptr<ElementPackage>();
}

QString PackageNode::permissionsTableField(int32_t&) const { return QString(); }

bool PackageNode::isMovePermitted() const { return isPermitted(elementkind::Package, right::Delete); }

}  // namespace repository
