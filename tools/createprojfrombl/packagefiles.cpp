#include "packagefiles.h"

#include "baselinefiles.h"
#include "modwizard.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

namespace createprojfrombl::packagefiles {
namespace {

constexpr int32_t kObjectNotSet = 91;
const QString kListFile = QStringLiteral("PackageList.XML");

}  // namespace

std::optional<QString> rootPackageGuid(ImportContext& context, const QString& source) {
    const com::Ptr<xml::Node> root = baselinefiles::rootElement(context, kListFile, QStringLiteral("PROJECT"));
    if (!root)
        return std::nullopt;
    const com::Ptr<xml::Node> rootPackage = root->selectSingleNode(QStringLiteral("Pkg[@ParentID='0']"));
    if (!rootPackage)
        throw com::Error(kObjectNotSet, source, QStringLiteral("The package list has no root package."));
    return xmlvalues::requiredAttribute(*rootPackage, QStringLiteral("GUID"));
}

com::Ptr<xml::Node> packageElement(const ImportContext& context, const QString& oldGuid) {
    if (!modWizard::IsGUIDText(oldGuid))
        return {};
    const com::Ptr<xml::Document> file = baselinefiles::load(context.settings.baselineFolder, oldGuid + QStringLiteral(".XML"));
    return file->selectSingleNode(QStringLiteral("//PROJECT/Pkg"));
}

QStringList childGuids(xml::Node* package) {
    QStringList out;
    const com::Ptr<xml::Node> children = package ? package->selectSingleNode(QStringLiteral("Pkgs")) : com::Ptr<xml::Node>();
    if (!children)
        return out;
    const com::Ptr<xml::NodeList> list = children->getElementsByTagName(QStringLiteral("Pkg"));
    for (int32_t i = 0; i < list->length(); ++i)
        out << xmlvalues::childTextOr(*list->item(i), QStringLiteral("GUID"));
    return out;
}

}  // namespace createprojfrombl::packagefiles
