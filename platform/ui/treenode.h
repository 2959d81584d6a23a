#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

namespace ui {

class TreeView;

// A handle to one node of a tree view, valid while the node exists (a handle
// to a removed node is invalid, never dangling).
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(TreeView* view, const QModelIndex& index);

    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    bool operator==(const TreeNode& other) const;

    QString key() const;
    QString text() const;
    void setText(const QString& text);
    // An image of the tree's image list, by key or 1-based index.
    QVariant image() const;
    void setImage(const QVariant& image);
    QString tag() const;
    void setTag(const QString& tag);
    // The Checked flag (also kept when the tree shows no check boxes).
    bool checked() const;
    void setChecked(bool checked);

    bool expanded() const;
    // Expanding or collapsing raises the tree's Expand or Collapse event.
    void setExpanded(bool expanded);
    bool selected() const;
    void setSelected(bool selected);
    // Expands the ancestors and scrolls the node into view.
    void ensureVisible();

    // 1-based position in the Nodes collection.
    int index() const;
    TreeNode parent() const;
    QList<TreeNode> children() const;
    int childCount() const;
    TreeNode child() const;  // the first child
    TreeNode next() const;
    TreeNode previous() const;
    // Texts from the top-level node down, joined by the tree's path separator.
    QString fullPath() const;

    QModelIndex modelIndex() const { return m_index; }
    TreeView* view() const;

private:
    QPointer<TreeView> m_view;
    QPersistentModelIndex m_index;
};

}  // namespace ui
