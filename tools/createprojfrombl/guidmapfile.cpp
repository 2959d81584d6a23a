#include "guidmapfile.h"

#include "xml/document.h"
#include "xml/nodelist.h"
#include "xml/serializer.h"

#include "com/error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace createprojfrombl::guidmapfile {
namespace {

constexpr int32_t kFileError = 75;
constexpr qsizetype kFlushCharacters = 64 * 1024;

QString attributeText(const xml::Node& e, const QString& name) {
    const com::Variant v = e.getAttribute(name);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

void write(const QString& path, const GuidMap& map, const QString& baselineGuid, const QString& newGuid) {
    // Written as a stream, as the document object model would write the same document: a map of
    // any size is written in bounded memory, beside the file and put in place whole.
    QSaveFile file(path);
    const auto failed = [&] {
        throw com::Error(kFileError, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        failed();
    QString text = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<PROJECT GUID=\"");
    xml::appendAttributeValue(text, baselineGuid);
    text += QStringLiteral("\" NEWGUID=\"");
    xml::appendAttributeValue(text, newGuid);
    text += map.isEmpty() ? QStringLiteral("\"/>") : QStringLiteral("\">");
    const auto flush = [&] {
        if (file.write(text.toUtf8()) < 0)
            failed();
        text.clear();
    };
    map.forEachInOrder([&](const QString& oldGuid, const QString& mapped) {
        text += QStringLiteral("<GUID OLDGUID=\"");
        xml::appendAttributeValue(text, oldGuid);
        text += QStringLiteral("\" NEWGUID=\"");
        xml::appendAttributeValue(text, mapped);
        text += QStringLiteral("\"/>");
        if (text.size() >= kFlushCharacters)
            flush();
    });
    if (!map.isEmpty())
        text += QStringLiteral("</PROJECT>");
    flush();
    if (!file.commit())
        failed();
}

std::optional<GuidMap> read(const QString& path, const QString& projectGuid) {
    auto document = com::makeObject<xml::Document>();
    if (projectGuid.isEmpty() || !QFileInfo::exists(path) || !document->load(com::Variant(path)))
        return std::nullopt;
    const com::Ptr<xml::Node> root = document->documentElement();
    if (!root || root->nodeName() != QStringLiteral("PROJECT") ||
        attributeText(*root, QStringLiteral("NEWGUID")).compare(projectGuid, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    GuidMap map;
    const com::Ptr<xml::NodeList> entries = root->selectNodes(QStringLiteral("GUID"));
    for (int32_t i = 0; i < entries->length(); ++i) {
        const xml::Node& entry = *entries->item(i);
        const QString newGuid = attributeText(entry, QStringLiteral("NEWGUID"));
        if (!newGuid.isEmpty())
            map.add(attributeText(entry, QStringLiteral("OLDGUID")), newGuid);
    }
    return map;
}

}  // namespace createprojfrombl::guidmapfile
