/*
 * Writes XML elements straight into one string, with a stack of the elements that are still open.
 * A start tag is left without its ">" until the first child arrives or the element is closed; this
 * lets attributes follow openElement and lets a childless element end in "/>". Whatever adds a
 * child must therefore go through startChild before it writes. Two helpers at the end turn field
 * values into text.
 */
#include "sql/attrmatrixelements.h"

#include "sql/sqlliterals.h"
#include "xml/cleantext.h"

#include "vb/conversions.h"
#include "xml/serializer.h"

#include <algorithm>

namespace vlipos {

// Only the first child closes the parent's start tag; hasChildren keeps later ones from adding a
// second ">". With nothing open, nothing is written, so a text may begin with any element.
void ElementText::startChild() {
    if (!m_open.empty() && !m_open.back().hasChildren) {
        m_open.back().hasChildren = true;
        m_text += u'>';
    }
}

void ElementText::openTag(QStringView open) {
    startChild();
    m_text += open;
}

void ElementText::appendPieces(std::initializer_list<QStringView> pieces) {
    qsizetype size = 0;
    for (const QStringView piece : pieces)
        size += piece.size();
    // The pieces must not point into m_text, because the resize may move its buffer.
    const qsizetype at = m_text.size();
    m_text.resize(at + size);
    QChar* out = m_text.data() + at;
    for (const QStringView piece : pieces)
        out = std::copy(piece.begin(), piece.end(), out);
}

void ElementText::attribute(QStringView nameAndQuote, const QString& value) {
    if (xml::isPlainAttributeValue(value)) {
        appendPieces({nameAndQuote, value, u"\""});
        return;
    }
    m_text += nameAndQuote;
    xml::appendAttributeValue(m_text, value);
    m_text += u'"';
}

void ElementText::openElement(const QString& tag) {
    startChild();
    m_text += u'<';
    m_text += tag;
    m_open.push_back({tag, false});
}

void ElementText::setAttribute(QStringView name, const QString& value) {
    m_text += u' ';
    m_text += name;
    m_text += u"=\"";
    xml::appendAttributeValue(m_text, value);
    m_text += u'"';
}

void ElementText::openObj(const QString& type, const QString& key, const QString& guid, const QString& disp) {
    openTag(u"<obj");
    attribute(u" type=\"", type);
    if (!key.isEmpty())
        attribute(u" key=\"", key);
    if (!guid.isEmpty())
        attribute(u" guid=\"", guid);
    if (!disp.isEmpty())
        attribute(u" disp=\"", disp);
    m_open.push_back({QStringLiteral("obj"), false});
}

void ElementText::closeElement() {
    // The entry is moved out before pop_back destroys it. An element must be open here, since
    // back() of an empty vector is undefined.
    const Open open = std::move(m_open.back());
    m_open.pop_back();
    if (!open.hasChildren) {
        m_text += u"/>";
        return;
    }
    m_text += u"</";
    m_text += open.tag;
    m_text += u'>';
}

void ElementText::obj(const QString& type, const QString& key, const QString& guid, const QString& disp) {
    openObj(type, key, guid, disp);
    closeElement();
}

void ElementText::nvp(const QString& name, const QString& value) {
    // Both values must be plain, because appendPieces copies them without escaping.
    if (xml::isPlainAttributeValue(name) && xml::isPlainAttributeValue(value)) {
        startChild();
        appendPieces({u"<nvp name=\"", name, u"\" value=\"", value, u"\"/>"});
        return;
    }
    openTag(u"<nvp");
    attribute(u" name=\"", name);
    attribute(u" value=\"", value);
    m_text += u"/>";
}

void ElementText::append(const QString& element) {
    // The element goes in unescaped, so it must already be well-formed XML.
    startChild();
    m_text += element;
}

QString ElementText::take() {
    return std::move(m_text);
}

QString plainText(const com::Variant& value) {
    if (value.isNull() || value.isEmpty())
        return QString();
    return vb::cStr(value);
}

QString readText(const com::Variant& value) {
    return cleanText(fieldValueAs(value, 8).toString());
}

}  // namespace vlipos
