/*
 * Puts node handles, 1-based indexes and cancellable events in front of a Qt tree view whose nodes
 * live in one TreeModel. A lookup turns a key or index into a model node, then into a model index,
 * and leaves as a TreeNode through wrap(). Label editing passes through edit(), which raises
 * beforeLabelEdit, and ends in the delegate's callback, which raises afterLabelEdit before the
 * text is stored.
 */
#include "ui/treeview.h"

#include "ui/controlerror.h"
#include "ui/imagelist.h"
#include "ui/labeleditdelegate_p.h"

#include <QMouseEvent>

namespace ui {

TreeView::TreeView(QWidget* parent) : QTreeView(parent), m_model(new TreeModel(this)) {
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new LabelEditDelegate(
        [this](const QModelIndex& index, const QString& text) {
            TreeModel::Node* n = m_model->nodeOf(index);
            if (!n)
                return;
            // Handlers get newText and cancel by reference, so their answers count only if they
            // run before the emit returns, as directly connected slots do. The text stored is what
            // the handlers leave in newText, not what was typed.
            QString newText = text;
            bool cancel = false;
            Q_EMIT afterLabelEdit(newText, cancel);
            if (!cancel) {
                n->text = newText;
                m_model->changed(n);
            }
        },
        this));
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) { Q_EMIT nodeExpand(wrap(i)); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { Q_EMIT nodeCollapse(wrap(i)); });
}

// The const_cast lets const lookups hand out handles that can still change the tree.
TreeNode TreeView::wrap(const QModelIndex& index) const { return TreeNode(const_cast<TreeView*>(this), index); }

TreeNode TreeView::addNode(const QString& relativeKey, Relationship relationship, const QString& key,
                           const QString& text, const QVariant& image) {
    TreeModel::Node* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = m_model->find(relativeKey);
        // Raised before add() is called, so an unknown relative leaves the tree as it was.
        if (!relative)
            ControlError::raise(ControlError::ElementNotFound);
    }
    return wrap(m_model->indexOf(m_model->add(relative, relationship, key, text, image)));
}

TreeNode TreeView::addNode(const TreeNode& relative, Relationship relationship, const QString& key,
                           const QString& text, const QVariant& image) {
    TreeModel::Node* r = nullptr;
    if (relative.isValid())
        r = m_model->nodeOf(relative.modelIndex());
    return wrap(m_model->indexOf(m_model->add(r, relationship, key, text, image)));
}

TreeNode TreeView::node(const QString& key) const {
    // Several nodes may have an empty key, so an empty key is never looked up and gives an invalid
    // handle.
    TreeModel::Node* n = key.isEmpty() ? nullptr : m_model->find(key);
    return n ? wrap(m_model->indexOf(n)) : TreeNode();
}

TreeNode TreeView::nodeAt(int index) const {
    const auto& order = m_model->order();
    // Testing for less than 1 first keeps negative numbers away from the cast to size_t. With
    // three nodes 1 to 3 are valid, and 3 reads order[2].
    if (index < 1 || size_t(index) > order.size())
        ControlError::raise(ControlError::IndexOutOfBounds);
    return wrap(m_model->indexOf(order[size_t(index - 1)]));
}

QList<TreeNode> TreeView::nodes() const {
    QList<TreeNode> result;
    for (TreeModel::Node* n : m_model->order())
        result << wrap(m_model->indexOf(n));
    return result;
}

QList<TreeNode> TreeView::topLevelNodes() const {
    QList<TreeNode> result;
    for (int i = 0; i < m_model->rowCount(); ++i)
        result << wrap(m_model->index(i, 0));
    return result;
}

int TreeView::nodeCount() const { return int(m_model->order().size()); }

void TreeView::removeNode(const QString& key) {
    TreeModel::Node* n = key.isEmpty() ? nullptr : m_model->find(key);
    if (!n)
        ControlError::raise(ControlError::ElementNotFound);
    m_model->remove(n);
}

void TreeView::removeNode(const TreeNode& node) {
    if (!node.isValid())
        ControlError::raise(ControlError::ElementNotFound);
    m_model->remove(m_model->nodeOf(node.modelIndex()));
}

void TreeView::clear() { m_model->clear(); }

TreeNode TreeView::selectedItem() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? wrap(current) : TreeNode();
}

TreeNode TreeView::nodeAtPosition(const QPoint& position) const {
    // The position is relative to the whole view, while indexAt() expects viewport coordinates.
    const QModelIndex i = indexAt(viewport()->mapFrom(this, position));
    return i.isValid() ? wrap(i) : TreeNode();
}

void TreeView::setImageList(ImageList* images) {
    m_model->setImageList(images);
    // Taking the image list away (null) leaves the icon size as it was.
    if (images)
        setIconSize(images->imageSize());
}

void TreeView::setCheckboxes(bool checkboxes) {
    m_model->setCheckboxes(checkboxes);
    viewport()->update();
}

void TreeView::setLabelEditEnabled(bool automatic) {
    setEditTriggers(automatic ? (SelectedClicked | EditKeyPressed) : NoEditTriggers);
}

void TreeView::startLabelEdit(const TreeNode& node) {
    if (node.isValid())
        edit(node.modelIndex(), AllEditTriggers, nullptr);
}

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Qt also calls edit() with NoEditTriggers just to offer an event to the delegate, as for a
    // click on a check box. That must reach the base class without raising beforeLabelEdit.
    if (!index.isValid() || trigger == NoEditTriggers)
        return QTreeView::edit(index, trigger, event);
    // AllEditTriggers marks the call from startLabelEdit(), which has to work even when automatic
    // editing is off.
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    // Checked before the signal, so that an editor already open does not raise beforeLabelEdit
    // again.
    if (state() == EditingState)
        return false;
    bool cancel = false;
    Q_EMIT beforeLabelEdit(cancel);
    if (cancel)
        return false;
    // The trigger was checked above, so AllEditTriggers is passed on to keep the base class from
    // refusing it against editTriggers().
    return QTreeView::edit(index, AllEditTriggers, event);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so nodeClick handlers already find the pressed node as
    // selectedItem(). It may also expand or collapse rows, which is why the index is looked up
    // afterwards.
    QTreeView::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    const QModelIndex i = indexAt(p);
    // A press on the expand button is not a click on the node.
    if (i.isValid() && event->button() == Qt::LeftButton && p.x() >= visualRect(i).left())
        Q_EMIT nodeClick(wrap(i));
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

}  // namespace ui
