#pragma once

#include "importcontext.h"

#include "xml/node.h"

#include <QStringList>

#include <functional>
#include <optional>

// The package files of a baseline, read by the package and trace walks.
namespace createprojfrombl::packagefiles {

// The GUID of the root package of "PackageList.XML"; nothing after the missing-element message
// when the list has no "PROJECT"; a list without a root package raises error 91 from `source`.
std::optional<QString> rootPackageGuid(ImportContext& context, const QString& source);
// The package element of "<GUID>.XML", read as a stream: each Req of its Requirements goes to
// `eachRequirement` as it is read and is not kept (none given: they are left out), so a file of
// any size is read in bounded memory; the walk ends when `eachRequirement` answers false, and
// then nothing is returned. A GUID that is no GUID text, a file that is missing or does not load
// (the parser's reason, line and column) and a file without the element raise an error from
// `source` naming the file.
com::Ptr<xml::Node> packageElement(const ImportContext& context, const QString& oldGuid, const QString& source,
                                   const std::function<bool(xml::Node&)>& eachRequirement = {});
// The GUID texts of a package element's child packages, in document order.
QStringList childGuids(xml::Node* package);

}  // namespace createprojfrombl::packagefiles
