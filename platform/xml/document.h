#pragma once

#include <functional>

#include "xml/node.h"
#include "xml/nodepool.h"
#include "xml/parseerror.h"

#include "com/dispatch.h"

#include <QString>

namespace xml {

// The document ("msxml.domdocument"): a node of type 9 that makes the other
// nodes and reads and writes files. Loading is always complete before load
// returns; async and validateOnParse are kept and ignored; a failed load
// leaves an empty document and fills parseError. Only local files are read.
class Document final : public com::AutomationObject<Document>, public Node {
public:
    Document();
    ~Document() override;
    // A document whose builder calls (appendNewChild, appendParsedAttribute) on it and on the
    // nodes they make cut the nodes from one pool: for a document built in one go and freed whole.
    static com::Ptr<Document> withNodePool();

    bool async() const { return m_async; }
    void setAsync(bool value) { m_async = value; }
    bool validateOnParse() const { return m_validateOnParse; }
    void setValidateOnParse(bool value) { m_validateOnParse = value; }
    bool resolveExternals() const { return false; }
    void setResolveExternals(bool) {}  // external resources are never resolved
    bool preserveWhiteSpace() const { return m_preserveWhiteSpace; }
    void setPreserveWhiteSpace(bool value) { m_preserveWhiteSpace = value; }

    // From a file path ("\" or "/"; "file:" URLs allowed); false on failure.
    bool load(const com::Variant& source);
    bool loadXML(const QString& text);
    // utf8: the bytes are UTF-8 whatever their declaration says (loadXML's text).
    bool loadBytes(const QByteArray& bytes, const QString& url = {}, bool utf8 = false);
    // Loads a local file as load does, block by block: each element `elementName` below an
    // element `parentName` goes to `each` as it is read and is not kept (parseFileInParts), so a
    // large file of many such elements loads in bounded memory. `each` answering false ends the
    // load early; the document then holds what was read.
    bool loadInParts(const com::Variant& source, const QString& parentName, const QString& elementName,
                     const std::function<bool(Node&)>& each);
    // UTF-8, as serialize writes it; raises when the file cannot be written.
    void save(const com::Variant& destination) const;
    // What save writes: the text in UTF-8, a declared encoding other than UTF-8 named UTF-8.
    QByteArray savedBytes() const;
    com::Ptr<ParseError> parseError() const;

    com::Ptr<Node> documentElement() const;
    com::Ptr<Node> createElement(const QString& tagName) const;
    com::Ptr<Node> createTextNode(const QString& data) const;
    com::Ptr<Node> createComment(const QString& data) const;
    com::Ptr<Node> createCDATASection(const QString& data) const;
    com::Ptr<Node> createProcessingInstruction(const QString& target, const QString& data) const;
    com::Ptr<Node> createAttribute(const QString& name) const;

    QString typeName() const override { return QStringLiteral("DOMDocument"); }
    NodePool* pool() const override { return m_pool.get(); }
    static const com::DispatchTable& dispatchTable();

protected:
    void checkChild(const Node& child, const Node* replacing) const override;

private:
    bool m_async = true;
    bool m_validateOnParse = true;
    bool m_preserveWhiteSpace = false;
    ParseError::Details m_lastError;
    NodePool::Hold m_pool;
};

}  // namespace xml
