#include "guidmapfile.h"

#include "xml/document.h"
#include "xml/nodelist.h"

#include <QFileInfo>

namespace createprojfrombl::guidmapfile {
namespace {

QString attributeText(const xml::Node& e, const QString& name) {
    const com::Variant v = e.getAttribute(name);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

void write(const QString& path, const GuidMap& map, const QString& baselineGuid, const QString& newGuid) {
    auto document = com::makeObject<xml::Document>();
    document->appendChild(document->createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
    const com::Ptr<xml::Node> root = document->appendChild(document->createElement(QStringLiteral("PROJECT")));
    root->setAttribute(QStringLiteral("GUID"), com::Variant(baselineGuid));
    root->setAttribute(QStringLiteral("NEWGUID"), com::Variant(newGuid));
    for (const QString& old : map.keys()) {
        const com::Ptr<xml::Node> entry = root->appendChild(document->createElement(QStringLiteral("GUID")));
        entry->setAttribute(QStringLiteral("OLDGUID"), com::Variant(old));
        entry->setAttribute(QStringLiteral("NEWGUID"), com::Variant(map.find(old)));
    }
    document->save(com::Variant(path));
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
