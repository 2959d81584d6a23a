#pragma once

#include "xml/stream.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace vlipos {

// Markup of the package texts, written with the placeholders the final pass turns into
// characters; values go in as stream values (streamValue) and are escaped by that pass.
namespace packagemarkup {

inline const QString kLt = QStringLiteral("@@lt;");
inline const QString kGt = QStringLiteral("@@gt;");
inline const QString kQuot = QStringLiteral("@@quot;");

// "@@lt;Name" followed by ` name=@@quot;value@@quot;` per attribute, in the order given.
inline QString openTag(const QString& element, std::initializer_list<std::pair<const char*, QString>> attributes) {
    QString text = kLt + element;
    for (const auto& [name, value] : attributes) {
        text += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + kQuot;
        appendStreamValue(text, value);
        text += kQuot;
    }
    return text;
}

// The same as an empty element: " /@@gt; " after the attributes.
inline QString emptyElement(const QString& element, std::initializer_list<std::pair<const char*, QString>> attributes) {
    return openTag(element, attributes) + QStringLiteral(" /") + kGt + QLatin1Char(' ');
}

inline QString startTag(const QString& element) {
    return kLt + element + kGt;
}

inline QString endTag(const QString& element) {
    return kLt + QLatin1Char('/') + element + kGt;
}

// A text written with its markup characters (< > ") as the same text in placeholders.
inline QString placeholders(QString text) {
    text.replace(QLatin1Char('<'), kLt);
    text.replace(QLatin1Char('>'), kGt);
    text.replace(QLatin1Char('"'), kQuot);
    return text;
}

}  // namespace packagemarkup

}  // namespace vlipos
