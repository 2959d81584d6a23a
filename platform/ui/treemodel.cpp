/*
 * Holds a tree in which each node owns its children, under a root that views never see, and offers
 * it to Qt as one column of indexes that carry the node's pointer. Two lookups of plain pointers
 * stand beside the tree: m_order for the collection's order and m_keys for the keys. add, remove
 * and clear keep tree and lookups in step, between Qt's begin and end calls. A node pointer is
 * good until that node or an ancestor is removed or the model is cleared.
 */
#include "ui/treemodel.h"

#include "ui/controlerror.h"
#include "ui/imagelist.h"
#include "ui/numerictext.h"

#include <algorithm>

namespace ui {

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeModel::~TreeModel() = default;

// Needs a node with a parent, so not the root. Inserting or removing a sibling leaves the other
// hints as they were, so a hint counts only if that place still holds this node. With A at 0,
// inserting X before it makes the hint miss; the scan finds A at 1 and stores that.
int TreeModel::rowOf(const Node* node) const {
    const auto& siblings = node->parent->children;
    const auto hint = size_t(node->rowHint);
    if (hint < siblings.size() && siblings[hint].get() == node)
        return node->rowHint;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node) {
            node->rowHint = int(i);
            return int(i);
        }
    }
    return -1;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* p = parent.isValid() ? nodeOf(parent) : &m_root;
    if (column != 0 || row < 0 || size_t(row) >= p->children.size())
        return QModelIndex();
    Node* node = p->children[size_t(row)].get();
    // The row is known here, so storing it spares rowOf a scan later.
    node->rowHint = row;
    return createIndex(row, 0, node);
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return QModelIndex();
    const Node* p = nodeOf(child)->parent;
    // A node of the top level hangs under m_root, which Qt knows as the invalid index.
    if (!p || p == &m_root)
        return QModelIndex();
    return createIndex(rowOf(p), 0, const_cast<Node*>(p));
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    const Node* p = parent.isValid() ? nodeOf(parent) : &m_root;
    return int(p->children.size());
}

int TreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    const Node* n = nodeOf(index);
    if (!n)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return n->text;
    case Qt::DecorationRole: return m_images ? QVariant(m_images->icon(n->image)) : QVariant();
    case Qt::CheckStateRole:
        if (m_checkboxes)
            return n->checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default: return QVariant();
    }
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Node* n = nodeOf(index);
    if (!n)
        return false;
    if (role == Qt::CheckStateRole && m_checkboxes) {
        // A partially checked value counts as unchecked, as the flag has two states.
        n->checked = value.toInt() == Qt::Checked;
        changed(n);
        return true;
    }
    return false;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    if (index.isValid()) {
        f |= Qt::ItemIsEditable;
        if (m_checkboxes)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

TreeModel::Node* TreeModel::add(Node* relative, Relationship relationship, const QString& key, const QString& text,
                                const QVariant& image) {
    // The key is checked before anything changes, so an error raised here finds the model as it
    // was.
    if (!key.isEmpty()) {
        if (NumericText::isNumeric(key))
            ControlError::raise(ControlError::InvalidKey);
        if (m_keys.contains(key))
            ControlError::raise(ControlError::KeyNotUnique);
    }
    // Without a relative node the relationship is ignored and the node goes last on the top level.
    Node* parent = &m_root;
    int row = int(m_root.children.size());
    if (relative) {
        switch (relationship) {
        case Relationship::Child:
            parent = relative;
            row = int(relative->children.size());
            break;
        case Relationship::First:
            parent = relative->parent;
            row = 0;
            break;
        case Relationship::Last:
            parent = relative->parent;
            row = int(parent->children.size());
            break;
        // Among A, B and C with B as the relative, Next gives row 2, between B and C; Previous
        // gives row 1, which pushes B to 2.
        case Relationship::Next:
            parent = relative->parent;
            row = rowOf(relative) + 1;
            break;
        case Relationship::Previous:
            parent = relative->parent;
            row = rowOf(relative);
            break;
        }
    }
    auto node = std::make_unique<Node>();
    node->key = key;
    node->text = text;
    node->image = image;
    node->parent = parent;
    node->rowHint = row;
    // The plain pointer is taken before the move below empties the unique_ptr.
    Node* raw = node.get();
    beginInsertRows(parent == &m_root ? QModelIndex() : indexOf(parent), row, row);
    parent->children.insert(parent->children.begin() + row, std::move(node));
    // The collection's order follows the time of adding, not the place: a node inserted at row 0
    // still gets the highest collection index.
    m_order.push_back(raw);
    if (!key.isEmpty())
        m_keys.insert(key, raw);
    endInsertRows();
    return raw;
}

// Drops a whole subtree from both lookups while its nodes still exist. It must run before the
// erase in remove, which destroys the node with its descendants and would leave dangling pointers
// behind.
void TreeModel::forget(Node* node) {
    for (auto& child : node->children)
        forget(child.get());
    if (!node->key.isEmpty())
        m_keys.remove(node->key);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), node), m_order.end());
}

void TreeModel::remove(Node* node) {
    Node* parent = node->parent;
    const int row = rowOf(node);
    beginRemoveRows(parent == &m_root ? QModelIndex() : indexOf(parent), row, row);
    forget(node);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void TreeModel::clear() {
    beginResetModel();
    m_root.children.clear();
    m_order.clear();
    m_keys.clear();
    endResetModel();
}

TreeModel::Node* TreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeModel::indexOf(const Node* node) const {
    if (!node || node == &m_root)
        return QModelIndex();
    return createIndex(rowOf(node), 0, const_cast<Node*>(node));
}

// 0 means not in the collection. With A, B and C added in turn C has 3, and 2 once B is removed.
int TreeModel::collectionIndex(const Node* node) const {
    const auto it = std::find(m_order.begin(), m_order.end(), node);
    return it == m_order.end() ? 0 : int(it - m_order.begin()) + 1;
}

void TreeModel::changed(Node* node) {
    const QModelIndex i = indexOf(node);
    Q_EMIT dataChanged(i, i);
}

void TreeModel::setImageList(ImageList* images) {
    m_images = images;
    // The icons come from the list through data(), so views are told to ask again; an empty tree
    // has nothing to redraw.
    if (!m_root.children.empty())
        Q_EMIT layoutChanged();
}

}  // namespace ui
