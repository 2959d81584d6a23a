// Writes the stand-in templates of the install folder: into <bin> the macro
// templates "vloffline97.dot" and "Dunmore.dot", word-processor files holding
// the named macro items (and the online set's command bar) with a line of
// placeholder content; into <outlines> the outline templates of the sample's
// document types, each with a heading style of its own ("Outline <name>").
//   vlmacrotemplates <bin> <outlines>

#include "macrosets.h"

#include "office/docxwriter.h"
#include "office/textrange.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vlmacrotemplates <bin> <outlines>\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    struct Template {
        QString name;
        QStringList items;
        QStringList bars;
    };
    for (const Template& t : {Template{vlwebdoc::MacroSets::offlineTemplate(), vlwebdoc::MacroSets::offlineItems(), {}},
                              Template{vlwebdoc::MacroSets::onlineTemplate(), vlwebdoc::MacroSets::onlineItems(),
                                       {vlwebdoc::MacroSets::commandBar()}}}) {
        office::DocumentContent content = office::DocumentContent::blank();
        office::TextRange(content.body, {0, 0}).setText(QStringLiteral("Macro template %1 (stand-in).").arg(t.name));
        content.macroItems.assign(t.items.cbegin(), t.items.cend());
        content.commandBars.assign(t.bars.cbegin(), t.bars.cend());
        office::writeDocx(content, folder.filePath(t.name), office::kFormatXmlDocumentMacroEnabled);
    }
    const QDir outlines(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(outlines.path());
    for (const char* type : {"vis", "srs", "uc"}) {
        const QString name = QString::fromLatin1(type);
        office::DocumentContent content = office::DocumentContent::blank();
        office::TextRange(content.body, {0, 0}).setText(QStringLiteral("Outline of the %1 documents (stand-in).").arg(name));
        office::Part& styles = content.partForWriting(QStringLiteral("word/styles.xml"));
        styles.data.replace("</w:styles>", "<w:style w:type=\"paragraph\" w:styleId=\"Outline" + name.toLatin1() +
                                                "\"><w:name w:val=\"Outline " + name.toLatin1() +
                                                "\"/><w:rPr><w:b/></w:rPr></w:style></w:styles>");
        office::writeDocx(content, outlines.filePath(name + QStringLiteral(".dot")), office::kFormatXmlDocument);
    }
    return 0;
}
