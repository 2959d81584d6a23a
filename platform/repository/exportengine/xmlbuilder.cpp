/*
 * Turns names and database values into the nodes of an export document. Writers call the xmlout
 * functions with literals, which are swapped for shared strings and passed on to XmlBuilder, and
 * the xmltext functions supply the values as text. Nodes are appended at once, so the order of the
 * calls is the order in the file.
 */
#include "repository/exportengine/xmlbuilder.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace repository {

// The declaration is added here so that it stands before the document element.
XmlBuilder::XmlBuilder() : m_document(xml::Document::withNodePool()) {
    m_document->appendNewChild(xml::NodeType::ProcessingInstruction, QStringLiteral("xml"), QStringLiteral("version=\"1.0\""));
}

// Each call appends another element to the document, so call it once per builder.
xml::Node& XmlBuilder::root(const QString& name) {
    return element(*m_document, name);
}

xml::Node& XmlBuilder::element(xml::Node& parent, const QString& name) {
    return parent.appendNewChild(xml::NodeType::Element, name);
}

void XmlBuilder::text(xml::Node& parent, const QString& name, const QString& text) {
    xml::Node& e = element(parent, name);
    // An empty value still leaves its element in the file, just without a text child.
    if (!text.isEmpty())
        e.appendNewChild(xml::NodeType::Text, {}, text);
}

void XmlBuilder::attribute(xml::Node& element, const QString& name, const QString& value) {
    element.appendParsedAttribute(name, value);
}

namespace xmlout {

namespace {

// The formats' few names, made once per thread and shared by every node that carries one.
const QString& fixedName(const char* name) {
    // One table per thread needs no lock. Entries are never removed, so it suits a small fixed set
    // of names, not names made from data.
    thread_local QHash<QByteArray, QString> names;
    // Wraps the characters without copying them, so a lookup that hits allocates no key.
    const auto found = names.constFind(QByteArray::fromRawData(name, qsizetype(qstrlen(name))));
    if (found != names.cend())
        return *found;
    // The key stored is a real copy and does not depend on the caller's buffer. Use the returned
    // reference at once: a later insertion may move the entries.
    return *names.insert(QByteArray(name), QString::fromLatin1(name));
}

}  // namespace

xml::Node& element(xml::Node& parent, const char* name) {
    return XmlBuilder::element(parent, fixedName(name));
}

void text(xml::Node& parent, const char* name, const QString& value) {
    XmlBuilder::text(parent, fixedName(name), value);
}

void attr(xml::Node& element, const char* name, const QString& value) {
    XmlBuilder::attribute(element, fixedName(name), value);
}

xml::Node& projectRoot(XmlBuilder& out, const QString& projectGuid, const char* name) {
    xml::Node& root = out.root(QString::fromLatin1(name));
    attr(root, "GUID", projectGuid);
    return root;
}

}  // namespace xmlout

namespace xmltext {

QString number(int32_t value) {
    // The small numbers most values are (flags, states, positions, tags) are made once and
    // shared: no text to allocate when the document is built, none to free when it goes.
    constexpr int32_t kShared = 1024;
    static const std::vector<QString> shared = [] {
        std::vector<QString> texts;
        texts.reserve(kShared);
        for (int32_t i = 0; i < kShared; ++i)
            texts.push_back(QString::number(i));
        return texts;
    }();
    // 1023 comes from the table; 1024 and -1 are formatted anew.
    return value >= 0 && value < kShared ? shared[size_t(value)] : QString::number(value);
}

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString dateTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QString of(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    // Handled before the general case, whose toString would give the ISO form with a "T" between
    // date and time.
    if (value.typeId() == QMetaType::QDateTime)
        return dateTime(value.toDateTime());
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
        return QString::number(d, 'g', 15);
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

}  // namespace xmltext
}  // namespace repository
