/*
 * Reads and edits the XML that ties the parts of a package together: relationships parts and the
 * list of content types. relationsOf turns a relationships part into entries, which readRelations
 * reduces to a map and writeRelations turns back into XML. The content type functions change the
 * list inside the DocumentContent in place, and setContentType goes through removeContentType
 * first.
 */
#include "office/packageparts_p.h"

#include "office/xmlnodes_p.h"

#include <QDir>

namespace office {

// A missing part, or one that does not parse, gives an empty list, the same as a part without
// entries.
std::vector<Relation> relationsOf(const DocumentContent& content, const QString& relsPart) {
    std::vector<Relation> out;
    const Part* part = content.part(relsPart);
    const xml::Doc doc = part ? xml::parse(part->data) : nullptr;
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            out.push_back({xml::attribute(c, "Id"), xml::attribute(c, "Type"), xml::attribute(c, "Target"),
                           xml::attribute(c, "TargetMode") == QLatin1String("External")});
    }
    return out;
}

// When an id occurs twice, the later entry wins.
std::map<QString, QString> readRelations(const DocumentContent& content, const QString& relsPart) {
    std::map<QString, QString> out;
    for (const Relation& r : relationsOf(content, relsPart))
        out[r.id] = r.target;
    return out;
}

// With the folder "word", "../customXml/item1.xml" becomes "customXml/item1.xml". A target such as
// "/word/a.xml" counts from the package root and only loses its slash.
QString partPath(const QString& folder, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(folder + QLatin1Char('/') + target);
}

QByteArray rootStartTag(const QByteArray& part) {
    qsizetype at = 0;
    for (;;) {
        at = part.indexOf('<', at);
        if (at < 0)
            return {};
        const char next = at + 1 < part.size() ? part[at + 1] : 0;
        if (next != '?' && next != '!')
            break;
        // Steps past the "<" of a declaration or comment; without this indexOf would find the same
        // one again and the loop would not end.
        ++at;
    }
    const qsizetype end = part.indexOf('>', at);
    return end < 0 ? QByteArray() : part.mid(at, end - at + 1);
}

namespace {
// Double quotes are escaped too but single quotes are not, so the result belongs between double
// quotes, as it is used below.
QByteArray escape(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}
}  // namespace

QByteArray writeRelations(const std::vector<Relation>& relations) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const Relation& r : relations) {
        out += "<Relationship Id=\"" + escape(r.id) + "\" Type=\"" + escape(r.type) + "\" Target=\"" + escape(r.target) +
               "\"" + (r.external ? " TargetMode=\"External\"" : "") + "/>";
    }
    return out + "</Relationships>";
}

void setContentType(DocumentContent& content, const QString& part, const QString& type) {
    // Dropped first so that the part does not end up with two Overrides when it already had a
    // type.
    removeContentType(content, part);
    Part& types = content.partForWriting(QStringLiteral("[Content_Types].xml"));
    const QByteArray entry = "<Override PartName=\"/" + escape(part) + "\" ContentType=\"" + escape(type) + "\"/>";
    types.data.replace("</Types>", entry + "</Types>");
}

void removeContentType(DocumentContent& content, const QString& part) {
    Part& types = content.partForWriting(QStringLiteral("[Content_Types].xml"));
    const xml::Doc doc = xml::parse(types.data);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    bool changed = false;
    for (xmlNode* c = root ? root->children : nullptr; c;) {
        // Taken before the node may be freed, since c->next cannot be read afterwards.
        xmlNode* next = c->next;
        if (xml::is(c, "Override", nullptr) && xml::attribute(c, "PartName") == QLatin1Char('/') + part) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
            changed = true;
        }
        c = next;
    }
    // Without a match the list keeps its bytes exactly as they were.
    if (changed)
        types.data = xml::serialize(doc.get());
}

}  // namespace office
