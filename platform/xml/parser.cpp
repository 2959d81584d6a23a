/*
 * Turns XML into Node trees through libxml2, either from bytes in memory or from a file read in
 * blocks whose finished parts go to a callback. Both ways look for NUL characters before libxml2
 * sees the bytes, stop at a document type through a SAX callback, and copy libxml2's tree with
 * convert and convertChildren. The callbacks reach their state through the parser's _private
 * pointer, which must be set before any input is parsed. Failures come back as
 * ParseError::Details, while an exception from the part callback is held until the parser has
 * returned and then rethrown.
 */
#include "xml/parser.h"

#include "xml/node.h"

#include "com/hresult.h"

#include <QFile>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <exception>
#include <memory>
#include <optional>

namespace xml {

namespace {

// Filled by refuseDocumentType and read once libxml2 has returned.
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

// Takes the errors silently; the parser still records the latest in lastError, from which the
// failure is reported.
void ignoreError(void*, xmlErrorPtr) {}

QString fromUtf8(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

// Rebuilds the name as written, since libxml2 keeps prefix and local name apart: prefix "x" and
// name "item" give "x:item".
QString qualifiedName(const xmlChar* name, const xmlNs* ns) {
    if (ns && ns->prefix)
        return fromUtf8(ns->prefix) + u':' + fromUtf8(name);
    return fromUtf8(name);
}

// True for empty text too. Only XML's four white space characters count, so a no-break space is
// content.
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
    // The space after "<?xml" keeps out targets such as "xml-stylesheet".
    if (!head.startsWith(u"<?xml") || head.size() < 6 || !head[5].isSpace())
        return std::nullopt;
    const qsizetype end = head.indexOf(u"?>");
    if (end < 0)
        return std::nullopt;
    // For <?xml version="1.0"?> the end is at 19, so the 14 characters from 5 on are taken and
    // trimmed to version="1.0".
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
    // The size is passed because the prefixes hold zero bytes, which would end a plain C string.
    const auto startsWith = [&](const char* prefix, qsizetype size) { return bytes.startsWith(QByteArray(prefix, size)); };
    // The four-byte forms are tested first: FF FE 00 00 also starts with the UTF-16 mark FF FE.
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

// Puts the unit together from its most significant byte down; little-endian units are read from
// their last byte, so 3C 00 gives 0x3C. The index must lie below the number of whole units.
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
    // One-byte units without a zero byte need no walk. In wider units zero bytes are ordinary, so
    // there each unit is looked at.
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

// Copies one libxml2 node with all below it, sharing nothing with the source, so the source tree
// may be freed afterwards. Null means the node is left out.
com::Ptr<Node> convert(const xmlNode* node, bool preserveWhiteSpace) {
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        com::Ptr<Node> element = Node::create(NodeType::Element, qualifiedName(node->name, node->ns));
        // libxml2 keeps namespace declarations apart from the attributes; they are put back as
        // xmlns attributes, ahead of the others.
        for (const xmlNs* ns = node->nsDef; ns; ns = ns->next)
            element->appendParsedAttribute(ns->prefix ? QStringLiteral("xmlns:") + fromUtf8(ns->prefix) : QStringLiteral("xmlns"),
                                           fromUtf8(ns->href));
        for (const xmlAttr* a = node->properties; a; a = a->next) {
            // The value is a fresh allocation that the caller must free with xmlFree.
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            element->appendParsedAttribute(qualifiedName(a->name, a->ns), fromUtf8(value));
            xmlFree(value);
        }
        convertChildren(node->children, *element, preserveWhiteSpace);
        return element;
    }
    case XML_TEXT_NODE: {
        QString text = fromUtf8(node->content);
        // Only text that is blank throughout is dropped, such as the indentation between elements;
        // other text keeps its surrounding blanks.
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

// Recurses with convert, once per level of nesting. The depth is bounded by libxml2's own limit,
// which holds as long as XML_PARSE_HUGE stays out of kParseOptions.
void convertChildren(const xmlNode* first, Node& target, bool preserveWhiteSpace) {
    for (const xmlNode* child = first; child; child = child->next)
        if (com::Ptr<Node> converted = convert(child, preserveWhiteSpace))
            target.appendParsedChild(std::move(converted));
}

constexpr qint64 kBlock = 1 << 20;
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

// Line and column stay 0 where no position is known.
ParseError::Details failure(const QString& reason, int line = 0, int column = 0) {
    ParseError::Details outcome;
    outcome.errorCode = com::E_FAIL;
    outcome.reason = reason;
    outcome.line = line;
    outcome.linePosition = column;
    return outcome;
}

// What the parts read needs beside the refusal of document types.
struct PartsState : ParseState {
    QByteArray parentName;
    QByteArray elementName;
    const std::function<bool(Node&)>* each = nullptr;
    bool preserveWhiteSpace = false;
    bool ended = false;
    std::exception_ptr raised;
};

// The SAX end of an element: the tree is built as usual, and a finished part goes to its
// handler and out of the tree, with what its parent held before it.
void endElementInParts(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    // The default handler must run first: it closes the element, after which parser->node is the
    // parent and the finished element is the parent's last child.
    xmlSAX2EndElementNs(context, localName, prefix, uri);
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* state = static_cast<PartsState*>(parser->_private);
    xmlNodePtr parent = parser->node;
    // When the root ends there is no parent, so the root itself is never handed over.
    if (state->ended || !parent || !parent->last)
        return;
    const xmlNode* ended = parent->last;
    const auto named = [](const xmlNode* n, const QByteArray& name) {
        // An element in a namespace does not match, even if the namespace has no prefix.
        return n->type == XML_ELEMENT_NODE && !n->ns && name == reinterpret_cast<const char*>(n->name);
    };
    if (!named(ended, state->elementName) || !named(parent, state->parentName))
        return;
    try {
        if (const com::Ptr<Node> part = convert(ended, state->preserveWhiteSpace); part && !(*state->each)(*part))
            state->ended = true;
    } catch (...) {
        // An exception must not unwind through libxml2's C frames, so it is kept here and
        // parseFileInParts rethrows it.
        state->raised = std::current_exception();
        state->ended = true;
    }
    // Frees the part and also its earlier siblings, texts and comments included, so the parent
    // does not grow with the number of parts. What is freed here does not reach the target.
    while (xmlNodePtr child = parent->children) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
    if (state->ended)
        xmlStopParser(parser);
}

// The parts of a document read whole: the same hand-over on its tree.
void splitParsed(Node& node, const QString& parentName, const QString& elementName, const std::function<bool(Node&)>& each,
                 bool& ended) {
    const bool isParent = node.nodeType() == NodeType::Element && node.name() == parentName;
    // A copy, because removeChild changes the list being walked; it also keeps each child alive
    // while its handler runs.
    const std::vector<com::Ptr<Node>> children(node.children().begin(), node.children().end());
    for (const com::Ptr<Node>& child : children) {
        if (ended)
            return;
        if (isParent && child->nodeType() == NodeType::Element && child->name() == elementName) {
            // Taken out first, so the handler gets a node without a parent, as it does from
            // convert.
            node.removeChild(child);
            ended = !each(*child);
        } else {
            // Only children that are not parts are searched further; ended is shared by all
            // levels, so a stop unwinds the whole recursion.
            splitParsed(*child, parentName, elementName, each, ended);
        }
    }
}

// The first NUL of a block of one-byte code units, counting lines and columns across blocks.
struct NulScan {
    int line = 1;
    // Counted in bytes from the start of the file, like offset, so a line may begin in an earlier
    // block.
    qint64 lineStart = 0;
    qint64 offset = 0;

    std::optional<ParseError::Details> scan(const QByteArray& block) {
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (block[i] == '\n') {
                ++line;
                lineStart = offset + i + 1;
            } else if (block[i] == '\0') {
                // With a first block of 10 bytes whose last newline is at 7, the line starts at 8;
                // a NUL at index 1 of the second block is in column 10 + 1 - 8 + 1 = 4.
                return failure(QStringLiteral("Char 0x0 out of allowed range"), line, int(offset + i - lineStart + 1));
            }
        }
        offset += block.size();
        return std::nullopt;
    }
};

}  // namespace

// The target is touched only after every check has passed, so a failed parse adds nothing to it.
// With utf8 set, the encoding is given to libxml2 instead of being detected.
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
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()), nullptr, utf8 ? "UTF-8" : nullptr, kParseOptions), xmlFreeDoc);
    // Tested before the general failure, because the stopped parse would otherwise be reported as
    // malformed.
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
    // libxml2 does not keep the declaration as a node, so it is rebuilt from the bytes and must go
    // in before the other children.
    if (const std::optional<QString> declaration = declarationData(bytes))
        target.appendParsedChild(Node::create(NodeType::ProcessingInstruction, QStringLiteral("xml"), *declaration));
    convertChildren(doc->children, target, preserveWhiteSpace);
    return outcome;
}

ParseError::Details parseFileInParts(const QString& path, const QString& parentName, const QString& elementName,
                                     const std::function<bool(Node&)>& each, bool preserveWhiteSpace, Node& target) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("The system cannot open the file %1: %2").arg(path, file.errorString()));
    QByteArray block = file.read(kBlock);
    // NulScan counts single bytes and would take the zero bytes of wider units for NULs, so such a
    // file is read and parsed whole. Its parts are handed over only once the parse has succeeded.
    if (codeUnitsOf(block).width != 1) {
        block += file.readAll();
        ParseError::Details outcome = parseDocument(block, preserveWhiteSpace, target);
        bool ended = false;
        if (outcome.errorCode == 0)
            splitParsed(target, parentName, elementName, each, ended);
        return outcome;
    }
    // Read now, because the loop overwrites the first block.
    const std::optional<QString> declaration = declarationData(block);
    PartsState state;
    state.parentName = parentName.toUtf8();
    state.elementName = elementName.toUtf8();
    state.each = &each;
    state.preserveWhiteSpace = preserveWhiteSpace;
    xmlSAXHandler sax{};
    // Fills in the default tree-building handlers, so the replacements must follow it. The parser
    // copies the table when it is created, so they must also come before that.
    xmlSAXVersion(&sax, 2);
    sax.internalSubset = refuseDocumentType;
    sax.externalSubset = refuseDocumentType;
    sax.endElementNs = endElementInParts;
    sax.serror = ignoreError;
    sax.warning = nullptr;
    sax.error = nullptr;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
        xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr), xmlFreeParserCtxt);
    if (!parser)
        return failure(QStringLiteral("The parser could not be started."));
    parser->_private = &state;
    xmlCtxtUseOptions(parser.get(), kParseOptions);
    // Freeing the parser does not free its document, so the exits below call this first. Clearing
    // myDoc makes a second call harmless.
    const auto freeTree = [&] {
        if (parser->myDoc) {
            xmlFreeDoc(parser->myDoc);
            parser->myDoc = nullptr;
        }
    };
    NulScan nul;
    bool last = false;
    // Parts are handed over while the file is still being read, so an error further on comes after
    // earlier parts have reached the callback.
    while (!last && !state.ended && !state.documentTypeRefused) {
        if (const std::optional<ParseError::Details> found = nul.scan(block)) {
            freeTree();
            return *found;
        }
        // A file of 2.5 MiB goes in as three blocks, and only the third carries the end flag,
        // which makes libxml2 check that the document is complete.
        last = file.atEnd();
        xmlParseChunk(parser.get(), block.constData(), int(block.size()), last ? 1 : 0);
        if (!last)
            block = file.read(kBlock);
    }
    if (state.raised) {
        freeTree();
        std::rethrow_exception(state.raised);
    }
    if (state.documentTypeRefused) {
        freeTree();
        return failure(QStringLiteral("DTD is prohibited."), state.line);
    }
    // After an early stop by the callback the document is naturally incomplete, so it is not
    // judged.
    if (!state.ended && (!parser->myDoc || !parser->wellFormed)) {
        const xmlError& e = parser->lastError;
        // The end of the input inside an element, or before any: said as the whole-document
        // parse says it, at the end of the input.
        if (e.code == XML_ERR_DOCUMENT_END && parser->nameNr > 0 && parser->node) {
            // Built before freeTree, as the open element belongs to the tree.
            const QString reason =
                QStringLiteral("Premature end of data in tag %1 line %2").arg(fromUtf8(parser->node->name)).arg(parser->node->line);
            freeTree();
            // The position just past the last byte: "<a>\n<b>" has 7 bytes and its second line
            // starts at 4, which gives column 4.
            return failure(reason, nul.line, int(nul.offset - nul.lineStart + 1));
        }
        const bool noRoot = !parser->myDoc || !xmlDocGetRootElement(parser->myDoc);
        freeTree();
        // Without a root element no part can have been handed over, so parsing the file again from
        // its start repeats no call.
        if (noRoot && file.seek(0))
            return parseDocument(file.readAll(), preserveWhiteSpace, target);
        return failure(e.message ? QString::fromUtf8(e.message).trimmed() : QStringLiteral("The document is not well formed."), e.line,
                       e.int2);
    }
    if (declaration)
        target.appendParsedChild(Node::create(NodeType::ProcessingInstruction, QStringLiteral("xml"), *declaration));
    // The tree now holds what the hand-over left; after an early stop, that is the part read so
    // far.
    if (parser->myDoc)
        convertChildren(parser->myDoc->children, target, preserveWhiteSpace);
    freeTree();
    return {};
}

}  // namespace xml
