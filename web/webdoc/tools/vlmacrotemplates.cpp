// Writes the stand-in macro templates into a folder: "vloffline97.dot" and
// "Dunmore.dot", word-processor files holding the named macro items (and the
// online set's command bar) with a line of placeholder content.
//   vlmacrotemplates <folder>

#include "macrosets.h"

#include "office/docxwriter.h"
#include "office/textrange.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vlmacrotemplates <folder>\n");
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
    return 0;
}
