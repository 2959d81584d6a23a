/*
 * Implements the XML tree node, whose type decides which operations work and which raise a DOM
 * error. A parent owns its children and attributes through counted pointers, while the link back
 * to the parent is a plain pointer that has to be cleared when a node is unlinked. Public edits
 * run checkChild() and detach() before linking a node; the appendParsed methods link directly and
 * leave validity to their caller. A NodeObject sits behind a header naming its pool, which
 * deletion reads to return the storage, and discardPooledTree() can drop a tree held by nothing
 * else in one go.
 */
#include "xml/node.h"

#include "xml/namednodemap.h"
#include "xml/nodelist.h"
#include "xml/nodepool.h"
#include "xml/selectionpattern.h"
#include "xml/serializer.h"

#include "com/error.h"

#include <QByteArray>

#include <algorithm>
#include <new>

namespace xml {

namespace {

// The attribute is matched by this literal name; the prefix is not resolved through namespace
// declarations.
const QString kDataTypeAttribute = QStringLiteral("dt:dt");
const QString kDataTypeNamespace = QStringLiteral("urn:schemas-microsoft-com:datatypes");
const QString kBase64 = QStringLiteral("bin.base64");

bool isTextual(NodeType type) { return type == NodeType::Text || type == NodeType::CData; }

// Walks up the parent links from node, so the cost is the depth of the node and not the size of
// the tree. A node counts as its own ancestor here.
bool isAncestorOrSelf(const Node& candidate, const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n == &candidate)
            return true;
    return false;
}

// Gathers text in document order and skips comments and processing instructions. An element
// holding "a", a comment "c" and a child element with the text "b" gives "ab".
void collectText(const Node& node, QString& out) {
    for (const com::Ptr<Node>& child : node.children()) {
        if (isTextual(child->nodeType()))
            out += child->value();
        else if (child->nodeType() == NodeType::Element)
            collectText(*child, out);
    }
}

// Appends matching descendants in document order, each element before its own descendants; the
// starting node itself is not tested. An element that does not match is still searched.
void collectElements(const Node& node, const QString& name, std::vector<com::Ptr<Node>>& out) {
    for (const com::Ptr<Node>& child : node.children()) {
        if (child->nodeType() != NodeType::Element)
            continue;
        if (name == u"*" || child->name() == name)
            out.push_back(child);
        collectElements(*child, name, out);
    }
}

}  // namespace

// Always throws, so callers use it as a guard and the code after it can rely on the condition that
// was tested.
void raiseDomError(const QString& description) {
    throw com::Error(com::E_FAIL, QStringLiteral("XmlDom"), description);
}

Node::Node(NodeType type, QString name, QString value)
    : m_type(type), m_name(std::move(name)), m_value(std::move(value)) {}

Node::~Node() {
    // One pass per list: a node held elsewhere is unlinked just before it is released.
    for (com::Ptr<Node>& attribute : m_attributes) {
        // The parent link is not counted, so a node that outlives this one would otherwise be left
        // pointing at freed memory.
        attribute->m_parent = nullptr;
        attribute.reset();
    }
    for (com::Ptr<Node>& child : m_children) {
        child->m_parent = nullptr;
        child.reset();
    }
}

com::Ptr<Node> Node::create(NodeType type, QString name, QString value) {
    return com::makeObject<NodeObject>(type, std::move(name), std::move(value));
}

QString Node::nodeName() const {
    switch (m_type) {
    case NodeType::Text:
        return QStringLiteral("#text");
    case NodeType::CData:
        return QStringLiteral("#cdata-section");
    case NodeType::Comment:
        return QStringLiteral("#comment");
    case NodeType::Document:
        return QStringLiteral("#document");
    default:
        return m_name;
    }
}

// Elements and documents answer Null and not an empty string, so a script can tell "has no value"
// from "has an empty value".
com::Variant Node::nodeValue() const {
    if (m_type == NodeType::Element || m_type == NodeType::Document)
        return com::Variant::null();
    return com::Variant(m_value);
}

void Node::setNodeValue(const com::Variant& value) {
    if (m_type == NodeType::Element || m_type == NodeType::Document)
        raiseDomError(QStringLiteral("This operation can not be performed on a node of this type."));
    m_value = value.toString();
}

com::Ptr<Node> Node::parentNode() const { return com::Ptr<Node>(m_parent); }

// The list is given the node itself, not a copy of its children.
com::Ptr<NodeList> Node::childNodes() { return com::makeObject<NodeList>(com::Ptr<Node>(this)); }

com::Ptr<Node> Node::firstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
com::Ptr<Node> Node::lastChild() const { return m_children.empty() ? nullptr : m_children.back(); }

// An attribute has a parent but is not among the parent's children, so it has no siblings. The
// position is found by a linear search, which makes stepping through a long list this way
// quadratic.
com::Ptr<Node> Node::previousSibling() const {
    if (!m_parent || m_type == NodeType::Attribute)
        return {};
    const auto& siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return it == siblings.begin() || it == siblings.end() ? nullptr : *(it - 1);
}

com::Ptr<Node> Node::nextSibling() const {
    if (!m_parent || m_type == NodeType::Attribute)
        return {};
    const auto& siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return it == siblings.end() || it + 1 == siblings.end() ? nullptr : *(it + 1);
}

// The map refers back to this element, so changes made through either one are seen by both.
com::Ptr<NamedNodeMap> Node::attributes() {
    if (m_type != NodeType::Element)
        return {};
    return com::makeObject<NamedNodeMap>(com::Ptr<Node>(this));
}

QString Node::text() const {
    if (m_type != NodeType::Element && m_type != NodeType::Document)
        return m_type == NodeType::ProcessingInstruction || m_type == NodeType::Comment || isTextual(m_type) ||
                       m_type == NodeType::Attribute
                   ? m_value
                   : QString();
    QString out;
    collectText(*this, out);
    return out;
}

// On an element this replaces the whole content, child elements included, with a single text node,
// or with no child at all when the text is empty. Other node types just take the text as their
// value.
void Node::setText(const QString& text) {
    if (m_type != NodeType::Element) {
        if (m_type == NodeType::Document)
            raiseDomError(QStringLiteral("This operation can not be performed on a node of this type."));
        m_value = text;
        return;
    }
    clearChildren();
    if (!text.isEmpty())
        appendParsedChild(create(NodeType::Text, {}, text));
}

QString Node::xml() const { return serialize(*this); }

// Each child forgets its parent before the list lets go of it, because a child held elsewhere
// lives on as a detached node.
void Node::clearChildren() {
    for (const com::Ptr<Node>& child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

// Runs before any change to the tree, so a refused insertion leaves both the old and the new place
// as they were.
void Node::checkChild(const Node& child, const Node* replacing) const {
    (void)replacing;
    if (m_type != NodeType::Element && m_type != NodeType::Document)
        raiseDomError(QStringLiteral("This operation can not be performed on a node of this type."));
    if (child.m_type == NodeType::Attribute || child.m_type == NodeType::Document)
        raiseDomError(QStringLiteral("Insert of a node of this type is not allowed."));
    // Without this test a node could become its own ancestor: the upward walks would not end, and
    // the counted pointers would form a cycle that is never released.
    if (isAncestorOrSelf(child, *this))
        raiseDomError(QStringLiteral("A node cannot be inserted into one of its own descendants."));
}

// Gives end() when the node is not a child, so a caller that writes through the result must know
// that it is one.
NodeVector::iterator Node::childPosition(const Node& child) {
    return std::find_if(m_children.begin(), m_children.end(), [&](const auto& p) { return p.get() == &child; });
}

// Does nothing for a node without a parent. The caller must hold a reference of its own: erasing
// the entry drops the parent's, and the node is still written to afterwards.
void Node::detach(Node& child) {
    if (Node* parent = child.m_parent) {
        auto& from = child.m_type == NodeType::Attribute ? parent->m_attributes : parent->m_children;
        const auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &child; });
        if (it != from.end())
            from.erase(it);
        child.m_parent = nullptr;
    }
}

com::Ptr<Node> Node::appendChild(com::Ptr<Node> newChild) {
    return insertBefore(std::move(newChild), com::Variant::nothing());
}

// A missing, Empty, Null or Nothing reference means "append"; any other value must be a child of
// this node. A node that already has a parent is moved, not copied.
com::Ptr<Node> Node::insertBefore(com::Ptr<Node> newChild, const com::Variant& refChild) {
    if (!newChild)
        raiseDomError(QStringLiteral("The node to insert is missing."));
    checkChild(*newChild, nullptr);
    com::Ptr<Node> reference;
    if (refChild.isObject() && !refChild.isNothing()) {
        reference = refChild.toObject().query<Node>();
        if (!reference || reference->m_parent != this || reference->m_type == NodeType::Attribute)
            raiseDomError(QStringLiteral("The reference node is not a child of this node."));
    } else if (!refChild.isMissing() && !refChild.isEmpty() && !refChild.isNull() && !refChild.isNothing()) {
        raiseDomError(QStringLiteral("The reference node is not a node."));
    }
    // Inserting a node before itself changes nothing. Going on would detach the reference too, and
    // the node would end up last.
    if (reference == newChild)
        return newChild;
    detach(*newChild);
    // Looked up only after detach(), which may shift positions in this same list. Moving A before
    // C in A, B, C first leaves B, C; C is then at 1, and the result is B, A, C.
    const auto at = reference ? childPosition(*reference) : m_children.end();
    m_children.insert(at, newChild);
    newChild->m_parent = this;
    return newChild;
}

// The parameter is itself a reference, so the node survives detach() and is returned without a
// parent but with its own subtree intact.
com::Ptr<Node> Node::removeChild(com::Ptr<Node> oldChild) {
    if (!oldChild || oldChild->m_parent != this || oldChild->m_type == NodeType::Attribute)
        raiseDomError(QStringLiteral("The node to remove is not a child of this node."));
    detach(*oldChild);
    return oldChild;
}

com::Ptr<Node> Node::replaceChild(com::Ptr<Node> newChild, com::Ptr<Node> oldChild) {
    if (!newChild || !oldChild || oldChild->m_parent != this || oldChild->m_type == NodeType::Attribute)
        raiseDomError(QStringLiteral("The node to replace is not a child of this node."));
    checkChild(*newChild, oldChild.get());
    // Past this point detach() would take the old child out of the list as well, and there would
    // be no slot left to overwrite.
    if (newChild == oldChild)
        return oldChild;
    detach(*newChild);
    // Found after detach() for the same reason as in insertBefore(): replacing C by A in A, B, C
    // goes through B, C and ends as B, A.
    const auto at = childPosition(*oldChild);
    *at = newChild;
    newChild->m_parent = this;
    oldChild->m_parent = nullptr;
    return oldChild;
}

// Attributes are copied even when deep is false; children only when it is true. The copy has no
// parent. The unchecked append methods suffice because the copies are new nodes taken from a tree
// with the same structure.
com::Ptr<Node> Node::cloneNode(bool deep) const {
    if (m_type == NodeType::Document)
        raiseDomError(QStringLiteral("The document is copied by loading its text into a new document."));
    com::Ptr<Node> copy = create(m_type, m_name, m_value);
    for (const com::Ptr<Node>& attribute : m_attributes)
        copy->appendParsedAttribute(attribute->m_name, attribute->m_value);
    if (deep)
        for (const com::Ptr<Node>& child : m_children)
            copy->appendParsedChild(child->cloneNode(true));
    return copy;
}

void Node::requireElement() const {
    if (m_type != NodeType::Element)
        raiseDomError(QStringLiteral("This operation can only be performed on an element."));
}

// Compares the full name, prefix and case included, and returns a borrowed pointer that lasts only
// as long as the element keeps the attribute.
const Node* Node::attribute(QStringView name) const {
    for (const com::Ptr<Node>& attribute : m_attributes)
        if (attribute->m_name == name)
            return attribute.get();
    return nullptr;
}

com::Variant Node::getAttribute(const QString& name) const {
    requireElement();
    const Node* a = attribute(name);
    return a ? com::Variant(a->m_value) : com::Variant::null();
}

void Node::setAttribute(const QString& name, const com::Variant& value) {
    requireElement();
    if (!isXmlName(name))
        raiseDomError(QStringLiteral("The attribute name \"%1\" is not valid.").arg(name));
    // Converted before the list is touched, so a value that cannot become text leaves the element
    // unchanged.
    const QString text = value.toString();
    for (const com::Ptr<Node>& attribute : m_attributes)
        if (attribute->m_name == name) {
            // Changing the value in place keeps the attribute's position and its node object, so
            // anyone holding that node sees the new value.
            attribute->m_value = text;
            return;
        }
    addAttribute(name, text, nullptr);  // edits take no pool storage: it would stay until the document goes
}

// An absent name is ignored. A found attribute loses its parent link before the list drops it,
// since a caller may still hold the node.
void Node::removeAttribute(const QString& name) {
    requireElement();
    const auto it = std::find_if(m_attributes.begin(), m_attributes.end(), [&](const auto& a) { return a->m_name == name; });
    if (it == m_attributes.end())
        return;
    (*it)->m_parent = nullptr;
    m_attributes.erase(it);
}

com::Ptr<Node> Node::getAttributeNode(const QString& name) const {
    requireElement();
    return com::Ptr<Node>(const_cast<Node*>(attribute(name)));
}

QString Node::tagName() const {
    requireElement();
    return m_name;
}

// The matches are collected now, into a list of their own. The name "*" matches any element, and
// other names are compared exactly.
com::Ptr<NodeList> Node::getElementsByTagName(const QString& name) {
    std::vector<com::Ptr<Node>> found;
    collectElements(*this, name, found);
    return com::makeObject<NodeList>(std::move(found));
}

com::Ptr<NodeList> Node::selectNodes(const QString& pattern) {
    return com::makeObject<NodeList>(SelectionPattern(pattern).select(*this));
}

// Evaluates the whole pattern and keeps the first match, so it costs as much as selectNodes().
com::Ptr<Node> Node::selectSingleNode(const QString& pattern) {
    std::vector<com::Ptr<Node>> found = SelectionPattern(pattern).select(*this);
    return found.empty() ? nullptr : found.front();
}

com::Variant Node::dataType() const {
    const Node* a = m_type == NodeType::Element ? attribute(kDataTypeAttribute) : nullptr;
    return a ? com::Variant(a->m_value) : com::Variant::null();
}

// Accepts only "bin.base64", in exactly that case. The type is recorded as an attribute and
// existing content is not converted.
void Node::setDataType(const QString& type) {
    requireElement();
    if (type != kBase64)
        raiseDomError(QStringLiteral("The data type \"%1\" is not supported.").arg(type));
    // Looks at this element only, so a declaration on an ancestor is repeated here; one already
    // present is kept whatever its value.
    if (!attribute(u"xmlns:dt"))
        setAttribute(QStringLiteral("xmlns:dt"), kDataTypeNamespace);
    setAttribute(kDataTypeAttribute, type);
}

com::Variant Node::nodeTypedValue() const {
    if (dataType().isString() && dataType().toString() == kBase64) {
        // Qt's default decoding skips characters outside the Base64 alphabet, so line breaks
        // within the text do no harm.
        const QByteArray bytes = QByteArray::fromBase64(text().toLatin1());
        // The upper bound is inclusive: the text "QUJD" decodes to three bytes and gives the
        // bounds 0 to 2.
        com::SafeArray array(com::VarType::Byte, {com::Bounds{0, int32_t(bytes.size()) - 1}});
        for (qsizetype i = 0; i < bytes.size(); ++i)
            array.put({int32_t(i)}, com::Variant(uint8_t(bytes[i])));
        return com::Variant(std::move(array));
    }
    return com::Variant(text());
}

void Node::setNodeTypedValue(const com::Variant& value) {
    // Only an array is encoded. A string assigned to a bin.base64 element is stored as it stands
    // and so has to be Base64 already.
    if (dataType().isString() && dataType().toString() == kBase64 && value.isArray()) {
        const com::SafeArray& array = value.toArray();
        QByteArray bytes;
        // Uses the array's own bounds, so one running from 1 to 3 works as well as one from 0 to
        // 2.
        for (int32_t i = array.lowerBound(1); i <= array.upperBound(1); ++i)
            bytes.append(char(array.get(i).toByte()));
        setText(QString::fromLatin1(bytes.toBase64()));
        return;
    }
    setText(value.toString());
}

// Links without any check: the child must be non-null, have no parent yet and be of a type that
// may stand here.
void Node::appendParsedChild(com::Ptr<Node> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

Node& Node::appendNewChild(NodeType type, QString name, QString value) {
    com::Ptr<Node> child(new (pool()) NodeObject(type, std::move(name), std::move(value)));
    // Taken before the move empties the pointer. The returned reference stays valid only while the
    // tree, or someone else, holds the node.
    Node& added = *child;
    appendParsedChild(std::move(child));
    return added;
}

void Node::appendParsedAttribute(QString name, QString value) { addAttribute(std::move(name), std::move(value), pool()); }

// Does not look for an existing attribute of the same name; setAttribute() does that first. A null
// pool puts the node on the ordinary heap.
void Node::addAttribute(QString name, QString value, NodePool* pool) {
    com::Ptr<Node> a(new (pool) NodeObject(NodeType::Attribute, std::move(name), std::move(value)));
    a->m_parent = this;
    m_attributes.push_back(std::move(a));
}

namespace {
// Wraps the inserted node in a Variant for callers that go through the dispatch table.
com::Variant insertBeforeLateBound(Node& self, com::Ptr<Node> newChild, const com::Variant& refChild) {
    return com::Variant(self.insertBefore(std::move(newChild), refChild));
}
int32_t nodeTypeCode(Node& self) { return int32_t(self.nodeType()); }
}  // namespace

// Built once, on the first call, and shared from then on. Operations meant for elements are listed
// for all node types, and the methods themselves refuse the wrong ones.
const com::DispatchTable& Node::nodeTable() {
    static const auto table = com::DispatchTable::of<Node>()
        .get("nodeName", &Node::nodeName)
        .get("nodeValue", &Node::nodeValue)
        .let("nodeValue", &Node::setNodeValue)
        .get("nodeType", &nodeTypeCode)
        .get("parentNode", &Node::parentNode)
        .get("childNodes", &Node::childNodes)
        .get("firstChild", &Node::firstChild)
        .get("lastChild", &Node::lastChild)
        .get("previousSibling", &Node::previousSibling)
        .get("nextSibling", &Node::nextSibling)
        .get("attributes", &Node::attributes)
        .method("insertBefore", &insertBeforeLateBound)
        .method("replaceChild", &Node::replaceChild)
        .method("removeChild", &Node::removeChild)
        .method("appendChild", &Node::appendChild)
        .method("hasChildNodes", &Node::hasChildNodes)
        .method("cloneNode", &Node::cloneNode)
        .get("text", &Node::text)
        .let("text", &Node::setText)
        .get("xml", &Node::xml)
        .get("nodeTypedValue", &Node::nodeTypedValue)
        .let("nodeTypedValue", &Node::setNodeTypedValue)
        .get("dataType", &Node::dataType)
        .let("dataType", &Node::setDataType)
        .method("selectNodes", &Node::selectNodes)
        .method("selectSingleNode", &Node::selectSingleNode)
        .get("tagName", &Node::tagName)
        .method("getAttribute", &Node::getAttribute)
        .method("setAttribute", &Node::setAttribute)
        .method("removeAttribute", &Node::removeAttribute)
        .method("getAttributeNode", &Node::getAttributeNode)
        .method("getElementsByTagName", &Node::getElementsByTagName);
    return table;
}

QString NodeObject::typeName() const {
    switch (nodeType()) {
    case NodeType::Element:
        return QStringLiteral("IXMLDOMElement");
    case NodeType::Attribute:
        return QStringLiteral("IXMLDOMAttribute");
    case NodeType::Text:
        return QStringLiteral("IXMLDOMText");
    case NodeType::CData:
        return QStringLiteral("IXMLDOMCDATASection");
    case NodeType::ProcessingInstruction:
        return QStringLiteral("IXMLDOMProcessingInstruction");
    case NodeType::Comment:
        return QStringLiteral("IXMLDOMComment");
    default:
        return QStringLiteral("IXMLDOMNode");
    }
}

namespace {
// Before each node object: the pool it was cut from, or nullptr (the header's first word; the
// pool keeps its own in the second).
constexpr size_t kHeaderSize = NodePool::kHeaderSize;
// Valid only for a NodeObject, whose operator new wrote the header; for another kind of node this
// would read memory that holds no header.
NodePool*& headerOf(void* node) { return *std::launder(reinterpret_cast<NodePool**>(static_cast<std::byte*>(node) - kHeaderSize)); }
// The reverse step, from the start of a pool piece to the object behind its header.
NodeObject& nodeOfPiece(void* piece) { return *std::launder(reinterpret_cast<NodeObject*>(static_cast<std::byte*>(piece) + kHeaderSize)); }
// A node other than the document (a NodeObject): its pool, read here without a call.
NodePool* poolOf(const Node& node) { return headerOf(const_cast<NodeObject*>(&static_cast<const NodeObject&>(node))); }
}  // namespace

void Node::discardPooledTree(NodePool& pool) noexcept {
    // Every node of the pool in use must be held by its parent alone, the parent being this node
    // or another node of the pool: then the pool's nodes are this tree and nothing else reaches them.
    int64_t inUse = 0;
    // A first pass that only looks. It stops at the first node that breaks the rule, and it counts
    // the nodes for the release at the end.
    const bool heldByTheTreeAlone = pool.forEachInUse([&](void* piece) {
        const NodeObject& object = nodeOfPiece(piece);
        const Node* parent = static_cast<const Node&>(object).m_parent;
        // A count above 1 means someone outside the tree holds the node, and a node in use without
        // a parent can only be held from outside.
        if (object.referenceCount() != 1 || !parent)
            return false;
        ++inUse;
        // The order of the tests matters: a document has no pool header, so its type is checked
        // before poolOf() reads one. A pool node under a parent from elsewhere also fails here.
        return parent == this || (parent->m_type != NodeType::Document && poolOf(*parent) == &pool);
    });
    // Nothing has been changed yet, so the tree is left exactly as it was.
    if (!heldByTheTreeAlone)
        return;
    // Entries from elsewhere (nodes made by create and appended) are released as usual; an entry
    // is never a document.
    const auto dropEntries = [&](NodeVector& entries) {
        for (com::Ptr<Node>& entry : entries)
            if (poolOf(*entry) != &pool) {
                // Releasing this entry cannot reach back into the pool, because the first pass
                // refused any pool node with a parent from elsewhere.
                entry->m_parent = nullptr;
                entry.reset();
            }
        entries.discardEntries();
    };
    // Second pass: no node destructor is called here, so the lists and strings that own memory
    // outside the pool are emptied by hand.
    pool.forEachInUse([&](void* piece) {
        Node& node = nodeOfPiece(piece);
        dropEntries(node.m_attributes);
        dropEntries(node.m_children);
        node.m_name = QString();
        node.m_value = QString();
        return true;
    });
    dropEntries(m_attributes);
    dropEntries(m_children);
    // Comes last because the loops above still read headers and fields inside the pool's storage.
    // The count from the first pass gives up the holds of all the nodes together.
    pool.dropHolds(inUse);
}

// Allocates room for the header plus the object and returns the address behind the header. The
// header is written for heap nodes too, as nullptr, so that deletion can tell the two kinds apart.
void* NodeObject::operator new(size_t size, NodePool* pool) {
    void* storage = pool ? pool->allocate(kHeaderSize + size) : ::operator new(kHeaderSize + size);
    new (storage) NodePool*(pool);
    return static_cast<std::byte*>(storage) + kHeaderSize;
}

// The header lies in front of the object, so it is still readable after the destructor has run.
// The size passed on includes the header, matching what operator new asked for.
void NodeObject::operator delete(void* node, size_t size) noexcept {
    NodePool* pool = headerOf(node);
    void* storage = static_cast<std::byte*>(node) - kHeaderSize;
    if (pool)
        pool->deallocate(storage, kHeaderSize + size);
    else
        ::operator delete(storage, kHeaderSize + size);
}

// Called by the language when the constructor throws in a pool-taking new expression. The header
// is already written by then, so the usual path finds the right storage.
void NodeObject::operator delete(void* node, NodePool*) noexcept { operator delete(node, sizeof(NodeObject)); }

NodePool* NodeObject::pool() const { return poolOf(*this); }

// Takes over the whole node table and adds no members of its own.
const com::DispatchTable& NodeObject::dispatchTable() {
    static const auto table = com::DispatchTable::of<NodeObject>().inherit<Node>(Node::nodeTable());
    return table;
}

}  // namespace xml
