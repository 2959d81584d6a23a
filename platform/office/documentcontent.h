#pragma once

// One document as a file holds it: the text model plus what lives beside
// it (variables, properties, macro items, styles, template) and every part
// of the package, so that what is not interpreted is written back as read.

#include "office/documentmodel.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace office {

// SaveAs formats.
enum SaveFormat : int32_t {
    kFormatDocument = 0,
    kFormatFilteredHtml = 10,
    kFormatXmlDocument = 12,
    kFormatXmlDocumentMacroEnabled = 13,
};

struct DocumentVariable {
    QString name;
    QString value;
};

struct CustomProperty {
    QString name;
    bool linkToContent = false;
    int32_t type = 4;  // 1 number, 2 Boolean, 3 date, 4 text, 5 float
    QString value;
};

// A list level as the numbering part defines it.
struct ListLevel {
    QString format = QStringLiteral("decimal");
    QString text = QStringLiteral("%1.");
    int32_t start = 1;
};

struct Part {
    QString name;
    QByteArray data;
};

struct DocumentContent {
    std::shared_ptr<DocumentModel> body = std::make_shared<DocumentModel>();
    std::vector<DocumentVariable> variables;
    std::vector<CustomProperty> customProperties;
    std::vector<QString> macroItems;   // macro project items, never run
    std::vector<QString> commandBars;
    QString attachedTemplate;
    bool trackRevisions = false;
    int32_t fileFormat = kFormatXmlDocument;
    // Lists: numId -> level -> definition.
    std::map<int32_t, std::map<int32_t, ListLevel>> lists;
    // The package as read, in order; the writer replaces the parts it makes.
    std::vector<Part> parts;
    QByteArray rootStartTag;  // <w:document ...> with its namespace declarations
    QByteArray bodyEnd;       // the body's w:sectPr

    const Part* part(const QString& name) const;
    Part& partForWriting(const QString& name);
    // The text of a list number, as ConvertNumbersToText writes it.
    QString listNumberText(int32_t listId, int32_t level, int32_t ordinal) const;
    // An empty document.
    static DocumentContent blank();
};

}  // namespace office
