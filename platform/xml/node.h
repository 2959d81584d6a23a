#pragma once

#include "xml/nodevector.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace xml {

class NodeList;
class NamedNodeMap;
class NodePool;

enum class NodeType : int32_t {
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
};

// What every node of the document object model has: its kind, name and value,
// its children and (elements) attributes in order, the link to its parent,
// and the members reached late-bound on any node. Attributes are nodes of
// their own whose value is their text. Children own their nodes; a node
// belongs to at most one parent, so appending a node that has one moves it.
// Failures are com::Error with source "XmlDom".
class Node : public virtual com::Dispatchable {
public:
    NodeType nodeType() const { return m_type; }
    // The tag, attribute name or target; "#text", "#comment", "#cdata-section", "#document".
    QString nodeName() const;
    // Text, comment, instruction data and attribute value; Null for elements and documents.
    com::Variant nodeValue() const;
    void setNodeValue(const com::Variant& value);
    const QString& name() const { return m_name; }
    const QString& value() const { return m_value; }

    Node* parent() const { return m_parent; }
    com::Ptr<Node> parentNode() const;
    const NodeVector& children() const { return m_children; }
    const NodeVector& attributeNodes() const { return m_attributes; }
    com::Ptr<NodeList> childNodes();
    com::Ptr<Node> firstChild() const;
    com::Ptr<Node> lastChild() const;
    com::Ptr<Node> previousSibling() const;
    com::Ptr<Node> nextSibling() const;
    bool hasChildNodes() const { return !m_children.empty(); }
    // The element's attributes; Nothing for other nodes.
    com::Ptr<NamedNodeMap> attributes();

    // The concatenated text of the node and its descendants (attribute: its value).
    QString text() const;
    // Replaces the children with one text node (attributes, texts: the value).
    void setText(const QString& text);
    // The node's serialisation (serializer.h).
    QString xml() const;

    // Appends newChild, first taking it from its parent; returns it.
    com::Ptr<Node> appendChild(com::Ptr<Node> newChild);
    // Before refChild (a child of this node), or at the end when it is Nothing.
    com::Ptr<Node> insertBefore(com::Ptr<Node> newChild, const com::Variant& refChild);
    com::Ptr<Node> removeChild(com::Ptr<Node> oldChild);
    com::Ptr<Node> replaceChild(com::Ptr<Node> newChild, com::Ptr<Node> oldChild);
    // A copy without parent; deep copies the children as well. Attributes are always copied.
    com::Ptr<Node> cloneNode(bool deep) const;

    // Elements: attributes by exact name. A missing attribute reads as Null.
    com::Variant getAttribute(const QString& name) const;
    void setAttribute(const QString& name, const com::Variant& value);
    void removeAttribute(const QString& name);
    com::Ptr<Node> getAttributeNode(const QString& name) const;
    const Node* attribute(QStringView name) const;
    QString tagName() const;

    // Descendant elements of that name ("*": all) in document order.
    com::Ptr<NodeList> getElementsByTagName(const QString& name);
    // The patterns of selectionpattern.h; a malformed one raises.
    com::Ptr<NodeList> selectNodes(const QString& pattern);
    com::Ptr<Node> selectSingleNode(const QString& pattern);

    // "bin.base64" when the element's typed value is bytes, else Null.
    com::Variant dataType() const;
    void setDataType(const QString& type);
    // The bytes of a base64 element, else the text.
    com::Variant nodeTypedValue() const;
    void setNodeTypedValue(const com::Variant& value);

    // Builders for the parser, the writers and the document's create members, without checks.
    // appendNewChild and appendParsedAttribute cut their node from the pool this node came
    // from (Document::withNodePool), if any; create always from the heap.
    static com::Ptr<Node> create(NodeType type, QString name, QString value = {});
    Node& appendNewChild(NodeType type, QString name, QString value = {});
    void appendParsedChild(com::Ptr<Node> child);
    void appendParsedAttribute(QString name, QString value);
    // The pool of this node's storage (a document: the pool its builders use), else nullptr.
    virtual NodePool* pool() const { return nullptr; }

    static const com::DispatchTable& nodeTable();

protected:
    Node(NodeType type, QString name, QString value);
    ~Node() override;
    void clearChildren();
    // At the end of a tree built from `pool`: when nothing but the tree holds any node of the
    // pool, frees their texts and lists and takes the pool's pieces back at once, with no
    // release or destructor a node; else leaves the nodes to end one by one.
    void discardPooledTree(NodePool& pool) noexcept;
    // Whether this node may hold child (the document: one element at most).
    virtual void checkChild(const Node& child, const Node* replacing) const;

private:
    Node(const Node&) = delete;
    void detach(Node& child);
    NodeVector::iterator childPosition(const Node& child);
    void requireElement() const;
    void addAttribute(QString name, QString value, NodePool* pool);

    NodeType m_type;
    QString m_name;
    QString m_value;
    NodeVector m_children;
    NodeVector m_attributes;
    com::Observer<Node> m_parent = nullptr;
};

// A node other than the document. Its storage comes from the heap or from a NodePool, named
// in a header before the object.
class NodeObject final : public com::AutomationObject<NodeObject>, public Node {
public:
    NodeObject(NodeType type, QString name, QString value) : Node(type, std::move(name), std::move(value)) {}
    QString typeName() const override;
    static const com::DispatchTable& dispatchTable();
    NodePool* pool() const override;

    static void* operator new(size_t size) { return operator new(size, nullptr); }
    // From the pool, or the heap when it is nullptr.
    static void* operator new(size_t size, NodePool* pool);
    static void operator delete(void* node, size_t size) noexcept;
    static void operator delete(void* node, NodePool* pool) noexcept;  // a constructor that raised
};

// Raises the DOM's failure (source "XmlDom").
[[noreturn]] void raiseDomError(const QString& description);

}  // namespace xml
