/*
 * Runs a document through QXmlStreamReader and flattens it into string lists that a test can
 * compare, either whole elements or one attribute's values.
 */
#include "testing/streamreading.h"

#include <QXmlStreamReader>

namespace vlipos::testing {

QStringList documentElements(const QString& document) {
    QXmlStreamReader reader(document);
    QStringList found;
    while (!reader.atEnd()) {
        // A parse error gives an Invalid token and makes atEnd true, so the loop ends and the
        // error is added after it.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString element = reader.name().toString();
        for (const QXmlStreamAttribute& a : reader.attributes())
            element += QLatin1Char(' ') + a.name().toString() + QStringLiteral("=\"") + a.value().toString() + QLatin1Char('"');
        found << element;
    }
    if (reader.hasError())
        found << QStringLiteral("error: ") + reader.errorString();
    return found;
}

QStringList attributeValues(const QString& document, const QString& element, const QString& attribute) {
    QXmlStreamReader reader(document);
    QStringList found;
    while (!reader.atEnd()) {
        // An element without the attribute adds an empty text, so positions still match the
        // elements.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            found << reader.attributes().value(attribute).toString();
    }
    return found;
}

}  // namespace vlipos::testing
