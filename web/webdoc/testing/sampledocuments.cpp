#include "sampledocuments.h"

#include "latebound.h"

#include "office/documentcontent.h"

#include <QBuffer>
#include <QFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace vlwebdoc::testing {

namespace {

QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray run(const QString& text, bool hidden = false) {
    return QByteArray("<w:r>") + (hidden ? "<w:rPr><w:vanish/></w:rPr>" : "") + "<w:t xml:space=\"preserve\">" + escaped(text) +
           "</w:t></w:r>";
}

const char kExtra[] = R"(<w:p><w:r><w:t xml:space="preserve">See page </w:t></w:r><w:fldSimple w:instr=" PAGEREF REQ000001 "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>
<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>
<w:tr><w:tc><w:p><w:r><w:t>Quality</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Target</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p><w:r><w:t>Response time</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>2 s</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>First step</w:t></w:r></w:p>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>Second step</w:t></w:r></w:p>
)";

const char kNumbering[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";

}  // namespace

void writeDocumentFile(const com::Ptr<com::Dispatchable>& document, const QString& path, bool extra) {
    QByteArray body = "<w:p>" + run(get(document, "Name").toString()) + "</w:p>";
    const ObjectPtr project = object(document, "Project");
    const ObjectPtr reqs = call(project, "GetRequirements",
                             QStringLiteral("requirement.criteria(-7 in %1)").arg(get(document, "Key").toLong()), 4, 2, 1, 1000, 2)
                            .toObject();
    int id = 1;
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
        const ObjectPtr r = call(reqs, "GetCurrentRequirement").toObject();
        QString text = get(r, "Text").toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        body += "<w:p><w:bookmarkStart w:id=\"" + QByteArray::number(id) + "\" w:name=\"" + escaped(get(r, "Bookmark").toString()) +
                "\"/>" + run(call(r, "Tag", 2).toString() + u' ', true) + run(text) + run(QString(QChar(160))) +
                "<w:bookmarkEnd w:id=\"" + QByteArray::number(id) + "\"/></w:p>\n";
        ++id;
    }
    if (extra)
        body += kExtra;
    writeDocx(path, body, extra);
}

void writeDocx(const QString& path, const QByteArray& bodyXml, bool numbering) {
    office::DocumentContent c = office::DocumentContent::blank();
    std::vector<office::Part> parts = c.parts;
    for (office::Part& p : parts)
        if (p.name == QLatin1String("word/document.xml"))
            p.data = c.rootStartTag + "<w:body>" + bodyXml + "<w:sectPr/></w:body></w:document>";
    if (numbering)
        parts.push_back({QStringLiteral("word/numbering.xml"), kNumbering});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw com::Error(75, QStringLiteral("writeDocx"), path);
    QuaZip archive(&file);
    archive.open(QuaZip::mdCreate);
    QuaZipFile entry(&archive);
    for (const office::Part& p : parts) {
        entry.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name));
        entry.write(p.data);
        entry.close();
    }
    archive.close();
}

}  // namespace vlwebdoc::testing
