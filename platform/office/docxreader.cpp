/*
 * Turns the bytes of a DOCX package into a DocumentContent: the body becomes text, marks, fields,
 * tables, bookmarks and anchors in the model, and the other parts fill plain members. The path
 * version of readDocx loads the file and hands its bytes to the package version, which checks the
 * main part, runs BodyReader over the body and then reads settings, custom properties and project
 * items. Positions are the model's length at the moment an element is met, so content must be
 * appended in document order. Elements such as subdocuments, drawings and unknown tags are kept as
 * raw XML in anchors at their place.
 */
#include "office/docxreader.h"

#include "office/packageparts_p.h"
#include "office/packagereader_p.h"
#include "office/runproperties_p.h"
#include "office/worderrors.h"
#include "office/xmlnodes_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>

namespace office {

namespace {

bool isTrue(const QString& v) {
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("on");
}

// HYPERLINK "address" \l "sub" \o "tip" \t "frame"
void readHyperlinkCode(Field& f) {
    // Splits the code at spaces outside quotes, takes the quotes off, then reads the switches.
    // HYPERLINK "a b" \l "x" gives the four tokens HYPERLINK, a b, \l and x, so the address is a b
    // and the sub-address x.
    QStringList tokens;
    const QString code = f.code.trimmed();
    QString current;
    // any records that a token has begun, even an empty one. Without it the "" in \l "" \o "tip"
    // would vanish and \l would take \o as its argument.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Inside quotes a backslash is an escape only before a quote mark. Other backslashes stay
        // in the token, so "C:\docs" comes through whole.
        if (quoted && c == QLatin1Char('\\') && i + 1 < code.size() && code[i + 1] == QLatin1Char('"')) {
            current += QLatin1Char('"');
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any)
                tokens << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        tokens << current;
    // Token 0 is the field's name. A switch with an argument moves i past it, and at the very end
    // of the code it gets an empty one. Other switches are skipped alone; the first plain token
    // that is not empty is the address.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        const QString next = i + 1 < tokens.size() ? tokens[i + 1] : QString();
        if (t == QLatin1String("\\l"))
            f.subAddress = next, ++i;
        else if (t == QLatin1String("\\o"))
            f.screenTip = next, ++i;
        else if (t == QLatin1String("\\t"))
            f.target = next, ++i;
        else if (t.startsWith(QLatin1Char('\\')))
            continue;
        else if (f.address.isEmpty())
            f.address = t;
    }
}

// Appends the body to the model in one pass. Call setBody, readBlocks and finish in that order.
// Open bookmarks and fields are held in members because both may begin in one paragraph and end in
// another.
class BodyReader {
public:
    BodyReader(DocumentContent& content, const std::map<QString, QString>& relations)
        : m_content(content), m_model(*content.body), m_relations(relations) {}

    // Reads block-level elements. The body's own sectPr describes the last section and goes to
    // bodyEnd, which the writer puts back at the end of the body. What is not recognised becomes a
    // block anchor.
    void readBlocks(xmlNode* parent) {
        for (xmlNode* c = parent->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (xml::is(c, "p"))
                readParagraph(c, kParagraphMark);
            else if (xml::is(c, "tbl"))
                readTable(c);
            else if (xml::is(c, "sectPr") && parent == m_body)
                m_content.bodyEnd = xml::dump(c);
            else if (!readMarker(c))
                addAnchor(AnchorKind::Other, xml::dump(c), true);
        }
    }

    void setBody(xmlNode* body) {
        m_body = body;
        m_model.setRecording(false);
    }

    // Makes sure the text ends in a paragraph mark: an empty body gets one, and so does a body
    // that ends in a cell mark. The length is tested first because back() needs a text that is not
    // empty.
    void finish() {
        if (m_model.length() == 0 || m_model.text().back().unicode() != kParagraphMark)
            m_model.append(QString(QChar(kParagraphMark)), CharFormat());
        // A bookmark whose end never came runs to the end of the document, unless a closed one
        // already has its name.
        for (const auto& [id, open] : m_openBookmarks) {
            if (!m_names.contains(open.first.toCaseFolded()))
                m_model.setBookmark(open.first, {open.second, m_model.length()});
        }
        // Recording was off since setBody; with the history cleared as well, loading cannot be
        // undone as if it were an edit.
        m_model.setRecording(true);
        m_model.clearUndo();
    }

private:
    // Places the anchor at the model's present end, so a caller that still holds collected text
    // must append it first. block tells an element between paragraphs from one inside a paragraph.
    void addAnchor(AnchorKind kind, QByteArray xmlText, bool block, QString imagePart = {}) {
        Anchor a;
        a.kind = kind;
        a.position = m_model.length();
        a.block = block;
        a.xml = std::move(xmlText);
        a.imagePart = std::move(imagePart);
        m_model.addAnchor(std::move(a));
    }

    // Handles elements found between blocks as well as inside paragraphs; true means the caller
    // has nothing left to do with c. A start met at length 5 and an end with the same id met at
    // length 12 give the span 5 to 12.
    bool readMarker(xmlNode* c) {
        if (xml::is(c, "bookmarkStart")) {
            m_openBookmarks[xml::attribute(c, "id")] = {xml::attribute(c, "name"), m_model.length()};
            return true;
        }
        if (xml::is(c, "bookmarkEnd")) {
            const auto open = m_openBookmarks.find(xml::attribute(c, "id"));
            if (open != m_openBookmarks.end()) {
                const QString folded = open->second.first.toCaseFolded();
                // Names are compared without regard to case and the first bookmark closed wins; a
                // later one of the same name is dropped.
                if (!m_names.contains(folded)) {
                    m_names.insert(folded);
                    m_model.setBookmark(open->second.first, {open->second.second, m_model.length()});
                }
                m_openBookmarks.erase(open);
            }
            return true;
        }
        return xml::is(c, "proofErr") || xml::is(c, "lastRenderedPageBreak");
    }

    // The mark goes in after the content and carries the paragraph's formatting, so even an empty
    // paragraph has a character to hold it. The last paragraph of a cell gets the cell mark
    // instead.
    void readParagraph(xmlNode* p, char16_t mark) {
        CharFormat markFormat;
        if (xmlNode* pPr = xml::firstChild(p, "pPr")) {
            ParagraphProperties props;
            // The whole pPr is kept as text for the writer; the list id and level are also read
            // out of it. toInt gives 0 for text that is not a number.
            props.xml = xml::dump(pPr);
            if (xmlNode* numPr = xml::firstChild(pPr, "numPr")) {
                props.listId = xml::attribute(xml::firstChild(numPr, "numId"), "val").toInt();
                props.listLevel = xml::attribute(xml::firstChild(numPr, "ilvl"), "val").toInt();
            }
            markFormat = readRunProperties(xml::firstChild(pPr, "rPr"), m_model);
            // Must follow the line above, which replaces the whole format and would wipe this
            // index.
            markFormat.paragraphProperties = m_model.internParagraphProperties(props);
        }
        readInline(p);
        m_model.append(QString(QChar(mark)), markFormat);
    }

    void readInline(xmlNode* parent) {
        for (xmlNode* c = parent->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || xml::is(c, "pPr") || readMarker(c))
                continue;
            if (xml::is(c, "r")) {
                readRun(c);
            } else if (xml::is(c, "hyperlink")) {
                // The address comes through the relation that r:id names; if there is none, it
                // stays empty. The span covers what the nested call appends, so four characters
                // added at length 20 give 20 to 24.
                Field f;
                f.hyperlink = true;
                const QString id = xml::attribute(c, "id", xml::kR);
                const auto target = m_relations.find(id);
                f.address = target == m_relations.end() ? QString() : target->second;
                f.subAddress = xml::attribute(c, "anchor");
                f.screenTip = xml::attribute(c, "tooltip");
                f.target = xml::attribute(c, "tgtFrame");
                f.code = QStringLiteral("HYPERLINK \"%1\"").arg(f.address);
                const int32_t start = m_model.length();
                readInline(c);
                f.span = {start, m_model.length()};
                // Goes straight to the model: the parts were set from attributes, so the code
                // needs no parsing.
                m_model.addField(std::move(f));
            } else if (xml::is(c, "fldSimple")) {
                Field f;
                f.code = xml::attribute(c, "instr");
                f.locked = isTrue(xml::attribute(c, "fldLock"));
                const int32_t start = m_model.length();
                readInline(c);
                f.span = {start, m_model.length()};
                addField(std::move(f));
            } else if (xml::is(c, "subDoc")) {
                addAnchor(AnchorKind::Subdocument, xml::dump(c), false);
            } else if (xml::is(c, "smartTag") || xml::is(c, "customXml")) {
                readInline(c);  // only wrappers around runs
            } else {
                addAnchor(AnchorKind::Other, xml::dump(c), false);
            }
        }
    }

    void addField(Field f) {
        // Type 88 is the hyperlink field. Its code is split into address, sub-address, tip and
        // target, from which the writer builds the code anew.
        if (f.type() == 88) {
            f.hyperlink = true;
            readHyperlinkCode(f);
        }
        m_model.addField(std::move(f));
    }

    // Collects text in one string and appends it with the run's format. flush must come before
    // anything that uses the model's length: with "ab", a drawing and "cd" in one run, ab is
    // appended first, so the anchor lands between the two.
    void readRun(xmlNode* r) {
        xmlNode* rPr = xml::firstChild(r, "rPr");
        const CharFormat format = readRunProperties(rPr, m_model);
        const QByteArray rPrText = rPr ? xml::dump(rPr) : QByteArray();
        QString text;
        auto flush = [&] {
            m_model.append(text, format);
            text.clear();
        };
        for (xmlNode* c = r->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || c == rPr)
                continue;
            // True between a field's begin and separate marks. Worked out anew for each child,
            // because a fldChar in this same run may change it.
            const bool inCode = !m_fields.empty() && m_fields.back().resultStart < 0;
            if (xml::is(c, "t")) {
                if (!inCode)
                    text += xml::textOf(c);
            } else if (xml::is(c, "instrText")) {
                if (inCode)
                    m_fields.back().field.code += xml::textOf(c);
            } else if (xml::is(c, "tab")) {
                text += QLatin1Char('\t');
            } else if (xml::is(c, "br") || xml::is(c, "cr")) {
                // A break without a type is a line break. Page and line breaks become characters
                // 12 and 11, which the writer turns back into elements; other types, such as
                // column, have no character and are kept as raw XML.
                const QString type = xml::attribute(c, "type");
                if (type == QLatin1String("page"))
                    text += QChar(12);
                else if (type.isEmpty() || type == QLatin1String("textWrapping"))
                    text += QChar(11);
                else {
                    flush();
                    addAnchor(AnchorKind::Other, "<w:r>" + rPrText + xml::dump(c) + "</w:r>", false);
                }
            } else if (xml::is(c, "noBreakHyphen")) {
                text += QChar(30);
            } else if (xml::is(c, "softHyphen")) {
                text += QChar(31);
            } else if (xml::is(c, "fldChar")) {
                flush();
                readFieldChar(c);
            } else if (xml::is(c, "lastRenderedPageBreak")) {
                continue;
            } else {
                flush();
                readRunObject(c, "<w:r>" + rPrText + xml::dump(c) + "</w:r>", format);
            }
        }
        flush();
    }

    // Fields nest, so the open ones form a stack: begin pushes, separate notes where the innermost
    // result starts, end pops. With separate at length 10 and a result of one character, the span
    // is 10 to 11. A separate or end with no open field is ignored.
    void readFieldChar(xmlNode* c) {
        const QString type = xml::attribute(c, "fldCharType");
        if (type == QLatin1String("begin")) {
            PendingField pending;
            pending.field.locked = isTrue(xml::attribute(c, "fldLock"));
            m_fields.push_back(pending);
        } else if (type == QLatin1String("separate") && !m_fields.empty()) {
            m_fields.back().resultStart = m_model.length();
        } else if (type == QLatin1String("end") && !m_fields.empty()) {
            PendingField pending = m_fields.back();
            m_fields.pop_back();
            // A field without a separate mark has no result and gets an empty span at its end.
            const int32_t start = pending.resultStart < 0 ? m_model.length() : pending.resultStart;
            pending.field.span = {start, m_model.length()};
            // The writer sets a space on each side of the code; untrimmed, these would pile up
            // with each load and save.
            pending.field.code = pending.field.code.trimmed();
            addField(std::move(pending.field));
        }
    }

    // runXml holds this one child in a run of its own, with the run's properties, so the anchor
    // can be written back whatever else the run held.
    void readRunObject(xmlNode* c, QByteArray runXml, const CharFormat& format) {
        if (xml::is(c, "footnoteReference")) {
            addAnchor(AnchorKind::Footnote, std::move(runXml), false);
        } else if (xml::is(c, "commentReference")) {
            addAnchor(AnchorKind::Comment, std::move(runXml), false);
        } else if (xml::is(c, "drawing")) {
            const bool inline_ = xml::firstChild(c, "inline", nullptr) != nullptr;
            QString image;
            if (xmlNode* blip = findBlip(c)) {
                const auto target = m_relations.find(xml::attribute(blip, "embed", xml::kR));
                if (target != m_relations.end())
                    image = partPath(QStringLiteral("word"), target->second);
            }
            if (inline_) {
                // The anchor comes first so that it shares the mark's position: at length 7 both
                // sit at 7 and the length becomes 8. A floating shape adds no character.
                addAnchor(AnchorKind::InlinePicture, std::move(runXml), false, image);
                m_model.append(QString(QChar(kPictureMark)), format);
            } else {
                addAnchor(AnchorKind::FloatingShape, std::move(runXml), false, image);
            }
        } else {
            addAnchor(AnchorKind::Other, std::move(runXml), false);
        }
    }

    static xmlNode* findBlip(xmlNode* node) {
        for (xmlNode* c = node->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (xml::is(c, "blip", nullptr))
                return c;
            if (xmlNode* found = findBlip(c))
                return found;
        }
        return nullptr;
    }

    // Cells go into one flat list, row after row, and rowCellCounts divides it: rows of 3 and 2
    // cells give five cells and the counts 3 and 2. A nested table is added before the one around
    // it, which is added only once its cells are read.
    void readTable(xmlNode* tbl) {
        Table table;
        for (xmlNode* c = tbl->children; c; c = c->next) {
            if (xml::is(c, "tblPr") || xml::is(c, "tblGrid")) {
                table.properties += xml::dump(c);
            } else if (xml::is(c, "tr")) {
                int32_t cells = 0;
                QByteArray rowProps;
                for (xmlNode* tc = c->children; tc; tc = tc->next) {
                    if (xml::is(tc, "trPr") || xml::is(tc, "tblPrEx")) {
                        rowProps += xml::dump(tc);
                    } else if (xml::is(tc, "tc")) {
                        table.cells.push_back(readCell(tc));
                        ++cells;
                    }
                }
                // A row without cells is dropped with its properties, which keeps the two row
                // lists equally long.
                if (cells > 0) {
                    table.rowCellCounts.push_back(cells);
                    table.rowProperties.push_back(rowProps);
                }
            }
        }
        if (!table.cells.empty())
            m_model.addTable(std::move(table));
    }

    // Closes the cell with a cell mark in place of its last paragraph's mark. For the text ab
    // starting at 10, the mark sits at 12 and the span is 10 to 13.
    TableCell readCell(xmlNode* tc) {
        TableCell cell;
        cell.span.start = m_model.length();
        xmlNode* lastParagraph = nullptr;
        // The last paragraph must be known before the reading pass. Only direct children count, so
        // a paragraph in a nested table is not mistaken for it.
        for (xmlNode* c = tc->children; c; c = c->next) {
            if (xml::is(c, "p"))
                lastParagraph = c;
        }
        for (xmlNode* c = tc->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (xml::is(c, "tcPr"))
                cell.properties = xml::dump(c);
            else if (xml::is(c, "p"))
                readParagraph(c, c == lastParagraph ? kCellMark : kParagraphMark);
            else if (xml::is(c, "tbl"))
                readTable(c);
            else if (!readMarker(c))
                addAnchor(AnchorKind::Other, xml::dump(c), true);
        }
        if (!lastParagraph)
            m_model.append(QString(QChar(kCellMark)), CharFormat());
        cell.span.end = m_model.length();
        return cell;
    }

    // A field whose end has not been met yet. resultStart stays -1 while its code is being read.
    struct PendingField {
        Field field;
        int32_t resultStart = -1;
    };

    DocumentContent& m_content;
    DocumentModel& m_model;
    const std::map<QString, QString>& m_relations;
    xmlNode* m_body = nullptr;
    std::map<QString, std::pair<QString, int32_t>> m_openBookmarks;
    QSet<QString> m_names;
    // Open fields, the innermost at the back.
    std::vector<PendingField> m_fields;
};

void readSettings(DocumentContent& content) {
    const Part* settings = content.part(QStringLiteral("word/settings.xml"));
    if (!settings)
        return;
    const xml::Doc doc = xml::parse(settings->data);
    if (!doc)
        return;
    // The attachedTemplate element has only an id; the template's path is in the settings part's
    // own relations.
    const std::map<QString, QString> relations = readRelations(content, QStringLiteral("word/_rels/settings.xml.rels"));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next) {
        if (xml::is(c, "trackRevisions")) {
            content.trackRevisions = xml::isOn(c);
        } else if (xml::is(c, "attachedTemplate")) {
            const auto target = relations.find(xml::attribute(c, "id", xml::kR));
            if (target != relations.end())
                content.attachedTemplate = target->second;
        } else if (xml::is(c, "docVars")) {
            for (xmlNode* v = c->children; v; v = v->next) {
                if (xml::is(v, "docVar"))
                    content.variables.push_back({xml::attribute(v, "name"), xml::attribute(v, "val")});
            }
        }
    }
}

// Resolves lists in two steps: abstractNum gives the levels, and num ties a list id to them. If
// num 3 names abstract list 1, lists[3] gets the levels of 1. They are taken on the spot, so the
// abstractNum must come earlier in the part.
void readNumbering(DocumentContent& content) {
    const Part* numbering = content.part(QStringLiteral("word/numbering.xml"));
    if (!numbering)
        return;
    const xml::Doc doc = xml::parse(numbering->data);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    std::map<QString, std::map<int32_t, ListLevel>> abstracts;
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next) {
        if (xml::is(c, "abstractNum")) {
            auto& levels = abstracts[xml::attribute(c, "abstractNumId")];
            for (xmlNode* l = c->children; l; l = l->next) {
                if (!xml::is(l, "lvl"))
                    continue;
                ListLevel level;
                if (xmlNode* s = xml::firstChild(l, "start"))
                    level.start = xml::attribute(s, "val").toInt();
                if (xmlNode* f = xml::firstChild(l, "numFmt"))
                    level.format = xml::attribute(f, "val");
                if (xmlNode* t = xml::firstChild(l, "lvlText"))
                    level.text = xml::attribute(t, "val");
                levels[xml::attribute(l, "ilvl").toInt()] = level;
            }
        } else if (xml::is(c, "num")) {
            const QString abstractId = xml::attribute(xml::firstChild(c, "abstractNumId"), "val");
            content.lists[xml::attribute(c, "numId").toInt()] = abstracts[abstractId];
        }
    }
}

void readCustomProperties(DocumentContent& content) {
    const Part* custom = content.part(QStringLiteral("docProps/custom.xml"));
    const xml::Doc doc = custom ? xml::parse(custom->data) : nullptr;
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        CustomProperty p;
        p.name = xml::attribute(c, "name");
        for (xmlNode* v = c->children; v; v = v->next) {
            if (v->type != XML_ELEMENT_NODE)
                continue;
            const QByteArray kind(reinterpret_cast<const char*>(v->name));
            // These numbers are mapped back by writeCustomProperties. Text and kinds not listed
            // become 4, which is written as lpwstr.
            p.type = kind == "i4" ? 1 : kind == "bool" ? 2 : kind == "filetime" ? 3 : kind == "r8" ? 5 : 4;
            p.value = xml::textOf(v);
        }
        content.customProperties.push_back(p);
    }
}

void readProjectItems(DocumentContent& content) {
    const Part* items = content.part(QLatin1String(kProjectItemsPart));
    const xml::Doc doc = items ? xml::parse(items->data) : nullptr;
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next) {
        // Items of other kinds than commandBar all count as macro items.
        if (xml::is(c, "item", nullptr)) {
            (xml::attribute(c, "kind") == QLatin1String("commandBar") ? content.commandBars : content.macroItems)
                .push_back(xml::attribute(c, "name"));
        }
    }
}

}  // namespace

DocumentContent readDocx(const QByteArray& package) {
    DocumentContent content;
    content.parts = readPackageParts(package);

    const Part* types = content.part(QStringLiteral("[Content_Types].xml"));
    const Part* main = content.part(QStringLiteral("word/document.xml"));
    const xml::Doc doc = main ? xml::parse(main->data) : nullptr;
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // The file counts as readable only with a content types part and a document root that has a
    // body. raiseWordError must not return, as the lines after it use these pointers.
    xmlNode* body = root && xml::is(root, "document") ? xml::firstChild(root, "body") : nullptr;
    if (!types || !body)
        raiseWordError(kErrUnreadableFile, QStringLiteral("The file is not a document this program can read."));
    content.fileFormat = types->data.contains("macroEnabled") ? kFormatXmlDocumentMacroEnabled : kFormatXmlDocument;
    // Holds the namespace declarations on which the raw XML in anchors depends when the writer
    // puts it back.
    content.rootStartTag = rootStartTag(main->data);

    const std::map<QString, QString> relations = readRelations(content, QStringLiteral("word/_rels/document.xml.rels"));
    readNumbering(content);
    BodyReader reader(content, relations);
    reader.setBody(body);
    reader.readBlocks(body);
    reader.finish();
    readSettings(content);
    readCustomProperties(content);
    readProjectItems(content);
    return content;
}

DocumentContent readDocx(const QString& path) {
    QFile file(path);
    // isFile comes first so that a folder gives the same error as a missing file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        raiseWordError(kErrFileNotFound, QStringLiteral("This file could not be found. (%1)").arg(path));
    return readDocx(file.readAll());
}

}  // namespace office
