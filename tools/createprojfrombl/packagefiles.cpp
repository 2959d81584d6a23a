/*
 * Reads a baseline's package tree from its XML files. rootPackageGuid finds the package to start
 * from, packageElement loads the file of one package and hands over its requirements while
 * reading, and childGuids names the packages to go on with. Failures are raised as com::Error with
 * the caller's source.
 */
#include "packagefiles.h"

#include "baselinefiles.h"
#include "modwizard.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"
#include "xml/parseerror.h"

#include <QDir>

namespace createprojfrombl::packagefiles {
namespace {

// Used where an expected element is absent or a GUID is malformed; a parse failure keeps the
// parser's own code.
constexpr int32_t kObjectNotSet = 91;
const QString kListFile = QStringLiteral("PackageList.XML");

}  // namespace

// Nothing is returned when the list gives no root element, while a list without a root package
// raises.
std::optional<QString> rootPackageGuid(ImportContext& context, const QString& source) {
    const com::Ptr<xml::Node> root = baselinefiles::rootElement(context, kListFile, QStringLiteral("PROJECT"));
    if (!root)
        return std::nullopt;
    // The root package is the one whose ParentID is 0.
    const com::Ptr<xml::Node> rootPackage = root->selectSingleNode(QStringLiteral("Pkg[@ParentID='0']"));
    if (!rootPackage)
        throw com::Error(kObjectNotSet, source, QStringLiteral("The package list has no root package."));
    return xmlvalues::requiredAttribute(*rootPackage, QStringLiteral("GUID"));
}

com::Ptr<xml::Node> packageElement(const ImportContext& context, const QString& oldGuid, const QString& source,
                                   const std::function<bool(xml::Node&)>& eachRequirement) {
    // The text becomes a file name below, so its form is checked before any path is built.
    if (!modWizard::IsGUIDText(oldGuid))
        throw com::Error(kObjectNotSet, source, QStringLiteral("The package \"%1\" has no package file: it is no GUID.").arg(oldGuid));
    const QString name = oldGuid + QStringLiteral(".XML");
    const QString path = QDir::toNativeSeparators(baselinefiles::path(context.settings.baselineFolder, name));
    auto file = com::makeObject<xml::Document>();
    bool stopped = false;
    file->loadInParts(com::Variant(baselinefiles::path(context.settings.baselineFolder, name)), QStringLiteral("Requirements"),
                      QStringLiteral("Req"), [&](xml::Node& req) {
                          // Without a callback nothing stops the load; a callback ends it by
                          // returning false.
                          stopped = eachRequirement && !eachRequirement(req);
                          return !stopped;
                      });
    // Tested before the parse error, so that a stop by the caller gives a null pointer and no
    // exception.
    if (stopped)
        return {};
    const com::Ptr<xml::ParseError> failure = file->parseError();
    if (failure->errorCode() != 0) {
        QString reason = failure->reason().trimmed();
        if (failure->line() > 0)
            reason += QStringLiteral(" (line %1, column %2)").arg(failure->line()).arg(failure->linePosition());
        throw com::Error(failure->errorCode(), source, QStringLiteral("The package file %1 could not be read: %2").arg(path, reason));
    }
    com::Ptr<xml::Node> package = file->selectSingleNode(QStringLiteral("//PROJECT/Pkg"));
    if (!package)
        throw com::Error(kObjectNotSet, source, QStringLiteral("The package file %1 has no package.").arg(path));
    return package;
}

// A null package or one without Pkgs gives an empty list.
QStringList childGuids(xml::Node* package) {
    QStringList out;
    const com::Ptr<xml::Node> children = package ? package->selectSingleNode(QStringLiteral("Pkgs")) : com::Ptr<xml::Node>();
    if (!children)
        return out;
    // Finds Pkg elements at any depth below Pkgs. Their GUID is read from a child element, not
    // from an attribute as in the package list.
    const com::Ptr<xml::NodeList> list = children->getElementsByTagName(QStringLiteral("Pkg"));
    for (int32_t i = 0; i < list->length(); ++i)
        out << xmlvalues::childTextOr(*list->item(i), QStringLiteral("GUID"));
    return out;
}

}  // namespace createprojfrombl::packagefiles
