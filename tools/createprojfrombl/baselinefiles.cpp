/*
 * Finds and loads the XML files of a baseline folder whose names may differ in case from those the
 * code asks for. rootElement goes through load, and load through path, so each lookup accepts such
 * names.
 */
#include "baselinefiles.h"

#include <QDir>
#include <QFileInfo>

namespace createprojfrombl::baselinefiles {

QString path(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // entryList takes the name as a wildcard pattern, so the comparison below keeps only real case
    // variants, such as PROJECT.XML for Project.xml.
    const QStringList matches = dir.entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& entry : matches)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

com::Ptr<xml::Document> load(const QString& folder, const QString& name) {
    auto document = com::makeObject<xml::Document>();
    // Makes load finish before it returns, since callers query the document at once.
    document->setAsync(false);
    document->load(com::Variant(path(folder, name)));
    return document;
}

com::Ptr<xml::Node> rootElement(ImportContext& context, const QString& name, const QString& rootName,
                                com::Ptr<xml::Document>* document) {
    constexpr int32_t kNoElement = 11011;
    const com::Ptr<xml::Document> file = load(context.settings.baselineFolder, name);
    // Handed over before the root is looked for, so the caller gets the document even when the
    // result is null.
    if (document)
        *document = file;
    const com::Ptr<xml::Node> root = file->selectSingleNode(QStringLiteral("//") + rootName);
    if (!root)
        context.showMessage(name + context.resourceText(kNoElement) + rootName);
    return root;
}

bool isOneComponent(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace createprojfrombl::baselinefiles
