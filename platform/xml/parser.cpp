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

// How the bytes' code units are laid out, as libxml2 detects their encoding: 4 bytes for
// UCS-4, 2 for UTF-16 (by byte-order mark or by the first characters "<?"), else 1 (UTF-8 and
// the single- and multi-byte code pages).
struct CodeUnits {
    int width = 1;
    bool littleEndian = true;
};

CodeUnits codeUnitsOf(const QByteArray& bytes) {
    const auto startsWith = [&](const char* prefix, qsizetype size) { return bytes.startsWith(QByteArray(prefix, size)); };
    if (startsWith("\xFF\xFE\0\0", 4) || startsWith("<\0\0\0", 4))
        return {4, true};
    if (startsWith("\0\0\xFE\xFF", 4) || startsWith("\0\0\0<", 4))
        return {4, false};
    if (startsWith("\xFF\xFE", 2) || startsWith("<\0?\0", 4))
        return {2, true};
    if (startsWith("\xFE\xFF", 2) || startsWith("\0<\0?", 4))
        return {2, false};
    return {};
}

char32_t unitAt(const QByteArray& bytes, CodeUnits units, qsizetype index) {
    char32_t value = 0;
    for (int b = 0; b < units.width; ++b)
        value = (value << 8) | uchar(bytes[index * units.width + (units.littleEndian ? units.width - 1 - b : b)]);
    return value;
}

// The first NUL character, which XML cannot carry: libxml2 would take it for the end of the
// input after the root element and ignore what follows. Line and column count from 1.
std::optional<ParseError::Details> nulCharacter(const QByteArray& bytes, bool utf8) {
    const CodeUnits units = utf8 ? CodeUnits{} : codeUnitsOf(bytes);
    if (units.width == 1 && !bytes.contains('\0'))
        return std::nullopt;
    ParseError::Details found;
    found.line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size() / units.width; ++i) {
        const char32_t unit = unitAt(bytes, units, i);
        if (unit == u'\n') {
            ++found.line;
            lineStart = i + 1;
        } else if (unit == 0) {
            found.errorCode = com::E_FAIL;
            found.reason = QStringLiteral("Char 0x0 out of allowed range");
            found.linePosition = int32_t(i - lineStart + 1);
            return found;
        }
    }
    return std::nullopt;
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
    if (std::optional<ParseError::Details> nul = nulCharacter(bytes, utf8))
        return *nul;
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
