/*
 * Turns a DocumentContent back into the bytes of a DOCX package and saves them to a path.
 * docxPackage has walkBody drive DocxBody, which builds the body's XML from the model; it then
 * renews relations, project items, settings, custom properties and the main content type among the
 * parts, and zips them. These steps change the content passed in, while parts that none of them
 * touches go out as they are held. writeDocx asks for the finished bytes before it opens the
 * target, so a failure while packing leaves the file alone.
 */
#include "office/docxwriter.h"

#include "office/bodywalker_p.h"
#include "office/packageparts_p.h"
#include "office/runproperties_p.h"
#include "office/worderrors.h"
#include "office/xmlnodes_p.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <array>
#include <cstring>
#include <map>

namespace office {

namespace {

// The main part's content type tells a macro-enabled document from a plain one; docxPackage picks
// it by the format asked for.
constexpr char kMainType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr char kMacroMainType[] = "application/vnd.ms-word.document.macroEnabled.main+xml";
constexpr char kHyperlinkRelation[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
constexpr char kTemplateRelation[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/attachedTemplate";
constexpr char kCustomRelation[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
constexpr char kCustomType[] = "application/vnd.openxmlformats-officedocument.custom-properties+xml";

QByteArray escapeText(QStringView text) {
    QByteArray out;
    out.reserve(text.size() + 8);
    qsizetype from = 0;
    // Copies the stretch before to and skips the character at to, which is replaced by an entity
    // or left out. For a<b the flush at 1 writes a, the entity follows, and the last flush at 3
    // writes b.
    auto flush = [&](qsizetype to) {
        if (to > from)
            out += text.mid(from, to - from).toUtf8();
        from = to + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const char* entity = u == '&' ? "&amp;" : u == '<' ? "&lt;" : u == '>' ? "&gt;" : u == '"' ? "&quot;" : nullptr;
        if (entity) {
            flush(i);
            out += entity;
        } else if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            flush(i);  // not allowed in XML
        }
    }
    flush(text.size());
    return out;
}

// A switch argument in a field code: quoted, inner quotes as \".
QString quotedArgument(QString text) {
    // The text say "hi" comes out as "say \"hi\"", which readHyperlinkCode turns back.
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A hyperlink's code is built from its parts, so a changed address or tip takes effect and the
// stored code is not used. The address is written even when empty: a link within the document
// starts with HYPERLINK "" \l.
QString fieldCode(const Field& f) {
    if (!f.hyperlink)
        return f.code;
    QString code = QStringLiteral("HYPERLINK ") + quotedArgument(f.address);
    if (!f.subAddress.isEmpty())
        code += QStringLiteral(" \\l ") + quotedArgument(f.subAddress);
    if (!f.screenTip.isEmpty())
        code += QStringLiteral(" \\o ") + quotedArgument(f.screenTip);
    if (!f.target.isEmpty())
        code += QStringLiteral(" \\t ") + quotedArgument(f.target);
    return code;
}

// The paragraph's properties with the mark's run properties as they are now.
QByteArray paragraphProperties(const CharFormat& mark, const DocumentModel& model) {
    // Finds the stored rPr, empty or full, which is cut out to make room for the mark's present
    // run properties. The match is not greedy, so it stops at the first end tag, and it may span
    // line breaks.
    static const QRegularExpression rPr(QStringLiteral("<w:rPr/>|<w:rPr>.*?</w:rPr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QString pPr = QString::fromUtf8(model.paragraphProperties(mark.paragraphProperties).xml);
    CharFormat markFormat = mark;
    markFormat.paragraphProperties = 0;
    const QString runProps = QString::fromUtf8(writeRunProperties(markFormat, model));
    if (pPr.isEmpty())
        return runProps.isEmpty() ? QByteArray() : ("<w:pPr>" + runProps + "</w:pPr>").toUtf8();
    // An empty element has no end tag to insert before, so it is first opened up into a start and
    // an end tag.
    if (pPr.endsWith(QLatin1String("/>")))
        pPr = pPr.left(pPr.size() - 2) + QStringLiteral("></w:pPr>");
    pPr.remove(rPr);
    // The schema wants rPr before sectPr and sectPr before pPrChange, so the later test wins:
    // sectPr, else pPrChange, else the end tag. Offsets are looked up after the removal, which
    // shifts them. lastIndexOf passes over a pPr nested in pPrChange.
    const qsizetype sect = pPr.indexOf(QLatin1String("<w:sectPr"));
    const qsizetype change = pPr.indexOf(QLatin1String("<w:pPrChange"));
    qsizetype at = pPr.lastIndexOf(QLatin1String("</w:pPr>"));
    if (change >= 0)
        at = change;
    if (sect >= 0)
        at = sect;
    pPr.insert(at, runProps);
    return pPr.toUtf8();
}

// Takes the events of walkBody in document order and writes each as XML onto out. It does not
// track open elements, so start and end events must come in matching pairs.
class DocxBody final : public BodyEvents {
public:
    explicit DocxBody(const DocumentModel& model) : m_model(model) {}
    QByteArray out;

    void blockAnchor(const Anchor& a) override { out += a.xml; }
    void beginParagraph(const CharFormat& mark) override { out += "<w:p>" + paragraphProperties(mark, m_model); }
    void endParagraph() override { out += "</w:p>"; }
    void beginTable(const Table& t) override {
        out += "<w:tbl>" + t.properties;
        // The format requires a grid in a table, so one stored without it gets an empty grid.
        if (!t.properties.contains("tblGrid"))
            out += "<w:tblGrid/>";
    }
    // rowProperties runs parallel to the rows, as readTable fills it: one entry, perhaps empty,
    // for each row kept.
    void beginRow(const Table& t, size_t row) override { out += "<w:tr>" + t.rowProperties[row]; }
    void beginCell(const TableCell& cell) override { out += "<w:tc>" + cell.properties; }
    void endCell() override { out += "</w:tc>"; }
    void endRow() override { out += "</w:tr>"; }
    void endTable() override { out += "</w:tbl>"; }
    void bookmarkStart(const Bookmark& b) override {
        // Bookmarks are numbered afresh: the first gets 0, the second 1. The size must be read
        // before the next line, which adds the entry.
        const int32_t id = int32_t(m_bookmarkIds.size());
        m_bookmarkIds[b.id] = id;
        out += "<w:bookmarkStart w:id=\"" + QByteArray::number(id) + "\" w:name=\"" + escapeText(b.name) + "\"/>";
    }
    void bookmarkEnd(const Bookmark& b) override {
        out += "<w:bookmarkEnd w:id=\"" + QByteArray::number(m_bookmarkIds[b.id]) + "\"/>";
    }
    // Fields go out in the long form of begin, code, separate and end, even those read from
    // fldSimple or hyperlink elements. The result's runs follow this call, and fieldEnd closes the
    // field.
    void fieldStart(const Field& f) override {
        out += QByteArray("<w:r><w:fldChar w:fldCharType=\"begin\"") + (f.locked ? " w:fldLock=\"true\"" : "") +
               "/></w:r><w:r><w:instrText xml:space=\"preserve\"> " + escapeText(fieldCode(f)) +
               " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    }
    void fieldEnd(const Field&) override { out += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"; }
    void inlineAnchor(const Anchor& a) override { out += a.xml; }
    // Writes one run, cut at control characters: a, tab and b give a text element, a tab element
    // and another text element. This undoes what readRun does to tabs, breaks and hyphens.
    void text(QStringView text, const CharFormat& format) override {
        out += "<w:r>" + writeRunProperties(format, m_model);
        qsizetype from = 0;
        auto flush = [&](qsizetype to) {
            if (to > from)
                out += "<w:t xml:space=\"preserve\">" + escapeText(text.mid(from, to - from)) + "</w:t>";
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // These must be replaced before escapeText sees them, as it drops 11, 12, 30 and 31.
            const char* special = c == '\t' ? "<w:tab/>"
                                  : (c == 11 || c == '\n') ? "<w:br/>"
                                  : c == 12                ? "<w:br w:type=\"page\"/>"
                                  : c == 30                ? "<w:noBreakHyphen/>"
                                  : c == 31                ? "<w:softHyphen/>"
                                                           : nullptr;
            if (!special)
                continue;
            flush(i);
            out += special;
            from = i + 1;
        }
        flush(text.size());
        out += "</w:r>";
    }

private:
    const DocumentModel& m_model;
    std::map<uint64_t, int32_t> m_bookmarkIds;
};

// The order of the settings' children, as far as it places ours.
constexpr std::array<const char*, 95> kSettingsOrder = {
    "writeProtection", "view", "zoom", "removePersonalInformation", "removeDateAndTime", "doNotDisplayPageBoundaries",
    "displayBackgroundShape", "printPostScriptOverText", "printFractionalCharacterWidth", "printFormsData",
    "embedTrueTypeFonts", "embedSystemFonts", "saveSubsetFonts", "saveFormsData", "mirrorMargins",
    "alignBordersAndEdges", "bordersDoNotSurroundHeader", "bordersDoNotSurroundFooter", "gutterAtTop",
    "hideSpellingErrors", "hideGrammaticalErrors", "activeWritingStyle", "proofState", "formsDesign",
    "attachedTemplate", "linkStyles", "stylePaneFormatFilter", "stylePaneSortMethod", "documentType", "mailMerge",
    "revisionView", "trackRevisions", "doNotTrackMoves", "doNotTrackFormatting", "documentProtection",
    "autoFormatOverride", "styleLockTheme", "styleLockQFSet", "defaultTabStop", "autoHyphenation",
    "consecutiveHyphenLimit", "hyphenationZone", "doNotHyphenateCaps", "showEnvelope", "summaryLength",
    "clickAndTypeStyle", "defaultTableStyle", "evenAndOddHeaders", "bookFoldRevPrinting", "bookFoldPrinting",
    "bookFoldPrintingSheets", "drawingGridHorizontalSpacing", "drawingGridVerticalSpacing",
    "displayHorizontalDrawingGridEvery", "displayVerticalDrawingGridEvery", "doNotUseMarginsForDrawingGridOrigin",
    "drawingGridHorizontalOrigin", "drawingGridVerticalOrigin", "doNotShadeFormData", "noPunctuationKerning",
    "characterSpacingControl", "printTwoOnOne", "strictFirstAndLastChars", "noLineBreaksAfter", "noLineBreaksBefore",
    "savePreviewPicture", "doNotValidateAgainstSchema", "saveInvalidXml", "ignoreMixedContent",
    "alwaysShowPlaceholderText", "doNotDemarcateInvalidXml", "saveXmlDataOnly", "useXSLTWhenSaving",
    "saveThroughXslt", "showXMLTags", "alwaysMergeEmptyNamespace", "updateFields", "hdrShapeDefaults", "footnotePr",
    "endnotePr", "compat", "docVars", "rsids", "mathPr", "attachedSchema", "themeFontLang", "clrSchemeMapping",
    "doNotIncludeSubdocsInStats", "doNotAutoCompressPictures", "forceUpgrade", "captions", "readModeInkLockDown",
    "smartTagType", "schemaLibrary", "shapeDefaults"};

int settingsOrder(const xmlNode* node) {
    for (size_t i = 0; i < kSettingsOrder.size(); ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(node->name), kSettingsOrder[i]) == 0)
            return int(i);
    }
    return -1;
}

// Puts node before the first sibling that ranks after it, else at the end. For trackRevisions at
// rank 31, zoom (2) is passed and defaultTabStop (38) ends the search. Siblings missing from the
// list rank -1 and are passed over.
void insertInOrder(xmlNode* root, xmlNode* node) {
    const int order = settingsOrder(node);
    for (xmlNode* c = root->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && settingsOrder(c) > order) {
            xmlAddPrevSibling(c, node);
            return;
        }
    }
    xmlAddChild(root, node);
}

const xmlChar* u(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Edits the existing settings so that the others survive: the three elements that the content
// controls are removed, then added again from its present values.
void writeSettings(DocumentContent& content) {
    Part& part = content.partForWriting(QStringLiteral("word/settings.xml"));
    if (part.data.isEmpty())
        part.data = DocumentContent::blank().part(QStringLiteral("word/settings.xml"))->data;
    const xml::Doc doc = xml::parse(part.data);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return;
    xmlNs* w = xmlSearchNsByHref(doc.get(), root, u(xml::kW));
    xmlNs* r = xmlSearchNsByHref(doc.get(), root, u(xml::kR));
    // The template's id attribute needs this namespace, which a settings part may not declare.
    if (!r)
        r = xmlNewNs(root, u(xml::kR), u("r"));
    for (xmlNode* c = root->children; c;) {
        // Taken first, because c is gone once it is freed.
        xmlNode* next = c->next;
        if (xml::is(c, "trackRevisions") || xml::is(c, "docVars") || xml::is(c, "attachedTemplate")) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
    std::vector<Relation> relations = relationsOf(content, QStringLiteral("word/_rels/settings.xml.rels"));
    // The old template link goes here and comes back below only if a template is set, so its fixed
    // id is not used twice.
    std::erase_if(relations, [](const Relation& rel) { return rel.type == QLatin1String(kTemplateRelation); });
    if (content.trackRevisions)
        insertInOrder(root, xmlNewNode(w, u("trackRevisions")));
    if (!content.attachedTemplate.isEmpty()) {
        xmlNode* t = xmlNewNode(w, u("attachedTemplate"));
        xmlNewNsProp(t, r, u("id"), u("rIdVlTemplate"));
        insertInOrder(root, t);
        relations.push_back({QStringLiteral("rIdVlTemplate"), QLatin1String(kTemplateRelation), content.attachedTemplate, true});
    }
    if (!content.variables.empty()) {
        xmlNode* vars = xmlNewNode(w, u("docVars"));
        for (const DocumentVariable& v : content.variables) {
            xmlNode* var = xmlNewChild(vars, w, u("docVar"), nullptr);
            xmlNewNsProp(var, w, u("name"), u(utf8(v.name).constData()));
            xmlNewNsProp(var, w, u("val"), u(utf8(v.value).constData()));
        }
        insertInOrder(root, vars);
    }
    part.data = xml::serialize(doc.get());
    // An existing relations part is rewritten even when the list is now empty, or a removed
    // template would stay in it.
    if (!relations.empty() || content.part(QStringLiteral("word/_rels/settings.xml.rels")))
        content.partForWriting(QStringLiteral("word/_rels/settings.xml.rels")).data = writeRelations(relations);
}

void writeCustomProperties(DocumentContent& content) {
    const QString name = QStringLiteral("docProps/custom.xml");
    // With a part but no properties an empty list is still written, so deleted properties do not
    // come back from the old part.
    if (content.customProperties.empty() && !content.part(name))
        return;
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
                     "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
    // Property ids start at 2, as 0 and 1 are reserved; three properties get 2, 3 and 4.
    int pid = 2;
    for (const CustomProperty& p : content.customProperties) {
        // The reverse of the mapping in readCustomProperties; 4 and numbers not listed become
        // lpwstr.
        const char* kind = p.type == 1 ? "i4" : p.type == 2 ? "bool" : p.type == 3 ? "filetime" : p.type == 5 ? "r8" : "lpwstr";
        out += "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + QByteArray::number(pid++) +
               "\" name=\"" + escapeText(p.name) + "\"><vt:" + kind + ">" + escapeText(p.value) + "</vt:" + kind +
               "></property>";
    }
    content.partForWriting(name).data = out + "</Properties>";
    setContentType(content, name, QLatin1String(kCustomType));
    std::vector<Relation> root = relationsOf(content, QStringLiteral("_rels/.rels"));
    // A root relation of this type that is already there is kept, whatever its id; a second one
    // would be a duplicate.
    if (std::none_of(root.begin(), root.end(), [](const Relation& r) { return r.type == QLatin1String(kCustomRelation); })) {
        root.push_back({QStringLiteral("rIdVlCustom"), QLatin1String(kCustomRelation), name, false});
        content.partForWriting(QStringLiteral("_rels/.rels")).data = writeRelations(root);
    }
}

void writeProjectItems(DocumentContent& content, std::vector<Relation>& relations) {
    const QString name = QLatin1String(kProjectItemsPart);
    // The old link is removed in either case, so the one added at the end stays the only one. The
    // caller must write relations after this call.
    std::erase_if(relations, [](const Relation& r) { return r.type == QLatin1String(kProjectItemsRelation); });
    if (content.macroItems.empty() && content.commandBars.empty()) {
        // With nothing to store, the part, its content type and its relation go together, so that
        // none refers to a missing part.
        std::erase_if(content.parts, [&](const Part& p) { return p.name == name; });
        removeContentType(content, name);
        return;
    }
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<items xmlns=\"urn:veltra:word-project-items\">";
    for (const QString& item : content.macroItems)
        out += "<item kind=\"macro\" name=\"" + escapeText(item) + "\"/>";
    for (const QString& bar : content.commandBars)
        out += "<item kind=\"commandBar\" name=\"" + escapeText(bar) + "\"/>";
    content.partForWriting(name).data = out + "</items>";
    setContentType(content, name, QLatin1String(kProjectItemsType));
    relations.push_back({QStringLiteral("rIdVlItems"), QLatin1String(kProjectItemsRelation), QStringLiteral("vlProjectItems.xml"), false});
}

}  // namespace

QByteArray docxPackage(DocumentContent& content, int32_t format) {
    DocxBody body(*content.body);
    walkBody(*content.body, body);
    // The stored start tag declares the prefixes that raw XML in anchors and tables uses. bodyEnd
    // holds the last section's properties, which must be the body's last child.
    content.partForWriting(QStringLiteral("word/document.xml")).data =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + content.rootStartTag + "<w:body>" + body.out +
        content.bodyEnd + "</w:body></w:document>";

    std::vector<Relation> relations = relationsOf(content, QStringLiteral("word/_rels/document.xml.rels"));
    std::erase_if(relations, [](const Relation& r) { return r.type == QLatin1String(kHyperlinkRelation); });
    writeProjectItems(content, relations);
    content.partForWriting(QStringLiteral("word/_rels/document.xml.rels")).data = writeRelations(relations);
    writeSettings(content);
    writeCustomProperties(content);
    // Set from format, not from content.fileFormat, so saving in another format changes the type.
    setContentType(content, QStringLiteral("word/document.xml"),
                   QLatin1String(format == kFormatXmlDocumentMacroEnabled ? kMacroMainType : kMainType));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        raiseWordError(kErrCannotSave, QStringLiteral("The document could not be written."));
    QuaZipFile file(&zip);
    // [Content_Types].xml first, as readers of the format expect.
    std::vector<const Part*> order;
    // order points into content.parts, which must not change until the loop below is done.
    // Inserting at the front leaves the other parts in their order.
    for (const Part& p : content.parts) {
        if (p.name == QLatin1String("[Content_Types].xml"))
            order.insert(order.begin(), &p);
        else
            order.push_back(&p);
    }
    for (const Part* p : order) {
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(p->name)) || file.write(p->data) != p->data.size())
            raiseWordError(kErrCannotSave, QStringLiteral("The document could not be written."));
        file.close();
    }
    // Closing writes the archive's directory, so bytes is complete only now and the error is
    // checked after it.
    zip.close();
    if (zip.getZipError() != 0)
        raiseWordError(kErrCannotSave, QStringLiteral("The document could not be written."));
    return bytes;
}

void writeDocx(DocumentContent& content, const QString& path, int32_t format) {
    const QByteArray bytes = docxPackage(content, format);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target on commit, so the old file
    // outlives a failed write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raiseWordError(kErrCannotSave, QStringLiteral("The document could not be saved as %1.").arg(path));
}

}  // namespace office
