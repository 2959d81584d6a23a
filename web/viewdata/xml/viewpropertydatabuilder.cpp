/*
 * Turns a view property string into escaped XML text by parsing it and walking the resulting
 * settings recursively. getViewPropertiesData opens the stream, writes the top dictionary under
 * the key "root" and closes the stream again. buildEntry_ chooses the dictionary, collection or
 * scalar writer by type letter, and the two container writers come back to it for their entries.
 * They share one buffer and write in document order, so an element must be closed after its
 * children and before its next sibling. Each method that catches errors hands them to reportCaught
 * under its own name.
 */
#include "xml/viewpropertydatabuilder.h"

#include "service/ipos.h"
#include "outside/services.h"
#include "xml/stream.h"

#include "vlipos/vlipos.h"

#include "com/error.h"

namespace vlipos {

namespace {
// Ends with a dot because the method name is appended to it directly.
const QString kSource = QStringLiteral("VlIPOS.ViewPropertyDataBuilder.");

// An entry that must be an object: 424 otherwise.
Outside requireObject(const com::Variant& value) {
    if (!value.isObject())
        throw com::Error(com::kErrTypeMismatch);
    return Outside::of(value);
}
}  // namespace

QString ViewPropertyDataBuilder::getViewPropertiesData(IPOS* ipos, const QString& viewPropertyString) {
    try {
        // A string that does not parse gives no result: asking it for its settings raises 91.
        const Outside result = ipos->getVeltraTools__().object("ParseSettings", viewPropertyString);
        const Outside settings = result.object("Settings");
        // Absent settings give an empty string. An empty dictionary passes this test and still
        // yields a root element without children.
        if (!settings)
            return QString();
        const Outside buffer = createBuffer();
        if (!buffer)
            return QString();
        buffer.call("Reset");
        buffer.call("Reset", int32_t(0));
        writeStreamOpen(buffer);
        buildViewPropertyXMLFromDictionary_(ipos, settings, buffer, QStringLiteral("root"));
        writeStreamClose(buffer);
        // Escaping runs over the finished stream, so the markup written above is escaped along
        // with the values.
        return escapeXML(bufferText(buffer));
    } catch (...) {
        reportCaught(ipos, kSource + QStringLiteral("getViewPropertiesData"));
    }
}

// Containers are unwrapped to their Value before they are passed on. A scalar goes on whole,
// because its writer also needs TypeLetter and Attachment. A null entry writes nothing.
void ViewPropertyDataBuilder::buildEntry_(IPOS* ipos, const Outside& value, const Outside& buffer, const QString& key) {
    if (!value)
        return;
    // Lower case is for the choice only, so "D" and "d" both lead to the dictionary writer.
    const QString letter = value.get("TypeLetter").toString().toLower();
    if (letter == QStringLiteral("d"))
        buildViewPropertyXMLFromDictionary_(ipos, requireObject(value.get("Value")), buffer, key);
    else if (letter == QStringLiteral("c"))
        buildViewPropertyXMLFromCollection_(ipos, requireObject(value.get("Value")), buffer, key);
    else
        buildViewPropertyXMLFromViewPropertyObject_(ipos, value, buffer, key);
}

void ViewPropertyDataBuilder::buildViewPropertyXMLFromDictionary_(IPOS* ipos, const Outside& dictionary, const Outside& buffer,
                                                                  const QString& key) {
    try {
        if (!dictionary || !buffer)
            return;
        // Items and Keys are two parallel arrays, matched by index below: names[2] is the key of
        // values[2]. Both are fetched before the element is opened, so an error here leaves no
        // open element.
        const com::Variant items = dictionary.call("Items");
        const com::Variant keys = dictionary.call("Keys");
        writeObjOpen(buffer, QStringLiteral("d"), key, QString(), QString());
        const auto values = items.toArray().elements();
        const auto names = keys.toArray().elements();
        for (size_t i = 0; i < values.size(); ++i) {
            // Empty and Nothing are skipped before requireObject, which would raise on an Empty.
            // The index still advances, so later values keep their own keys.
            if (values[i].isEmpty() || values[i].isNothing())
                continue;
            buildEntry_(ipos, requireObject(values[i]), buffer, names[i].toString());
        }
        writeObjClose(buffer);
    } catch (...) {
        reportCaught(ipos, kSource + QStringLiteral("buildViewPropertyXMLFromDictionary_"));
    }
}

void ViewPropertyDataBuilder::buildViewPropertyXMLFromCollection_(IPOS* ipos, const Outside& collection, const Outside& buffer,
                                                                  const QString& key) {
    try {
        if (!collection || !buffer)
            return;
        writeObjOpen(buffer, QStringLiteral("c"), key, QString(), QString());
        const int32_t count = collection.get("Count").toLong();
        // Collections count from 1: with a Count of 3 the items 1, 2 and 3 are read.
        for (int32_t i = 1; i <= count; ++i) {
            const com::Variant item = collection.get("Item", i);
            if (item.isEmpty() || item.isNothing())
                continue;
            // Collection entries have no key, hence the empty string.
            buildEntry_(ipos, requireObject(item), buffer, QString());
        }
        writeObjClose(buffer);
    } catch (...) {
        reportCaught(ipos, kSource + QStringLiteral("buildViewPropertyXMLFromCollection_"));
    }
}

void ViewPropertyDataBuilder::buildViewPropertyXMLFromViewPropertyObject_(IPOS* ipos, const Outside& value, const Outside& buffer,
                                                                          const QString& key) {
    try {
        if (!value || !buffer)
            return;
        // The letter is kept as it came for the element, while the lower-case copy decides how the
        // value is shown: a "B" is treated as a boolean but written as "B".
        const QString letter = value.get("TypeLetter").toString();
        const QString lower = letter.toLower();
        QString display;
        // The display text is settled before writeObjOpen, so an unknown letter returns without
        // leaving a half-written element.
        if (lower == QStringLiteral("i") || lower == QStringLiteral("s") || lower == QStringLiteral("y") || lower == QStringLiteral("p"))
            display = value.get("Value").toString();
        else if (lower == QStringLiteral("b"))
            display = value.get("Value") == com::Variant(true) ? QStringLiteral("True") : QStringLiteral("False");
        else
            return;
        writeObjOpen(buffer, letter, key, QString(), display);
        // The attachment is written before the close and so becomes a child of this element. The
        // call is recursive, so an attachment with its own attachment nests one level deeper. An
        // attachment with a container letter writes nothing, as the scalar writer returns on it.
        const Outside attached = value.object("Attachment");
        if (attached)
            buildViewPropertyXMLFromViewPropertyObject_(ipos, attached, buffer, QString());
        writeObjClose(buffer);
    } catch (...) {
        reportCaught(ipos, kSource + QStringLiteral("buildViewPropertyXMLFromViewPropertyObject_"));
    }
}

}  // namespace vlipos
