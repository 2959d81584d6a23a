/*
 * Acts as a handle on one node of a tree view, made of the view and a persistent index that
 * follows the node when rows shift. Calls look the node up anew instead of keeping its pointer, so
 * after a removal getters give empty values and setters do nothing. Key, text, image, tag and
 * check state live in the model's node, while expansion, selection and scrolling are asked of the
 * view.
 */
#include "ui/treenode.h"

#include "ui/treemodel.h"
#include "ui/treeview.h"

namespace ui {
namespace {
// Null without a view or with an invalid index; the callers' null tests cover both.
TreeModel::Node* nodeOf(const TreeView* view, const QPersistentModelIndex& index) {
    return view ? view->treeModel()->nodeOf(index) : nullptr;
}
}  // namespace

TreeNode::TreeNode(TreeView* view, const QModelIndex& index) : m_view(view), m_index(index) {}

TreeView* TreeNode::view() const { return m_view; }

bool TreeNode::isValid() const { return m_view && m_index.isValid(); }

bool TreeNode::operator==(const TreeNode& other) const {
    return m_view == other.m_view && m_index == other.m_index;
}

QString TreeNode::key() const {
    auto* n = nodeOf(m_view, m_index);
    return n ? n->key : QString();
}

QString TreeNode::text() const {
    auto* n = nodeOf(m_view, m_index);
    return n ? n->text : QString();
}

void TreeNode::setText(const QString& text) {
    if (auto* n = nodeOf(m_view, m_index)) {
        n->text = text;
        // Writing the field alone would go unnoticed, so changed() tells the views to read the
        // node again.
        m_view->treeModel()->changed(n);
    }
}

QVariant TreeNode::image() const {
    auto* n = nodeOf(m_view, m_index);
    return n ? n->image : QVariant();
}

void TreeNode::setImage(const QVariant& image) {
    if (auto* n = nodeOf(m_view, m_index)) {
        n->image = image;
        m_view->treeModel()->changed(n);
    }
}

QString TreeNode::tag() const {
    auto* n = nodeOf(m_view, m_index);
    return n ? n->tag : QString();
}

void TreeNode::setTag(const QString& tag) {
    // The model's data() does not show the tag, so no change is announced.
    if (auto* n = nodeOf(m_view, m_index))
        n->tag = tag;
}

bool TreeNode::checked() const {
    auto* n = nodeOf(m_view, m_index);
    return n && n->checked;
}

void TreeNode::setChecked(bool checked) {
    if (auto* n = nodeOf(m_view, m_index)) {
        n->checked = checked;
        m_view->treeModel()->changed(n);
    }
}

bool TreeNode::expanded() const { return isValid() && m_view->isExpanded(m_index); }

void TreeNode::setExpanded(bool expanded) {
    if (!isValid())
        return;
    if (expanded)
        m_view->expand(m_index);
    else
        m_view->collapse(m_index);
}

// Selected here means being the view's current node, not merely part of its selection.
bool TreeNode::selected() const { return isValid() && m_view->currentIndex() == m_index; }

void TreeNode::setSelected(bool selected) {
    if (!isValid())
        return;
    // Selecting moves the current node and the selection together. Deselecting clears both, but
    // just when this node is the current one, so another node's selection is left alone.
    if (selected)
        m_view->selectionModel()->setCurrentIndex(m_index, QItemSelectionModel::ClearAndSelect);
    else if (m_view->currentIndex() == m_index)
        m_view->selectionModel()->clear();
}

void TreeNode::ensureVisible() {
    if (!isValid())
        return;
    // The ancestors are gathered from the parent upwards and prepended, so that they are opened
    // from the top level down.
    QList<QModelIndex> ancestors;
    for (QModelIndex p = m_index.parent(); p.isValid(); p = p.parent())
        ancestors.prepend(p);
    for (const QModelIndex& p : ancestors)
        if (!m_view->isExpanded(p))
            m_view->expand(p);
    // Expanding emits signals whose handlers may change the tree, so the node is checked once more
    // before scrolling.
    if (isValid())
        m_view->scrollTo(m_index, QAbstractItemView::EnsureVisible);
}

int TreeNode::index() const {
    auto* n = nodeOf(m_view, m_index);
    return n ? m_view->treeModel()->collectionIndex(n) : 0;
}

// A top-level node has no parent index, so its result keeps the view but is not valid; test it
// with isValid().
TreeNode TreeNode::parent() const { return isValid() ? TreeNode(m_view, m_index.parent()) : TreeNode(); }

// Lists the direct children in row order, as they are at the time of the call; deeper nodes are
// not included.
QList<TreeNode> TreeNode::children() const {
    QList<TreeNode> result;
    if (!isValid())
        return result;
    const int n = m_view->model()->rowCount(m_index);
    for (int i = 0; i < n; ++i)
        result << TreeNode(m_view, m_view->model()->index(i, 0, m_index));
    return result;
}

int TreeNode::childCount() const { return isValid() ? m_view->model()->rowCount(m_index) : 0; }

TreeNode TreeNode::child() const {
    return childCount() > 0 ? TreeNode(m_view, m_view->model()->index(0, 0, m_index)) : TreeNode();
}

// Past the last sibling the model returns an invalid index, so the handle for it is not valid and
// a loop over next() can end on isValid().
TreeNode TreeNode::next() const { return isValid() ? TreeNode(m_view, QModelIndex(m_index).siblingAtRow(m_index.row() + 1)) : TreeNode(); }

TreeNode TreeNode::previous() const {
    return isValid() && m_index.row() > 0 ? TreeNode(m_view, QModelIndex(m_index).siblingAtRow(m_index.row() - 1)) : TreeNode();
}

// Walks from the node up to the top level, prepending each text. For C under B under A and the
// separator "/" the result is "A/B/C".
QString TreeNode::fullPath() const {
    if (!isValid())
        return QString();
    QStringList texts;
    for (QModelIndex i = m_index; i.isValid(); i = i.parent())
        texts.prepend(m_view->treeModel()->nodeOf(i)->text);
    return texts.join(m_view->pathSeparator());
}

}  // namespace ui
