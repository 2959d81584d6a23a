/*
 * Builds word-processor files from strings of WordprocessingML: a body is put into the parts of a
 * blank document and the parts are written as the entries of a zip archive. writeDocumentFile
 * walks a document's requirements through late-bound calls, makes one bookmarked block of each and
 * passes the body to writeDocx. The markup names the pictures and the list by fixed ids, so a body
 * that uses them needs the matching flag of writeDocx, which adds the parts behind those ids.
 */
#include "sampledocuments.h"

#include "latebound.h"

#include "office/documentcontent.h"

#include <QBuffer>
#include <QImage>
#include <QFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace vlwebdoc::testing {

namespace {

// toHtmlEscaped replaces &, <, > and the double quote, so the result fits element text as well as
// a double-quoted attribute such as the bookmark name.
QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// xml:space="preserve" keeps blanks at the ends of the text; without it the blank after the hidden
// tag could be dropped.
QByteArray run(const QString& text, bool hidden = false) {
    return QByteArray("<w:r>") + (hidden ? "<w:rPr><w:vanish/></w:rPr>" : "") + "<w:t xml:space=\"preserve\">" + escaped(text) +
           "</w:t></w:r>";
}

// The field points at the bookmark REQ000001 and carries "1" as its stored result. The two list
// paragraphs use numId 1, which kNumbering defines.
const char kExtra[] = R"(<w:p><w:r><w:t xml:space="preserve">See page </w:t></w:r><w:fldSimple w:instr=" PAGEREF REQ000001 "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>
<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>
<w:tr><w:tc><w:p><w:r><w:t>Quality</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Target</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p><w:r><w:t>Response time</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>2 s</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>First step</w:t></w:r></w:p>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>Second step</w:t></w:r></w:p>
)";

const char kSmallTable[] = "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r>"
                           "<w:t>Input</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Output</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";

// List 1 takes its format from abstract list 0: decimal from 1 with the text "%1.", so the two
// steps of kExtra are numbered "1." and "2.".
const char kNumbering[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";

// A 1x1 GIF and an 8x8 PNG.
QByteArray gifBytes() {
    static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00,
                                         0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                                         0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The explicit size keeps the zero bytes inside the image; from the pointer alone the array
    // would end at the first of them.
    return QByteArray(reinterpret_cast<const char*>(kGif), sizeof(kGif));
}

QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An inline picture run of the image behind relationship `rel`.
QByteArray pictureRun(const char* rel, int id) {
    // The extents are in English Metric Units, 914400 to the inch, so 76200 is a twelfth of an
    // inch. The prefixes wp, a and pic are declared here, but w and r have to come from the root
    // start tag of the document.
    return QByteArray("<w:r><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
                      "<wp:extent cx=\"76200\" cy=\"76200\"/><wp:docPr id=\"") + QByteArray::number(id) + "\" name=\"Picture " +
           QByteArray::number(id) +
           "\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
           "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr><pic:cNvPr id=\"" +
           QByteArray::number(id) + "\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + rel +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"76200\" "
           "cy=\"76200\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
           "</wp:inline></w:drawing></w:r>";
}

// Makes the pictures known to the package: a content type for each file extension, and a
// relationship for each id that pictureRun can embed. Both edits insert next to text that is
// already in the part; where that text is absent, replace() changes nothing. The targets are
// relative to the word folder.
void addPictureParts(std::vector<office::Part>& parts) {
    for (office::Part& p : parts) {
        if (p.name == QLatin1String("[Content_Types].xml"))
            p.data.replace("<Default Extension=\"xml\"", "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
                                                         "<Default Extension=\"png\" ContentType=\"image/png\"/><Default Extension=\"xml\"");
        if (p.name == QLatin1String("word/_rels/document.xml.rels"))
            p.data.replace("</Relationships>",
                           "<Relationship Id=\"rIdPic1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                           "Target=\"media/image1.gif\"/><Relationship Id=\"rIdPic2\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/image2.png\"/>"
                           "</Relationships>");
    }
    // Appended only after the loop, because growing the vector inside it would invalidate its
    // iterators and the reference to the current part.
    parts.push_back({QStringLiteral("word/media/image1.gif"), gifBytes()});
    parts.push_back({QStringLiteral("word/media/image2.png"), pngBytes()});
}

}  // namespace

void writeDocumentFile(const com::Ptr<com::Dispatchable>& document, const QString& path, bool extra, int tables) {
    // The document's name is the opening paragraph, outside every bookmark.
    QByteArray body = "<w:p>" + run(get(document, "Name").toString()) + "</w:p>";
    const ObjectPtr project = object(document, "Project");
    const ObjectPtr reqs = call(project, "GetRequirements",
                             QStringLiteral("requirement.criteria(-7 in %1)").arg(get(document, "Key").toLong()), 4, 2, 1, 1000, 2)
                            .toObject();
    // Serves as the bookmark's id and as the requirement's position. With `tables` 2, positions 1
    // and 2 take the first branch below and position 3 onwards the second.
    int id = 1;
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
        const ObjectPtr r = call(reqs, "GetCurrentRequirement").toObject();
        QString text = get(r, "Text").toString();
        // A line break inside the text becomes one blank, so "a\r\nb" is written as "a b".
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        const QByteArray start = "<w:bookmarkStart w:id=\"" + QByteArray::number(id) + "\" w:name=\"" +
                                 escaped(get(r, "Bookmark").toString()) + "\"/>";
        const QByteArray end = "<w:bookmarkEnd w:id=\"" + QByteArray::number(id) + "\"/>";
        const QByteArray lead = run(call(r, "Tag", 2).toString() + u' ', true) + run(text);
        // A table cannot stand inside a paragraph, so the bookmark starts in the paragraph before
        // it and ends in the one after it, and its range covers all three.
        if (id <= tables) {
            // The text and a picture, then a table inside the bookmark.
            body += "<w:p>" + start + lead + pictureRun("rIdPic1", 1000 + id) + "</w:p>" + kSmallTable + "<w:p>" + run(QString(QChar(160))) +
                    end + "</w:p>\n";
        } else {
            // The two pictures go to the second requirement only, and only when `tables` is below
            // 2, as otherwise that requirement took the branch above.
            body += "<w:p>" + start + lead + (extra && id == 2 ? pictureRun("rIdPic1", 1) + pictureRun("rIdPic2", 2) : QByteArray()) +
                    run(QString(QChar(160))) + end + "</w:p>\n";
        }
        ++id;
    }
    if (extra)
        body += kExtra;
    // The picture parts are needed for either use of pictureRun: the second requirement under
    // `extra`, or the first `tables` requirements.
    writeDocx(path, body, extra, extra || tables > 0);
}

void writeDocx(const QString& path, const QByteArray& bodyXml, bool numbering, bool pictures) {
    office::DocumentContent c = office::DocumentContent::blank();
    std::vector<office::Part> parts = c.parts;
    // Only the main part is replaced. The blank document's own root start tag is kept for its
    // namespace declarations, and w:sectPr comes last in w:body, as the format demands.
    for (office::Part& p : parts)
        if (p.name == QLatin1String("word/document.xml"))
            p.data = c.rootStartTag + "<w:body>" + bodyXml + "<w:sectPr/></w:body></w:document>";
    if (numbering)
        parts.push_back({QStringLiteral("word/numbering.xml"), kNumbering});
    if (pictures)
        addPictureParts(parts);
    QFile file(path);
    // Opening for writing empties an existing file, so writing a document again replaces it whole.
    if (!file.open(QIODevice::WriteOnly))
        throw com::Error(75, QStringLiteral("writeDocx"), path);
    QuaZip archive(&file);
    archive.open(QuaZip::mdCreate);
    QuaZipFile entry(&archive);
    for (const office::Part& p : parts) {
        entry.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name));
        entry.write(p.data);
        // An archive takes one open entry at a time, so each is closed before the next is opened.
        entry.close();
    }
    // Closing writes the zip's central directory, without which readers cannot find the entries.
    archive.close();
}

}  // namespace vlwebdoc::testing
