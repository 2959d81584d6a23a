/*
 * Implements the document node: loading, saving, and making the other nodes. Both ways of loading
 * a whole document end in loadBytes, which empties the tree, parses into it and keeps the outcome
 * in m_lastError for parseError; loadInParts follows the same steps with the block parser. Saving
 * goes the other way, from serialize through savedBytes to the file. Load failures are reported by
 * a false result, while bad names, misplaced children and failed writes raise a DOM error.
 */
#include "xml/document.h"

#include "xml/parser.h"
#include "xml/serializer.h"

#include "com/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace xml {

namespace {

QString localPath(const com::Variant& source) {
    QString path = source.toString();
    if (path.startsWith(u"file:", Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    path.replace(u'\\', u'/');
    return path;
}

bool isRemote(const QString& path) {
    const qsizetype colon = path.indexOf(u"://");
    return colon > 1 || path.startsWith(u"//");
}

}  // namespace

Document::Document() : Node(NodeType::Document, QString(), QString()) {}

// Only a document made by withNodePool has a pool. The tree is handed over here, in the
// destructor's body, while m_pool and the base class with the children still exist.
Document::~Document() {
    if (m_pool)
        discardPooledTree(*m_pool);
}

com::Ptr<Document> Document::withNodePool() {
    com::Ptr<Document> document = com::makeObject<Document>();
    document->m_pool = NodePool::create();
    return document;
}

// Adds the top-level rules to the general ones of Node. The element being replaced does not count,
// so the root can be exchanged, and neither does the child itself, so the root can be appended
// again to move it behind a comment.
void Document::checkChild(const Node& child, const Node* replacing) const {
    Node::checkChild(child, replacing);
    if (child.nodeType() == NodeType::Text || child.nodeType() == NodeType::CData)
        raiseDomError(QStringLiteral("Text cannot be inserted at the top level of a document."));
    if (child.nodeType() != NodeType::Element)
        return;
    for (const com::Ptr<Node>& c : children())
        if (c->nodeType() == NodeType::Element && c.get() != &child && c.get() != replacing)
            raiseDomError(QStringLiteral("Only one top level element is allowed in an XML document."));
}

bool Document::load(const com::Variant& source) {
    const QString path = localPath(source);
    if (isRemote(path)) {
        // Cleared here because loadBytes, which clears on the other path, is not reached.
        clearChildren();
        m_lastError = {com::E_FAIL, QStringLiteral("Only local files are loaded: %1").arg(path), 0, 0, path};
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clearChildren();
        m_lastError = {com::E_FAIL, QStringLiteral("The system cannot open the file %1: %2").arg(path, file.errorString()), 0, 0, path};
        return false;
    }
    return loadBytes(file.readAll(), path);
}

bool Document::loadInParts(const com::Variant& source, const QString& parentName, const QString& elementName,
                           const std::function<bool(Node&)>& each) {
    const QString path = localPath(source);
    clearChildren();
    if (isRemote(path)) {
        m_lastError = {com::E_FAIL, QStringLiteral("Only local files are loaded: %1").arg(path), 0, 0, path};
        return false;
    }
    // Elements already given to `each` are not undone when a later part of the file fails; only
    // the tree is emptied.
    m_lastError = parseFileInParts(path, parentName, elementName, each, m_preserveWhiteSpace, *this);
    m_lastError.url = path;
    if (m_lastError.errorCode != 0) {
        clearChildren();
        return false;
    }
    return true;
}

bool Document::loadXML(const QString& text) {
    // The text is already decoded, so a declaration such as encoding="UTF-16" must not be applied
    // to these UTF-8 bytes.
    return loadBytes(text.toUtf8(), {}, true);
}

bool Document::loadBytes(const QByteArray& bytes, const QString& url, bool utf8) {
    clearChildren();
    m_lastError = parseDocument(bytes, m_preserveWhiteSpace, *this, utf8);
    // Set after parsing, since the assignment above replaces the whole record.
    m_lastError.url = url;
    if (m_lastError.errorCode != 0) {
        // The parser may have added nodes before it met the error; a failed load must not leave
        // them behind.
        clearChildren();
        return false;
    }
    return true;
}

QByteArray Document::savedBytes() const {
    QString text = serialize(*this);
    // The file is written in UTF-8, so a declaration naming another encoding
    // (a document loaded from Latin-1 or UTF-16) is written naming UTF-8.
    const com::Ptr<Node> first = firstChild();
    if (first && first->nodeType() == NodeType::ProcessingInstruction && first->name() == u"xml") {
        // The back reference \2 requires the closing quote to match the opening one. Group 3 is
        // the bare name, so replacing it keeps the quotes: encoding='ISO-8859-1' becomes
        // encoding='UTF-8'.
        static const QRegularExpression encoding(QStringLiteral("(encoding\\s*=\\s*)([\"'])([^\"']*)\\2"));
        const QRegularExpressionMatch match = encoding.match(text, 0);
        // The match must start before the first "?>", or an encoding="..." further down in the
        // document's content would be rewritten.
        if (match.hasMatch() && match.capturedStart() < text.indexOf(u"?>") &&
            match.captured(3).compare(u"UTF-8", Qt::CaseInsensitive) != 0)
            text.replace(match.capturedStart(3), match.capturedLength(3), QStringLiteral("UTF-8"));
    }
    return text.toUtf8();
}

void Document::save(const com::Variant& destination) const {
    const QString path = localPath(destination);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(savedBytes()) < 0 || !file.commit())
        raiseDomError(QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
}

com::Ptr<ParseError> Document::parseError() const { return com::makeObject<ParseError>(m_lastError); }

com::Ptr<Node> Document::documentElement() const {
    // checkChild admits one top-level element at most, so the first one found is the root; null
    // for an empty document.
    for (const com::Ptr<Node>& child : children())
        if (child->nodeType() == NodeType::Element)
            return child;
    return {};
}

com::Ptr<Node> Document::createElement(const QString& tagName) const {
    if (!isXmlName(tagName))
        raiseDomError(QStringLiteral("The name \"%1\" is not a valid element name.").arg(tagName));
    return Node::create(NodeType::Element, tagName);
}

com::Ptr<Node> Document::createTextNode(const QString& data) const { return Node::create(NodeType::Text, {}, data); }
com::Ptr<Node> Document::createComment(const QString& data) const { return Node::create(NodeType::Comment, {}, data); }
com::Ptr<Node> Document::createCDATASection(const QString& data) const { return Node::create(NodeType::CData, {}, data); }

com::Ptr<Node> Document::createProcessingInstruction(const QString& target, const QString& data) const {
    // A "?>" inside the data would end the instruction early when the text is read back.
    if (!isXmlName(target) || data.contains(u"?>"))
        raiseDomError(QStringLiteral("The processing instruction \"%1\" is not valid.").arg(target));
    return Node::create(NodeType::ProcessingInstruction, target, data);
}

com::Ptr<Node> Document::createAttribute(const QString& name) const {
    if (!isXmlName(name))
        raiseDomError(QStringLiteral("The name \"%1\" is not a valid attribute name.").arg(name));
    return Node::create(NodeType::Attribute, name);
}

const com::DispatchTable& Document::dispatchTable() {
    // Built once, on the first call. The Node members come in through inherit, so a caller by name
    // reaches both sets in one table.
    static const auto table = com::DispatchTable::of<Document>()
        .inherit<Node>(Node::nodeTable())
        .get("async", &Document::async)
        .let("async", &Document::setAsync)
        .get("validateOnParse", &Document::validateOnParse)
        .let("validateOnParse", &Document::setValidateOnParse)
        .get("resolveExternals", &Document::resolveExternals)
        .let("resolveExternals", &Document::setResolveExternals)
        .get("preserveWhiteSpace", &Document::preserveWhiteSpace)
        .let("preserveWhiteSpace", &Document::setPreserveWhiteSpace)
        .method("load", &Document::load)
        .method("loadXML", &Document::loadXML)
        .method("save", &Document::save)
        .get("parseError", &Document::parseError)
        .get("documentElement", &Document::documentElement)
        .method("createElement", &Document::createElement)
        .method("createTextNode", &Document::createTextNode)
        .method("createComment", &Document::createComment)
        .method("createCDATASection", &Document::createCDATASection)
        .method("createProcessingInstruction", &Document::createProcessingInstruction)
        .method("createAttribute", &Document::createAttribute);
    return table;
}

}  // namespace xml
