/*
 * Writes a node tree as XML text by recursion, appending to one string that is passed down through
 * all levels. Values go through append, which copies runs of ordinary characters in one go and
 * stops just at those needsEscape picks out; the Escape mode decides what is replaced there. Node
 * and attribute names are written as they stand, without escaping or checking.
 */
#include "xml/serializer.h"

#include "xml/node.h"

#include <algorithm>

namespace xml {

bool isXmlCharacter(char32_t c) {
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Works on single UTF-16 code units, so a letter beyond U+FFFF is refused: its two surrogates are
// not letters by themselves.
bool isXmlName(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_' || name[0] == u':'))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.'))
            return false;
    return true;
}

bool appendMarkupEscape(QString& out, char16_t c) {
    switch (c) {
    case u'&':
        out += u"&amp;";
        return true;
    case u'<':
        out += u"&lt;";
        return true;
    case u'>':
        out += u"&gt;";
        return true;
    default:
        return false;
    }
}

namespace {

enum class Escape { None, Text, Attribute };

// A quick filter: true means the character needs a closer look, not that it will change. U+E000,
// for example, answers true and is still written unchanged.
bool needsEscape(char16_t c, Escape escape) {
    if (c >= 0x20 && c < 0xD800)
        return escape != Escape::None && (c == u'&' || c == u'<' || c == u'>' || (escape == Escape::Attribute && c == u'"'));
    return true;  // controls, surrogates and the end of the range are looked at one by one
}

void append(QString& out, const QString& value, Escape escape) {
    const qsizetype n = value.size();
    const QChar* s = value.constData();
    qsizetype run = 0;  // start of the characters not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (!needsEscape(c, escape))
            continue;
        out.append(s + run, i - run);
        // The character at i now counts as handled, so the branches below must write it
        // themselves; those that just continue drop it.
        run = i + 1;
        // A valid pair is copied whole and its second half skipped. It needs no range check, since
        // pairs encode U+10000 to U+10FFFF, all allowed in XML. A low surrogate met further down
        // therefore has no partner.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
                out += s[i];
                out += s[++i];
                run = i + 1;
            }
            continue;  // a lone surrogate is dropped
        }
        if (QChar::isLowSurrogate(c) || !isXmlCharacter(c))
            continue;
        if (escape != Escape::None) {
            if (appendMarkupEscape(out, c))
                continue;
            // Parsers turn a literal CR into a line feed, so only a reference keeps it.
            if (c == u'\r') {
                out += u"&#13;";
                continue;
            }
            // A parser replaces a literal tab or line feed in an attribute value with a space. In
            // element text both survive, so there they fall through and are written as they are.
            if (escape == Escape::Attribute) {
                if (c == u'"') {
                    out += u"&quot;";
                    continue;
                }
                if (c == u'\n') {
                    out += u"&#10;";
                    continue;
                }
                if (c == u'\t') {
                    out += u"&#9;";
                    continue;
                }
            }
        }
        out += QChar(c);
    }
    // Copies what follows the last handled character. For "a<b" the loop writes "a" and "&lt;",
    // and this adds "b".
    out.append(s + run, n - run);
}

void appendCData(QString& out, const QString& value) {
    // "]]>" cannot stand inside a section: it is split over two. A parser reads a CR inside a
    // section as a line feed: the section ends before each CR, which is written as a
    // character reference, and a new one starts after it.
    QString body;
    // Has to come before the search for "]]>": dropping a forbidden character between "]]" and ">"
    // can bring the three together.
    append(body, value, Escape::None);
    body.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    const QStringList pieces = body.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out += u"&#13;";
        // Avoids empty sections beside a CR, so "\r" becomes just "&#13;". An empty value has a
        // single piece and still gets its section, which keeps the node in the output.
        if (pieces[i].isEmpty() && pieces.size() > 1)
            continue;
        out += u"<![CDATA[";
        out += pieces[i];
        out += u"]]>";
    }
}

}  // namespace

void appendAttributeValue(QString& out, const QString& value) {
    append(out, value, Escape::Attribute);
}

// Shares the filter with append, so the two stay in step. It may answer false for a value that
// would be written unchanged, which costs the caller just the slower pass.
bool isPlainAttributeValue(QStringView value) {
    return std::none_of(value.begin(), value.end(), [](QChar c) { return needsEscape(c.unicode(), Escape::Attribute); });
}

void serialize(const Node& node, QString& out) {
    switch (node.nodeType()) {
    case NodeType::Document:
        for (const com::Ptr<Node>& child : node.children())
            serialize(*child, out);
        return;
    case NodeType::Element:
        out += u'<';
        out += node.name();
        for (const com::Ptr<Node>& attribute : node.attributeNodes()) {
            out += u' ';
            out += attribute->name();
            out += u"=\"";
            append(out, attribute->value(), Escape::Attribute);
            out += u'"';
        }
        // Depends on the child list, not on the text: an element holding one empty text child is
        // written as "<a></a>".
        if (node.children().empty()) {
            out += u"/>";
            return;
        }
        out += u'>';
        for (const com::Ptr<Node>& child : node.children())
            serialize(*child, out);
        out += u"</";
        out += node.name();
        out += u'>';
        return;
    case NodeType::Attribute:
        // An attribute serialised by itself gives just its value, without name or quotes, so text
        // escaping applies and a quotation mark stays as it is.
        append(out, node.value(), Escape::Text);
        return;
    case NodeType::Text:
        append(out, node.value(), Escape::Text);
        return;
    case NodeType::CData:
        appendCData(out, node.value());
        return;
    case NodeType::Comment:
        out += u"<!--";
        append(out, node.value(), Escape::None);
        out += u"-->";
        return;
    case NodeType::ProcessingInstruction:
        out += u"<?";
        out += node.name();
        if (!node.value().isEmpty()) {
            out += u' ';
            append(out, node.value(), Escape::None);
        }
        out += u"?>";
        // The line break follows a declaration directly under a document; one serialised without
        // such a parent ends at "?>".
        if (node.name() == u"xml" && node.parent() && node.parent()->nodeType() == NodeType::Document)
            out += u"\r\n";
        return;
    }
}

QString serialize(const Node& node) {
    QString out;
    serialize(node, out);
    return out;
}

QByteArray serializeUtf8(const Node& node) { return serialize(node).toUtf8(); }

}  // namespace xml
