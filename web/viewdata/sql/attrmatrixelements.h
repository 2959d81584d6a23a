#pragma once

#include "com/variant.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <vector>

namespace vlipos {

// The elements of the attribute-matrix stream written straight into text, exactly as the
// document object model serialises them: attributes in the order set, empty ones of an "obj"
// left out, values escaped by the serialiser's rule, an element without children as "<a/>".
class ElementText {
public:
    ElementText() { m_text.reserve(4096); }

    void openElement(const QString& tag);
    // An attribute of the element opened last, before its first child.
    void setAttribute(QStringView name, const QString& value);
    // An "obj" with type, key, guid and disp in this order (key, guid and disp only when not
    // empty); its children follow until closeElement.
    void openObj(const QString& type, const QString& key, const QString& guid, const QString& disp);
    void closeElement();
    // An "obj" without children.
    void obj(const QString& type, const QString& key, const QString& guid, const QString& disp);
    // An "nvp" with name and value, both always written.
    void nvp(const QString& name, const QString& value);
    // A finished element as a child of the open one.
    void append(const QString& element);
    // Room for this many more characters.
    void reserve(qsizetype more) { m_text.reserve(m_text.size() + more); }

    // The text written; every element must be closed.
    QString take();

private:
    void startChild();
    // "<tag" as the open element's next child.
    void openTag(QStringView open);
    // ` name="` is given whole; the value is escaped and the quote closed.
    void attribute(QStringView nameAndQuote, const QString& value);
    // The pieces one after the other, with one growth of the text.
    void appendPieces(std::initializer_list<QStringView> pieces);

    struct Open {
        QString tag;
        bool hasChildren = false;
    };
    QString m_text;
    std::vector<Open> m_open;
};

// A field's value as it is in text (a date in the general date format); Null and Empty give "".
QString plainText(const com::Variant& value);
// A field's text (empty for Null, trimmed) after cleanText.
QString readText(const com::Variant& value);

}  // namespace vlipos
