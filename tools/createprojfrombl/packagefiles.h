#pragma once

#include "importcontext.h"

#include "xml/node.h"

#include <QStringList>

#include <optional>

// The package files of a baseline, read by the package and trace walks.
namespace createprojfrombl::packagefiles {

// The GUID of the root package of "PackageList.XML"; nothing after the missing-element message
// when the list has no "PROJECT"; a list without a root package raises error 91 from `source`.
std::optional<QString> rootPackageGuid(ImportContext& context, const QString& source);
// The package element of "<GUID>.XML"; nothing for a file that is missing, does not load or
// whose name would not be a GUID.
com::Ptr<xml::Node> packageElement(const ImportContext& context, const QString& oldGuid);
// The GUID texts of a package element's child packages, in document order.
QStringList childGuids(xml::Node* package);

}  // namespace createprojfrombl::packagefiles
