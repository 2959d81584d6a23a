#include "xml/parser.h"

#include "xml/node.h"

#include "com/hresult.h"

#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace xml {

namespace {

struct ParseState {
    bool documentTypeRefused = false;
    int line = 0;
};

// Called at "<!DOCTYPE": the parse stops before the declaration's contents.
void refuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* state = static_cast<ParseState*>(parser->_private);
    state->documentTypeRefused = true;
    state->line = xmlSAX2GetLineNumber(parser);
    xmlStopParser(parser);
}

void ignoreError(void*, xmlErrorPtr) {}

QString fromUtf8(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

QString qualifiedName(const xmlChar* name, const xmlNs* ns) {
    if (ns && ns->prefix)
        return fromUtf8(ns->prefix) + u':' + fromUtf8(name);
    return fromUtf8(name);
}

bool isBlank(const QString& text) {
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

// The text between "<?xml" and "?>" when the bytes start with a declaration.
std::optional<QString> declarationData(const QByteArray& bytes) {
    QString head;
    const QByteArray start = bytes.left(1024);
    if (start.startsWith("\xFF\xFE"))
        head = QStringDecoder(QStringConverter::Utf16LE).decode(start.mid(2));
    else if (start.startsWith("\xFE\xFF"))
        head = QStringDecoder(QStringConverter::Utf16BE).decode(start.mid(2));
    else
        head = QString::fromLatin1(start.startsWith("\xEF\xBB\xBF") ? start.mid(3) : start);
    if (!head.startsWith(u"<?xml") || head.size() < 6 || !head[5].isSpace())
        return std::nullopt;
    const qsizetype end = head.indexOf(u"?>");
    if (end < 0)
        return std::nullopt;
    return head.mid(5, end - 5).trimmed();
}

void convertChildren(const xmlNode* first, Node& target, bool preserveWhiteSpace);

com::Ptr<Node> convert(const xmlNode* node, bool preserveWhiteSpace) {
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        com::Ptr<Node> element = Node::create(NodeType::Element, qualifiedName(node->name, node->ns));
        for (const xmlNs* ns = node->nsDef; ns; ns = ns->next)
            element->appendParsedAttribute(ns->prefix ? QStringLiteral("xmlns:") + fromUtf8(ns->prefix) : QStringLiteral("xmlns"),
                                           fromUtf8(ns->href));
        for (const xmlAttr* a = node->properties; a; a = a->next) {
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            element->appendParsedAttribute(qualifiedName(a->name, a->ns), fromUtf8(value));
            xmlFree(value);
        }
        convertChildren(node->children, *element, preserveWhiteSpace);
        return element;
    }
    case XML_TEXT_NODE: {
        QString text = fromUtf8(node->content);
        if (!preserveWhiteSpace && isBlank(text))
            return {};
        return Node::create(NodeType::Text, {}, std::move(text));
    }
    case XML_CDATA_SECTION_NODE:
        return Node::create(NodeType::CData, {}, fromUtf8(node->content));
    case XML_COMMENT_NODE:
        return Node::create(NodeType::Comment, {}, fromUtf8(node->content));
    case XML_PI_NODE:
        return Node::create(NodeType::ProcessingInstruction, fromUtf8(node->name), fromUtf8(node->content));
    default:
        return {};
    }
}

void convertChildren(const xmlNode* first, Node& target, bool preserveWhiteSpace) {
    for (const xmlNode* child = first; child; child = child->next)
        if (com::Ptr<Node> converted = convert(child, preserveWhiteSpace))
            target.appendParsedChild(std::move(converted));
}

}  // namespace

ParseError::Details parseDocument(const QByteArray& bytes, bool preserveWhiteSpace, Node& target, bool utf8) {
    ParseError::Details outcome;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!parser) {
        outcome.errorCode = com::E_FAIL;
        outcome.reason = QStringLiteral("The parser could not be started.");
        return outcome;
    }
    ParseState state;
    parser->_private = &state;
    parser->sax->internalSubset = refuseDocumentType;
    parser->sax->externalSubset = refuseDocumentType;
    parser->sax->serror = ignoreError;
    parser->sax->warning = nullptr;
    parser->sax->error = nullptr;
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()), nullptr, utf8 ? "UTF-8" : nullptr, options), xmlFreeDoc);
    if (state.documentTypeRefused) {
        outcome.errorCode = com::E_FAIL;
        outcome.reason = QStringLiteral("DTD is prohibited.");
        outcome.line = state.line;
        return outcome;
    }
    if (!doc || !parser->wellFormed) {
        const xmlError& e = parser->lastError;
        outcome.errorCode = com::E_FAIL;
        outcome.reason = e.message ? QString::fromUtf8(e.message).trimmed() : QStringLiteral("The document is not well formed.");
        outcome.line = e.line;
        outcome.linePosition = e.int2;
        return outcome;
    }
    if (const std::optional<QString> declaration = declarationData(bytes))
        target.appendParsedChild(Node::create(NodeType::ProcessingInstruction, QStringLiteral("xml"), *declaration));
    convertChildren(doc->children, target, preserveWhiteSpace);
    return outcome;
}

}  // namespace xml
