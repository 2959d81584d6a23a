#pragma once

#include "ui/imagelist.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>


namespace ui {

// The nodes of a tree view: key, text, image, tag and a Checked flag each,
// in a hierarchy, plus the order of the Nodes collection (the order in
// which the nodes were added, closed up when nodes are removed).
class TreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    // Where a new node goes relative to another one.
    enum class Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    struct Node {
        QString key;
        QString text;
        QVariant image;
        QString tag;
        bool checked = false;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        mutable int rowHint = 0;  // last known position among its siblings
    };

    explicit TreeModel(QObject* parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // relative nullptr: a new node at the end of the top level. Checks the
    // key (unique unless empty, not numeric).
    Node* add(Node* relative, Relationship relationship, const QString& key, const QString& text, const QVariant& image);
    void remove(Node* node);
    void clear();

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    Node* find(const QString& key) const { return m_keys.value(key, nullptr); }
    const std::vector<Node*>& order() const { return m_order; }
    // 1-based position in the Nodes collection.
    int collectionIndex(const Node* node) const;
    void changed(Node* node);

    void setImageList(ImageList* images);
    ImageList* imageList() const { return m_images; }
    void setCheckboxes(bool checkboxes) { m_checkboxes = checkboxes; }
    bool hasCheckboxes() const { return m_checkboxes; }

private:
    int rowOf(const Node* node) const;
    void forget(Node* node);

    Node m_root;
    std::vector<Node*> m_order;
    QHash<QString, Node*> m_keys;
    QPointer<ImageList> m_images;
    bool m_checkboxes = false;
};

}  // namespace ui
