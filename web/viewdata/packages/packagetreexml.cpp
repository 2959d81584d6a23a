/*
 * Builds the escaped XML text of one package's tree by appending pieces to a buffer object and
 * reading the whole back at the end. writePackageTreeXML sets the order: declaration and DTD, the
 * parent package's open tag, four sections, the parent's close tag, the stream's close tag. A
 * section pairs a dictionary of records with a second dictionary that gives their order, and hands
 * the records it finds to the writer of its kind. The order of the calls is the nesting of the
 * XML, so moving one changes the document's structure.
 */
#include "packages/packagetreexml.h"

#include "service/ipos.h"
#include "outside/services.h"
#include "packages/packagebuilderdata.h"
#include "packages/packageelemdata.h"
#include "packages/packagemarkup.h"
#include "xml/stream.h"

#include "com/safearray.h"

namespace vlipos {

using namespace packagemarkup;

namespace {
const QString kParentPackage = QStringLiteral("ParentPackage");

void append(const Outside& buffer, const QString& text) {
    buffer.call("Append", text);
}

// One kind's section: open tag, the records in key-list order, close tag; nothing for an empty list.
void writeSection(const Outside& buffer, const com::Ptr<scripting::Dictionary>& list, const com::Ptr<scripting::Dictionary>& keyList,
                  const QString& section, void (*writeRecord)(const Outside&, const PackageElemData&)) {
    // The list decides whether the section exists, not the number of elements written. A list of
    // two packages that both lack a name, or a list without a key list, still gives an open and a
    // close tag with nothing between them.
    if (!list || list->count() == 0)
        return;
    append(buffer, startTag(section));
    if (keyList) {
        // The order comes from the items of the key list, not from its own keys: the text of an
        // item is the key looked up in the list.
        const com::SafeArray keys = keyList->items();
        for (const com::Variant& key : keys.values()) {
            const QString text = key.toString();
            // The key list may name more than the list holds, and such keys are passed over. In
            // the other direction, a record whose key is missing from the key list is not written.
            if (!list->exists(text))
                continue;
            if (const auto record = packageElemDataOf(list->item(text)))
                writeRecord(buffer, *record);
        }
    }
    append(buffer, endTag(section));
}

}  // namespace

void writeHeader(const Outside& buffer) {
    // Made on the first call and kept for later ones. The text ends with the open tag of
    // vlipos_stream, so whoever writes the header must also write the stream's close.
    static const QString header = placeholders(QStringLiteral(
        "<?xml version=\"1.0\"?> <!DOCTYPE vlipos_stream ["
        "<!ELEMENT ParentPackage ANY><!ATTLIST ParentPackage Name CDATA #REQUIRED><!ATTLIST ParentPackage Description CDATA \"\">"
        "<!ATTLIST ParentPackage Count CDATA \"\"><!ATTLIST ParentPackage Key CDATA \"\">"
        "<!ELEMENT Packages ((Packages* | Package*)*)><!ELEMENT Package ((ParentPackage* | Package*)*)>"
        "<!ATTLIST Package Name CDATA #REQUIRED><!ATTLIST Package Count CDATA #REQUIRED><!ATTLIST Package Description CDATA #REQUIRED>"
        "<!ATTLIST Package Key CDATA \"\">"
        "<!ELEMENT Documents ((Documents* | Document*)*)><!ELEMENT Document ((ParentPackage* | Document*)*)>"
        "<!ATTLIST Document Name CDATA #REQUIRED><!ATTLIST Document Key CDATA \"\"><!ATTLIST Document Description CDATA \"\">"
        "<!ATTLIST Document isOffline CDATA \"\"><!ATTLIST Document isDocEdit CDATA \"\">"
        "<!ELEMENT Views ((Views* | View*)*)><!ELEMENT View ((ParentPackage* | View*)*)>"
        "<!ATTLIST View Name CDATA #REQUIRED><!ATTLIST View Description CDATA \"\"><!ATTLIST View Type CDATA \"\">"
        "<!ATTLIST View Visibility CDATA \"\"><!ATTLIST View Key CDATA \"\">"
        "<!ELEMENT Requirements ((Requirements* | Requirement*)*)><!ELEMENT Requirement ((ParentPackage* | View*)*)>"
        "<!ATTLIST Requirement Name CDATA #REQUIRED><!ATTLIST Requirement Tag CDATA \"\"><!ATTLIST Requirement FullName CDATA \"\">"
        "<!ATTLIST Requirement FullText CDATA \"\"><!ATTLIST Requirement HasChildren CDATA \"\"><!ATTLIST Requirement Key CDATA \"\">"
        "<!ELEMENT vlipos_stream ((ParentPackage* | Package*)*)>]><vlipos_stream>"));
    append(buffer, header);
}

void writeParentPackage(const Outside& buffer, const QString& name, const QString& description, const QString& count,
                        const QString& key) {
    // Without a name the sections stand directly in the stream. writeParentPackageEnd tests the
    // same name, so both must be given the same value or the tags no longer pair.
    if (name.isEmpty())
        return;
    append(buffer, openTag(kParentPackage, {{"Name", name}, {"Description", description}, {"Count", count}, {"Key", key}}) + kGt +
                       QLatin1Char(' '));
}

void writeParentPackageEnd(const Outside& buffer, const QString& name) {
    if (!name.isEmpty())
        append(buffer, endTag(kParentPackage) + QLatin1Char(' '));
}


void writePackage(const Outside& buffer, const PackageElemData& r) {
    // A nameless record is dropped without an error, so a section can hold fewer elements than its
    // list has entries.
    if (!r.getName().isEmpty())
        append(buffer, emptyElement(QStringLiteral("Package"), {{"Name", r.getName()}, {"Description", r.getDescription()},
                                                                 {"Count", r.getCount()}, {"Key", r.getKey()}}));
}

void writeDocument(const Outside& buffer, const PackageElemData& r) {
    if (!r.getName().isEmpty())
        append(buffer, emptyElement(QStringLiteral("Document"), {{"Name", r.getName()}, {"Description", r.getDescription()},
                                                                  {"Key", r.getKey()}, {"isOffline", r.getIsOffline()},
                                                                  {"isDocEdit", r.getIsDocEdit()}}));
}

void writeView(const Outside& buffer, const PackageElemData& r) {
    if (!r.getName().isEmpty())
        append(buffer, emptyElement(QStringLiteral("View"), {{"Name", r.getName()}, {"Description", r.getDescription()},
                                                              {"Type", r.getType()}, {"Visibility", r.getVisibility()},
                                                              {"Key", r.getKey()}}));
}

void writeRequirement(const Outside& buffer, const PackageElemData& r) {
    append(buffer, emptyElement(QStringLiteral("Requirement"), {{"Name", r.getName()}, {"FullName", r.getFullName()},
                                                                 {"FullText", r.getFullText()}, {"Tag", r.getTag()},
                                                                 {"HasChildren", r.getHasChildren()}, {"Key", r.getKey()},
                                                                 {"hasRichText", r.getHasRichText()}}));
}

QString writePackageTreeXML(const PackageBuilderData& data, const QString& name, const QString& description, const QString& count,
                            const QString& key) {
    try {
        // A new buffer for each call, so no text is carried over from an earlier one.
        const Outside buffer = createBuffer();
        writeHeader(buffer);
        writeParentPackage(buffer, name, description, count, key);
        writeSection(buffer, data.getDictPackagesList(), data.getDictPackagesBaseKeyList(), QStringLiteral("Packages"), writePackage);
        writeSection(buffer, data.getDictDocsList(), data.getDictDocsBaseKeyList(), QStringLiteral("Documents"), writeDocument);
        writeSection(buffer, data.getDictViewsList(), data.getDictViewsBaseKeyList(), QStringLiteral("Views"), writeView);
        writeSection(buffer, data.getDictReqsList(), data.getDictReqsBaseKeyList(), QStringLiteral("Requirements"), writeRequirement);
        writeParentPackageEnd(buffer, name);
        writeStreamClose(buffer);
        // Escaping is applied once, here, to the finished text; none of the writers above calls
        // it.
        return escapeXML(bufferText(buffer));
    } catch (...) {
        // No return follows, although the function must give a QString, so reportCaught has to
        // leave by an exception and the caller sees an error, not a partial text.
        reportCaught(data.getIPOS(), QString());
    }
}

}  // namespace vlipos
