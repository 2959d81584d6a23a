#pragma once

#include "ui/treemodel.h"
#include "ui/treenode.h"

#include <QTreeView>

namespace ui {

class ImageList;

// A tree view over a light model: nodes with keys, images and tags, added
// relative to other nodes; children that are read when a node first expands
// (its nodeExpand event) behind a placeholder child; Expand, Collapse, NodeClick
// and label-edit events. Keys are unique unless empty and may not be
// numeric; Nodes collection indexes count from 1 in the order of adding and
// close up when nodes are removed.
class TreeView : public QTreeView {
    Q_OBJECT
    Q_CLASSINFO("VbType", "TreeView")
public:
    using Relationship = TreeModel::Relationship;

    explicit TreeView(QWidget* parent = nullptr);

    // relativeKey empty: a new node at the end of the top level. A relative
    // that does not exist raises "element not found".
    TreeNode addNode(const QString& relativeKey, Relationship relationship, const QString& key, const QString& text,
                     const QVariant& image = QVariant());
    TreeNode addNode(const TreeNode& relative, Relationship relationship, const QString& key, const QString& text,
                     const QVariant& image = QVariant());
    // Invalid when there is no node with the key.
    TreeNode node(const QString& key) const;
    // By 1-based collection index.
    TreeNode nodeAt(int index) const;
    QList<TreeNode> nodes() const;
    QList<TreeNode> topLevelNodes() const;
    int nodeCount() const;
    // Raises "element not found" when there is no node with the key.
    void removeNode(const QString& key);
    void removeNode(const TreeNode& node);
    void clear();

    TreeNode selectedItem() const;
    TreeNode nodeAtPosition(const QPoint& position) const;

    void setImageList(ImageList* images);
    void setCheckboxes(bool checkboxes);
    QString pathSeparator() const { return m_pathSeparator; }
    void setPathSeparator(const QString& separator) { m_pathSeparator = separator; }
    void setLabelEditEnabled(bool automatic);
    void startLabelEdit(const TreeNode& node);

    TreeModel* treeModel() const { return m_model; }
    TreeNode wrap(const QModelIndex& index) const;

Q_SIGNALS:
    void nodeExpand(const ui::TreeNode& node);
    void nodeCollapse(const ui::TreeNode& node);
    void nodeClick(const ui::TreeNode& node);
    void dblClick();
    void beforeLabelEdit(bool& cancel);
    void afterLabelEdit(QString& newText, bool& cancel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    TreeModel* m_model;
    QString m_pathSeparator = QStringLiteral("\\");
};

}  // namespace ui
