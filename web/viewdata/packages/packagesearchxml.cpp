/*
 * Turns a package search answer, an array with fields in its first dimension and found elements in
 * its second, into stream text. writePackageSearchXML drives the other functions over one shared
 * buffer: header, opening tag, one element per hit, closing tag, end of stream. Markup goes into
 * the buffer as placeholders, and a single escapeXML pass over the finished text turns them into
 * characters.
 */
#include "packages/packagesearchxml.h"

#include "builder/modmain.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "packages/packagebuilderdata.h"
#include "packages/packagemarkup.h"
#include "xml/stream.h"

#include "com/safearray.h"

namespace vlipos {

using namespace packagemarkup;

namespace {
const QString kElements = QStringLiteral("Elements");

// Null and Empty cells both read as an empty text, so callers need no check of their own.
QString fieldText(const com::SafeArray& answer, int32_t field, int32_t element) {
    const com::Variant& value = answer.cell(field, element);
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

}  // namespace

void writeSearchHeader(const Outside& buffer) {
    // Built once and reused. It leaves vlipos_stream open, so writeStreamClose has to follow. The
    // attributes declared with an empty default are the ones an element may omit.
    static const QString header = placeholders(QStringLiteral(
        "<?xml version=\"1.0\"?> <!DOCTYPE vlipos_stream [<!ELEMENT Elements ((Element* | Element*)*)><!ELEMENT Element (Element*)>"
        "<!ATTLIST Element Name CDATA #REQUIRED><!ATTLIST Element Key CDATA #REQUIRED><!ATTLIST Element ElementType CDATA \"\">"
        "<!ATTLIST Element Type CDATA \"\"><!ATTLIST Element Visibility CDATA \"\"><!ATTLIST Element isOffline CDATA \"\">"
        "<!ATTLIST Element PackageName CDATA \"\"><!ELEMENT vlipos_stream ANY>]><vlipos_stream>"));
    buffer.call("Append", header);
}

void writeElementsOpen(const Outside& buffer) {
    buffer.call("Append", startTag(kElements));
}

void writeElementsClose(const Outside& buffer) {
    buffer.call("Append", endTag(kElements));
}

void writeSearchElement(const QString& name, const QString& key, const QString& kind, const QString& packageName,
                        const Outside& buffer, const QString& viewType, const QString& offlineState, const QString& visibility) {
    // An element without a name is dropped silently, which is also how hits of an unknown kind
    // disappear.
    if (name.isEmpty())
        return;
    static const QString element = QStringLiteral("Element");
    // The kind decides which optional attributes are written. A text that is no number converts to
    // 0 and takes the default branch.
    switch (kind.toInt()) {
    case 4:
        buffer.call("Append", emptyElement(element, {{"Name", name}, {"Key", key}, {"ElementType", kind}, {"Type", viewType},
                                                     {"Visibility", visibility}, {"PackageName", packageName}}));
        break;
    case 2:
        buffer.call("Append", emptyElement(element, {{"Name", name}, {"Key", key}, {"ElementType", kind}, {"isOffline", offlineState},
                                                     {"PackageName", packageName}}));
        break;
    default:
        buffer.call("Append", emptyElement(element, {{"Name", name}, {"Key", key}, {"ElementType", kind}, {"PackageName", packageName}}));
    }
}

QString writePackageSearchXML(const PackageBuilderData& data, const com::Variant& answer) {
    try {
        const Outside buffer = createBuffer();
        writeSearchHeader(buffer);
        const com::SafeArray found = answer.toArray();
        // The dimension test comes first because the bounds are read right after it. An
        // undimensioned array or an Empty first cell counts as no hits, and the text then has no
        // Elements part at all.
        if (found.isDimensioned() && !found.get(found.lowerBound(1), found.lowerBound(2)).isEmpty()) {
            writeElementsOpen(buffer);
            for (int32_t i = found.lowerBound(2); i <= found.upperBound(2); ++i) {
                // Field 0 is the key, 1 the kind and 4 the package name, while 2, 3 and 5 depend
                // on the kind. With kind "2", field 2 is the name and 3 the offline state; with
                // kind "4", field 2 is the view type, 3 the name and 5 the visibility.
                const QString kind = fieldText(found, 1, i);
                QString name, packageName, viewType, offlineState, visibility;
                if (kind == u"1" || kind == u"8") {
                    name = fieldText(found, 3, i);
                } else if (kind == u"2") {
                    name = fieldText(found, 2, i);
                    offlineState = fieldText(found, 3, i);
                } else if (kind == u"4") {
                    viewType = fieldText(found, 2, i);
                    name = fieldText(found, 3, i);
                    visibility = fieldText(found, 5, i);
                }
                // For any other kind both name and package name stay empty, so writeSearchElement
                // writes nothing.
                if (kind == u"1" || kind == u"2" || kind == u"4" || kind == u"8")
                    packageName = fieldText(found, 4, i);
                writeSearchElement(name, fieldText(found, 0, i), kind, packageName, buffer, viewType, offlineState, visibility);
            }
            writeElementsClose(buffer);
        }
        writeStreamClose(buffer);
        return escapeXML(bufferText(buffer));
    } catch (...) {
        reportCaught(data.getIPOS(), QString());
    }
}

}  // namespace vlipos
